/*
 * Runs actions on nodes of a headless scene, moves the clock by known amounts and compares the
 * node with worked-out values. Three parameterized suites cover single actions: a table row
 * supplies a factory and the expected states, and the test body supplies the node and the timing.
 * The plain tests cover what comes from combining actions: sequences, repeats, stacked moves,
 * call-backs that stop or restart their own action, null parts and clones. runAction only queues
 * an action, so time has to pass through tick, step or advance before a result can be seen. A
 * finished action must also be gone from its node, which many tests check last.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "harness/CaseName.h"

using namespace engine;

namespace {

using harness::PrintTo;

class ActionTest : public actiontest::ActionFixture {};

// Instant and 0-second actions -------------------------------------------------

struct NextTickCase {
    // Names the test, and the test body compares it with "Show" to pick the starting visibility,
    // so renaming that row changes what is tested.
    const char* name;
    // A factory and not a ready action, because the table is built before any test runs while the
    // action is wanted inside the test, with the fixture's scene running.
    std::function<FiniteTimeAction*()> make;
    // Asked twice, before and after the tick: it must be false for the starting sprite and true
    // once the action has run.
    std::function<bool(Sprite*)> applied;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class ActionNextTick : public actiontest::ActionFixture, public ::testing::WithParamInterface<NextTickCase> {};

// One tick has to be enough both to apply the action and to remove it from the sprite.
TEST_P(ActionNextTick, TakesEffectOnTheNextTickAndFinishes) {
    auto* s = add(Sprite::create());
    // JumpBy0 counts from here: (10, 10) plus (5, 0) gives the (15, 10) it expects.
    s->setPosition(10, 10);
    // The sprite starts hidden for Show alone, as a visible one would satisfy that row before the
    // tick. The std::string makes this a comparison of text and not of pointers.
    s->setVisible(GetParam().name != std::string("Show"));
    s->runAction(GetParam().make());
    EXPECT_FALSE(GetParam().applied(s)) << "applied at once";
    tick();
    EXPECT_TRUE(GetParam().applied(s));
    EXPECT_EQ(s->numberOfRunningActions(), 0);
}

// Shared by the two lambdas of the CallFunc row. They are separate objects with no captures, so a
// variable outside both is their only link.
bool g_called = false;

// The rows named with a 0 have no duration to divide by, yet must reach their end value in one
// tick. JumpBy0 keeps none of its height of 50, since a finished jump is back on its base line.
// EasedMoveTo0 shows that an ease around such a move doesn't keep it from its target, and
// InstantSequence that two instant parts share one tick.
INSTANTIATE_TEST_SUITE_P(
    Action, ActionNextTick,
    ::testing::Values(NextTickCase{"Show", [] { return Show::create(); }, [](Sprite* s) { return s->isVisible(); }},
                      NextTickCase{"Hide", [] { return Hide::create(); }, [](Sprite* s) { return !s->isVisible(); }},
                      NextTickCase{"Place", [] { return Place::create(Vec2(5, 6)); },
                                   [](Sprite* s) { return s->getPosition() == Vec2(5, 6); }},
                      NextTickCase{"FlipX", [] { return FlipX::create(true); }, [](Sprite* s) { return s->isFlipX(); }},
                      NextTickCase{"FlipY", [] { return FlipY::create(true); }, [](Sprite* s) { return s->isFlipY(); }},
                      NextTickCase{"CallFunc",
                                   [] {
                                       // Cleared when the action is made, so that the check before
                                       // the tick finds false even if the test is run repeatedly
                                       // in one process.
                                       g_called = false;
                                       return CallFunc::create([] { g_called = true; });
                                   },
                                   [](Sprite*) { return g_called; }},
                      NextTickCase{"MoveTo0", [] { return MoveTo::create(0, Vec2(30, 40)); },
                                   [](Sprite* s) { return s->getPosition() == Vec2(30, 40); }},
                      NextTickCase{"JumpBy0", [] { return JumpBy::create(0, Vec2(5, 0), 50, 2); },
                                   [](Sprite* s) { return s->getPosition() == Vec2(15, 10); }},
                      NextTickCase{"ScaleTo0", [] { return ScaleTo::create(0, 0.95f); },
                                   [](Sprite* s) { return s->getScaleX() == 0.95f && s->getScaleY() == 0.95f; }},
                      NextTickCase{"FadeTo0", [] { return FadeTo::create(0, 150); },
                                   [](Sprite* s) { return s->getOpacity() == 150; }},
                      NextTickCase{"EasedMoveTo0",
                                   [] { return EaseBackIn::create(MoveTo::create(0, Vec2(384, 2000))); },
                                   [](Sprite* s) { return s->getPosition() == Vec2(384, 2000); }},
                      NextTickCase{"InstantSequence",
                                   [] { return Sequence::create(Place::create(Vec2(1, 2)), Hide::create()); },
                                   [](Sprite* s) { return s->getPosition() == Vec2(1, 2) && !s->isVisible(); }}),
    ::testing::PrintToStringParamName());

// Interval actions: half way and exact end values --------------------------------

struct EndCase {
    const char* name;
    // Runs before the action is made and started, so the action takes its start values from what
    // is set here.
    std::function<void(Node*)> setup;
    std::function<FiniteTimeAction*()> make;  // 1 second long
    // The checks hold the expectations themselves, because rows look at different properties and
    // allow different tolerances.
    std::function<void(Node*)> atHalf;
    std::function<void(Node*)> atEnd;
};

// Built on WithParamInterface for the same reason as ActionNextTick.
class ActionEndValues : public actiontest::ActionFixture, public ::testing::WithParamInterface<EndCase> {};

// Middle values mostly get a tolerance, because the clock adds up rounded frame times. End values
// are compared exactly, so an action has to land on its target and not on the last interpolated
// step.
TEST_P(ActionEndValues, PassesTheMiddleAndEndsExactly) {
    // The position rows count from (100, 100): MoveTo x 300 is at 200 half way, and MoveBy -50 is
    // at 75.
    Node* n = addNode({100, 100});
    GetParam().setup(n);
    n->runAction(GetParam().make());
    advance(0.5f);
    GetParam().atHalf(n);
    // The two halves add up to the 1 second that each action lasts. An action of another length
    // would fail the check for no running actions or miss its end values.
    advance(0.5f);
    GetParam().atEnd(n);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

void none(Node*) {}

// Rotation is plain interpolation of the number: 350 to 10 passes 180 instead of crossing 360, and
// 30 plus 360 ends at 390 without wrapping. Opacity is held in range: in the overshoot row the
// back-out curve is at about 1.088 half way, which would put the fade near -22, and 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    Action, ActionEndValues,
    ::testing::Values(
        EndCase{"MoveTo", none, [] { return MoveTo::create(1, Vec2(300, 0)); },
                [](Node* n) { EXPECT_NEAR(n->getPositionX(), 200, 0.01f); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(300, 0)); }},
        EndCase{"MoveBy", none, [] { return MoveBy::create(1, Vec2(-50, 20)); },
                [](Node* n) { EXPECT_NEAR(n->getPositionX(), 75, 0.01f); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50, 120)); }},
        EndCase{"JumpBy", none, [] { return JumpBy::create(1, Vec2(40, 0), 10, 1); },
                [](Node* n) {
                    // A single jump is at its top half way: x is 100 + 40 / 2 = 120 and y is 100 +
                    // 10 = 110. With two jumps, as in JumpTo, half way is the landing between
                    // them, so only the straight path counts and y is 50.
                    EXPECT_NEAR(n->getPositionX(), 120, 0.01f);
                    EXPECT_NEAR(n->getPositionY(), 110, 0.01f);
                },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(140, 100)); }},
        EndCase{"JumpTo", none, [] { return JumpTo::create(1, Vec2(0, 0), 10, 2); },
                [](Node* n) { EXPECT_NEAR(n->getPositionY(), 50, 0.01f); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 0)); }},
        EndCase{"ScaleToXY", none, [] { return ScaleTo::create(1, 0.9f, 0.75f); },
                [](Node* n) { EXPECT_NEAR(n->getScaleY(), 0.875f, 1e-4f); },
                [](Node* n) {
                    // Both axes start at 1 and run to their own targets, so y passes 0.875 half
                    // way.
                    EXPECT_EQ(n->getScaleX(), 0.9f);
                    EXPECT_EQ(n->getScaleY(), 0.75f);
                }},
        EndCase{"ScaleToFromZero", [](Node* n) { n->setScale(0); }, [] { return ScaleTo::create(1, 0.1f); },
                [](Node* n) { EXPECT_NEAR(n->getScaleX(), 0.05f, 1e-4f); },
                [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.1f); }},
        EndCase{"ScaleBy", [](Node* n) { n->setScale(2, 1); }, [] { return ScaleBy::create(1, 0.5f, 3); },
                [](Node* n) { EXPECT_NEAR(n->getScaleY(), 2, 1e-4f); },
                [](Node* n) {
                    // ScaleBy multiplies the starting scale: (2, 1) by (0.5, 3) ends at (1, 3),
                    // with y at 2 half way.
                    EXPECT_EQ(n->getScaleX(), 1);
                    EXPECT_EQ(n->getScaleY(), 3);
                }},
        EndCase{"RotateTo1440", none, [] { return RotateTo::create(1, 1440); },
                [](Node* n) { EXPECT_NEAR(n->getRotation(), 720, 0.1f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 1440); }},
        EndCase{"RotateToNoShortestWay", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
                [](Node* n) { EXPECT_NEAR(n->getRotation(), 180, 0.1f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        EndCase{"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 360); },
                [](Node* n) { EXPECT_NEAR(n->getRotation(), 210, 0.1f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 390); }},
        EndCase{"FadeOut", none, [] { return FadeOut::create(1); },
                [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndCase{"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
                [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndCase{"FadeTo", [](Node* n) { n->setOpacity(254); }, [] { return FadeTo::create(1, 150); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 202); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        EndCase{"FadeOutOvershootStaysInRange", none, [] { return EaseBackOut::create(FadeOut::create(1)); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); },  // eased past 1 here
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndCase{"TintTo", none, [] { return TintTo::create(1, 247, 201, 48); },
                [](Node* n) {
                    // From white, red goes 255 to 247 and green 255 to 201, so their middles are
                    // the whole numbers 251 and 228. Blue's is 151.5, where a hair of clock error
                    // decides the rounding, so 151 and 152 both pass.
                    EXPECT_EQ(n->getColor().r, 251);
                    EXPECT_EQ(n->getColor().g, 228);
                    EXPECT_NEAR(n->getColor().b, 151.5f, 0.5f);
                },
                [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(247, 201, 48)); }},
        EndCase{"Spawn", none, [] { return Spawn::create(MoveBy::create(0.25f, Vec2(10, 0)), ScaleTo::create(1, 2)); },
                [](Node* n) {
                    // The move lasts only 0.25 s, so at half time it must rest at its end while
                    // the scale is still under way.
                    EXPECT_EQ(n->getPositionX(), 110);  // the short one is done at 1
                    EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-4f);
                },
                [](Node* n) {
                    // The spawn lasts as long as its longest part, and the finished move must not
                    // be applied again in the remaining time.
                    EXPECT_EQ(n->getPositionX(), 110);
                    EXPECT_EQ(n->getScaleX(), 2);
                }}),
    ::testing::PrintToStringParamName());

// Tints and fades land on the nearest whole value at every step, not below it.
TEST_F(ActionTest, TintsAndFadesRoundEachStepToTheNearestWholeValue) {
    // Both start from the defaults, a white sprite and a node of opacity 255, so the steps below
    // are fractions of 255 down to the targets.
    auto* sprite = add(Sprite::create());
    Node* button = addNode();
    sprite->runAction(TintTo::create(1, 247, 201, 48));
    button->runAction(FadeTo::create(1, 150));
    // One row for each quarter second. For example, green falls by 54 in all, so the first quarter
    // gives 255 - 13.5 = 241.5, expected as 242. Opacity falls by 105 and gives 228.75, expected
    // as 229.
    const struct {
        Color3B color;
        int opacity;
    } quarters[] = {
        {{253, 242, 203}, 229},  // 241.5, 203.25 and 228.75 rounded
        {{251, 228, 152}, 203},  // 151.5 and 202.5 rounded up
        {{249, 215, 100}, 176},  // 214.5 and 99.75
        {{247, 201, 48}, 150},
    };
    for (const auto& q : quarters) {
        // A quarter is exact in binary, so four steps make exactly 1 second and values such as
        // 202.5 are true ties. Shorter frames with rounding errors could fall on either side of a
        // tie.
        step(0.25f);
        EXPECT_EQ(sprite->getColor(), q.color);
        EXPECT_EQ(button->getOpacity(), q.opacity);
    }
}

// Long fades at a frame rate whose steps don't add up to the duration exactly.
TEST_F(ActionTest, LongFadesEndOnTheirExactValueAtTheirTick) {
    // None of these frame lengths is exact in binary, so their sums drift slightly from 4 seconds.
    for (float dt : {1.0f / 60, 1.0f / 50, 0.1f}) {
        Node* out = addNode();
        Node* in = addNode();
        in->setOpacity(0);
        out->runAction(FadeOut::create(4));
        in->runAction(FadeIn::create(4));
        // Rounded, because the division may come out just below a whole number and a plain cast
        // would then lose a frame. The counts are 240, 200 and 40.
        step(dt, static_cast<int>(std::lround(4 / dt)));
        EXPECT_EQ(out->getOpacity(), 0) << dt;
        EXPECT_EQ(in->getOpacity(), 255) << dt;
        // Reaching the value is not enough: both actions must also finish on that same tick, not
        // one later.
        EXPECT_EQ(out->numberOfRunningActions() + in->numberOfRunningActions(), 0) << dt;
    }
}

// Sequences --------------------------------------------------------------------

// Call-backs fire on the tick whose time first reaches their place, even when
// the frame steps add up to a hair less than it.
TEST_F(ActionTest, SequenceCallbacksFireAtTheirTick) {
    for (float dt : {1.0f / 60, 1.0f / 50, 0.1f}) {
        Node* n = addNode();
        std::vector<std::pair<std::string, int>> fired;
        // Declared outside the loop that counts it, so the call-backs can hold a reference and
        // record the frame in which they fire.
        int frame = 0;
        auto mark = [&](const char* what) {
            // The text pointer is captured by value, since the parameter of mark is gone by the
            // time the call-back fires.
            return CallFunc::create([&fired, &frame, what] { fired.push_back({what, frame}); });
        };
        // The inner sequence ends with a 0-second delay, so "c" and "d" are due at the same time.
        // They must fire in that order on one tick.
        n->runAction(Sequence::create(mark("a"), DelayTime::create(0.5f), mark("b"), DelayTime::create(0.5f),
                                      Sequence::create(mark("c"), DelayTime::create(0)), mark("d")));
        // Goes on for twice the length of the sequence, so that a late or repeated call-back would
        // show up in the list.
        for (frame = 1; frame <= 2 * std::lround(1 / dt); ++frame) step(dt);
        // Half a second is 30, 25 or 5 frames, which puts "c" and "d" at frame 60, 50 or 10. "a"
        // has frame 1, not 0, because nothing fires inside runAction.
        const int half = static_cast<int>(std::lround(0.5f / dt));
        const std::vector<std::pair<std::string, int>> expected = {
            {"a", 1}, {"b", half}, {"c", 2 * half}, {"d", 2 * half}};
        EXPECT_EQ(fired, expected) << "dt " << dt;
        EXPECT_EQ(n->numberOfRunningActions(), 0);
    }
}

// Each part takes its start values when its turn comes, not when the sequence
// was started.
TEST_F(ActionTest, SequencePartsStartFromWhereTheNodeIsWhenTheirTurnComes) {
    Node* n = addNode({0, 0});
    // The move and the scale touch different properties, so the scale can be changed during the
    // move without disturbing it.
    n->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(0.5f, 2)));
    advance(0.25f);
    n->setScale(4);  // changed while the move runs
    advance(0.5f);
    // At 0.75 s the scaling is half way from 4 to 2, which is 3. Had it taken its start value when
    // the sequence began, it would be half way from 1 to 2, at 1.5.
    EXPECT_NEAR(n->getScaleX(), 3, 1e-3f);
    advance(0.25f);
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

// Position actions stack -------------------------------------------------------

// The title: a bobbing jump for ever beside a bounce-eased drop in; once a jump
// round is over the title rests exactly where the drop ended.
TEST_F(ActionTest, RepeatingJumpBesideAMoveToEndsWhereTheMoveEnds) {
    // The jump moves by (0, 0), so it adds only height, between 0 and 5, on top of wherever the
    // drop has put the title.
    Node* title = addNode({395, 1500});
    title->runAction(RepeatForever::create(EaseBounceInOut::create(JumpBy::create(10, Vec2(0, 0), 5, 2))));
    title->runAction(EaseBounceOut::create(MoveTo::create(1, Vec2(395, 790))));
    advance(1);
    EXPECT_EQ(title->getPositionX(), 395);
    // The drop is over after 1 second but the jump is not, so y may be above 790 by as much as the
    // jump height of 5.
    EXPECT_NEAR(title->getPositionY(), 790, 5.01f);
    // At 10 seconds the first jump round ends and its height is back to 0, which leaves the drop's
    // end alone.
    advance(9);
    EXPECT_NEAR(title->getPositionX(), 395, 1e-3f);
    EXPECT_NEAR(title->getPositionY(), 790, 1e-3f);
    // A quarter into the second round the eased time is about 0.117. With two jumps in a round
    // that is about 0.23 of the first one, already well up its arc.
    advance(2.5f);
    EXPECT_GT(title->getPositionY(), 792);  // still bobbing
    // Reaches 20 seconds, the end of the second round: repeating must not leave a remainder that
    // lifts the title a little each time.
    advance(7.5f);
    EXPECT_NEAR(title->getPositionY(), 790, 1e-3f);
}

// Each move contributes its own displacement instead of writing a position of its own, otherwise
// the last one updated would wipe out the other.
TEST_F(ActionTest, MovesAtOnceAddUp) {
    Node* n = addNode({0, 0});
    n->runAction(MoveBy::create(1, Vec2(100, 0)));
    // From (0, 0) this contributes (0, 50). Its target x of 0 doesn't hold the node there, so the
    // result is (100, 50).
    n->runAction(MoveTo::create(0.5f, Vec2(0, 50)));
    advance(1);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3f);
}

// Repeats ----------------------------------------------------------------------

TEST_F(ActionTest, RepeatRestartsItsActionEachRound) {
    Node* n = addNode({0, 0});
    int calls = 0;
    n->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
    // Rounds end at 0.5, 1.0 and 1.5 s, so at 1.4 s two calls are due and the next 0.1 s brings
    // the third.
    advance(1.4f);
    EXPECT_EQ(calls, 2);
    advance(0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getPositionX(), 30);  // each round moved on from the last
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // More time after the last round must not start a fourth.
    advance(1);
    EXPECT_EQ(calls, 3);
}

// Time past a round's end counts towards the next round.
TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    Node* n = addNode();
    std::vector<int> fired;
    int frame = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { fired.push_back(frame); }))));
    // The frames end at 0.25, 0.5, 0.75 and so on. Were the leftover dropped, each round would
    // begin at a frame's end and the calls would come at frames 2, 4 and 6. The fifth round is a
    // tight case: 0.3f is slightly more than 0.3, so five of them lie a hair past 1.5 s and must
    // still count at frame 6.
    for (frame = 1; frame <= 6; ++frame) step(0.25f);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 4, 5, 6}));  // 0.3, 0.6, 0.9, 1.2, 1.5 s
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

// A round of no length uses up none of the tick's time, so carrying leftover time over would go on
// without end. One round per tick is the rule instead: three ticks, three calls.
TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOnceATick) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    tick(3);
    EXPECT_EQ(calls, 3);
}

// Frame animation ----------------------------------------------------------------

struct AnimateCase {
    const char* name;
    // Whether the sprite gets back the picture it had before the animation. It decides which end
    // picture and size are expected.
    bool restore;
    const char* endPicture;
    Size endSize;
};

// Takes its parameter the same way as the other suites here.
class ActionAnimate : public actiontest::ActionFixture, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(ActionAnimate, SwapsPicturesFrameByFrameAndTakesTheirSize) {
    // All four sizes differ, so the content size tells which picture it was taken from.
    setPictureSize("lips_a.png", Size(10, 10));
    setPictureSize("lips_b.png", Size(20, 30));
    setPictureSize("lips_c.png", Size(40, 50));
    setPictureSize("lips_rest.png", Size(5, 6));
    auto* s = add(Sprite::create("lips_rest.png"));
    Animation* anim = Animation::create({"lips_a.png", "lips_b.png", "lips_c.png"}, 0.1f);
    anim->setRestoreOriginalFrame(GetParam().restore);
    // The delay puts the animation's start well after runAction and shows that the sprite keeps
    // its own picture until then.
    s->runAction(Sequence::create(DelayTime::create(0.5f), Animate::create(anim)));

    // A picture stays for 0.1 s, which is 6 ticks, and the delay takes 30. So a shows from frame
    // 30 to 35, b from 36 and c from 42. The pairs around 30 and 36 catch a change that is one
    // frame off.
    const std::vector<std::pair<int, std::string>> frames = {
        {29, "lips_rest.png"}, {30, "lips_a.png"}, {35, "lips_a.png"}, {36, "lips_b.png"}, {42, "lips_c.png"}};
    int frame = 0;
    for (const auto& [at, picture] : frames) {
        // The counter carries on from one row to the next, so the frame numbers in the table must
        // rise.
        for (; frame < at; ++frame) tick();
        EXPECT_EQ(s->getTextureName(), picture) << "frame " << at;
    }
    EXPECT_EQ(s->getContentSize(), Size(40, 50));
    // Runs well past the end of the last picture, when the sprite must have settled on the kept or
    // the restored one.
    advance(1);
    EXPECT_EQ(s->getTextureName(), GetParam().endPicture);
    EXPECT_EQ(s->getContentSize(), GetParam().endSize);
    EXPECT_EQ(s->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Action, ActionAnimate,
                         ::testing::Values(AnimateCase{"KeepsLastFrame", false, "lips_c.png", Size(40, 50)},
                                           AnimateCase{"RestoresOriginal", true, "lips_rest.png", Size(5, 6)}),
                         ::testing::PrintToStringParamName());

// Call-backs and lifetimes ---------------------------------------------------------

class Counter : public Node {
public:
    // The autorelease hands over the reference made by new, so a counter lasts only if something
    // else retains it, such as the scene it is added to.
    static Counter* create() {
        auto* c = new Counter();
        c->autorelease();
        return c;
    }
    // The form CallFunc takes: no argument.
    void hit() { ++hits; }
    // The form CallFuncN takes: it receives the node that runs the action.
    void hitNode(Node* n) { last = n; }
    int hits = 0;
    Node* last = nullptr;
};

// The object called and the node running the action are different on purpose, so the recorded node
// must be n and not the owner.
TEST_F(ActionTest, CallFuncReachesMemberFunctionsOfAnyObject) {
    auto* owner = add(Counter::create());
    Node* n = addNode();
    n->runAction(Sequence::create(CallFunc::create(owner, &Counter::hit), CallFuncN::create(owner, &Counter::hitNode)));
    tick();
    EXPECT_EQ(owner->hits, 1);
    EXPECT_EQ(owner->last, n);
}

// A call-back that removes its node or stops its actions mid-sequence, deep
// inside composites: nothing freed is touched, and the steps after it, due in
// the same frame, never run.
TEST_F(ActionTest, CallbackThatStopsItsOwnSequenceIsSafe) {
    // Four ways to end the running action from within. The last two find it by tag 7, which is put
    // on the outermost action below.
    const std::vector<std::pair<const char*, std::function<void(Node*)>>> stoppers = {
        {"remove", [](Node* n) { n->removeFromParent(); }},
        {"stopAll", [](Node* n) { n->stopAllActions(); }},
        {"stopByTag", [](Node* n) { n->stopActionByTag(7); }},
        {"stopAction", [](Node* n) { n->stopAction(n->getActionByTag(7)); }},
    };
    for (const auto& [name, stop] : stoppers) {
        Node* n = addNode({1, 1});
        RefPtr<Node> watched(n);  // kept to look at after a removal
        int after = 0;
        // The init-capture makes a copy of stop, as C++17 lambdas can't capture a structured
        // binding. Place and the counting call follow at once with no time between, so they are
        // due in the same tick as the stop.
        auto* seq = Sequence::create(CallFuncN::create([&, stop = stop](Node* t) { stop(t); }),
                                     Place::create(Vec2(9, 9)), CallFunc::create([&] { ++after; }));
        // The call-back sits inside a sequence, in a sequence, in an ease, in a repeat, and each
        // of these layers has to notice the stop on the way out.
        Action* outer =
            n->runAction(RepeatForever::create(EaseBackOut::create(Sequence::create(DelayTime::create(0.1f), seq))));
        // Setting the tag after runAction is early enough, since the call-back can't fire before a
        // tick.
        outer->setTag(7);
        advance(0.5f);
        EXPECT_EQ(after, 0) << name;
        EXPECT_EQ(n->getPosition(), Vec2(1, 1)) << name;
        // The count covers the whole manager, so it also shows that removing a node ended its
        // repeating action, which would otherwise run on.
        EXPECT_EQ(director()->getActionManager()->actionCount(), 0u) << name;
    }
    // Four nodes were added and only the "remove" case took its own away.
    EXPECT_EQ(scene_->getChildrenCount(), 3);
}

// A call-back that restarts its own sequence: the old pass ends at once, the
// new one runs from its first tick.
TEST_F(ActionTest, CallbackThatRestartsItsOwnSequenceStartsItAfresh) {
    Node* n = addNode({0, 0});
    int calls = 0;
    // Declared before it is assigned, so that the call-back can refer to the sequence that
    // contains it.
    Sequence* seq = nullptr;
    // The first two calls restart the sequence and the third lets it go on to the move, so the
    // restarting ends.
    seq = Sequence::create(CallFuncN::create([&](Node* t) {
                               if (++calls < 3) {
                                   t->stopAllActions();
                                   t->runAction(seq);
                               }
                           }),
                           MoveBy::create(0.5f, Vec2(10, 0)));
    n->runAction(seq);
    tick();
    // The restarted sequence gets no time in the tick that restarted it, or the call-back would
    // already have run again.
    EXPECT_EQ(calls, 1);
    advance(1);
    EXPECT_EQ(calls, 3);
    // One move's worth only: the first two passes were stopped before their move began.
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, NullPartsAreLoggedAndLeftOut) {
    struct Case {
        std::function<Action*()> make;
        const char* line;
        float x;  // the parts that are there still run
    };
    // The first two rows keep a valid part beside the null, so the node still moves by 10. The
    // others have nothing left to run, and x stays 0.
    const std::vector<Case> cases = {
        {[] {
             return Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), nullptr});
         },
         "Sequence: null action skipped", 10},
        {[] {
             return Spawn::create({nullptr, MoveBy::create(0.1f, Vec2(10, 0))});
         },
         "Spawn: null action skipped", 10},
        {[] { return Repeat::create(nullptr, 2); }, "Repeat: null action", 0},
        {[] { return RepeatForever::create(nullptr); }, "RepeatForever: null action", 0},
        {[] { return EaseBounceOut::create(nullptr); }, "ActionEase: null action", 0},
        {[] { return Animate::create(nullptr); }, "Animate: no animation given", 0},
    };
    for (const auto& [make, line, x] : cases) {
        auto* s = add(Sprite::create());
        // What the factory returns goes straight to runAction, so that call has to cope with the
        // result for a null part too.
        s->runAction(make());
        advance(0.5);
        // No expected line is contained in another, so a message logged by an earlier row can't
        // satisfy a later one.
        EXPECT_TRUE(findLog(line)) << line;
        EXPECT_EQ(s->getPositionX(), x) << line;
    }
}

TEST_F(ActionTest, CloneIsAFreshUnstartedCopy) {
    Node* a = addNode({0, 0});
    Node* b = addNode({0, 0});
    auto* seq =
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), EaseBounceOut::create(MoveBy::create(0.5f, Vec2(0, 10))));
    a->runAction(seq);
    advance(0.75f);
    // Cloned at 0.75 s, when the original is in its second part. The copy must begin with the
    // first part and take b's own position as its start.
    b->runAction(seq->clone());
    advance(0.25f);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    // At 1 s the original is done, while the clone has run for 0.25 s: half of its first move, x
    // 5, and none of the second.
    EXPECT_NEAR(b->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(b->getPositionY(), 0);
    advance(0.75f);
    EXPECT_EQ(b->getPosition(), Vec2(10, 10));
}

}  // namespace
