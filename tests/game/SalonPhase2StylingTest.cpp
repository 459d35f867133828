// Ear tint, curls, straightening and ribbons: the drags and strip taps that
// lead to them, the steps they count and what the cat shows afterwards.
#include <ostream>
#include <string>
#include <vector>

#include "SalonPhase2Fixture.h"
#include "harness/CaseName.h"

using engine::Color3B;
using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;

// A node is checked as put away by comparing its position with this point, whose two coordinates
// are the same constant.
const Vec2 kPark(C::kPark, C::kPark);

// Finger paths that draw a styler over the left or right hair area.
const Vec2 kCurlerIcon(413, 130), kCurlerOnLeft(186, 814), kCurlerOnRight(671, 805);
// These are points for the finger, not for the tool. The two tools need slightly different points
// for the same side, so the curler's can't simply be reused here.
const Vec2 kStraightenerIcon(248, 142), kStraightenerOnLeft(166, 784), kStraightenerOnRight(631, 775);

// Drags that cover one side of the hair or both go through this fixture. The tests that need to
// look at the salon in the middle of a drag send down, move and up themselves.
class SalonPhase2StylingTest : public salon_test::Phase2Test {
protected:
    // One styler drag through the given sides, pausing on each, then released.
    void styleDrag(Vec2 icon, const std::vector<Vec2>& sides) {
        // The path starts on the icon because the finger has to come down there to take the
        // styler; the sides follow in the order given.
        std::vector<Vec2> path{icon};
        path.insert(path.end(), sides.begin(), sides.end());
        // The 0.3 s pause has to outlast the 0.2 s between the styler's arrival over a side and
        // the curl. With a shorter one the finger could leave before the side is done.
        stroke(path, 8, 0.3);
        advance(1.1);  // the styler lock lifts 1 s after the release
    }
};

// Ear tint sequences: which ears got a colour, in order, and whether the step counts.
struct EarCase {
    const char* name;
    // The same ear may come more than once; a repeat must neither replace the other ear nor count
    // again.
    std::vector<bool> ears;  // true: right ear
    // Expected step count after the whole sequence, 0 or 1. The test also derives the counted flag
    // and the check mark from it.
    int steps;
};

class SalonPhase2EarTintTest : public salon_test::Phase2Test, public ::testing::WithParamInterface<EarCase> {};

// The count is read after the whole sequence, so the point at which it rises follows from
// comparing cases: LeftLeft ends at 0, LeftRight at 1, and LeftRightRight still at 1 after its
// third tint.
TEST_P(SalonPhase2EarTintTest, StepCountsOnceAtTheTintThatGivesBothEarsAColour) {
    const EarCase& c = GetParam();
    const Color3B palette4(255, 255, 204), palette3(255, 153, 255);
    for (bool right : c.ears) {
        dropEarBrush(right);
        EXPECT_EQ(right ? salon->earChosenRight : salon->earChosenLeft, 1);
        // Tags count from 1 and the strip's items from 0, so tag 4 is p2StripItems[3]. Each ear
        // has its own tag, which lets the colour check notice a tint that went to the wrong ear.
        const int tag = right ? 4 : 3;  // items on the strip's first page
        tapItem(salon->p2StripItems[tag - 1]);
        EXPECT_EQ(salon->earBrushBusy, 1);
        // The tint comes 3.0 s after the brush sets off and its last stroke would run until 3.3 s,
        // so 3.5 s covers both before the busy flag is read.
        advance(3.5);
        EXPECT_EQ(salon->earBrushBusy, 0);
        EXPECT_EQ((right ? salon->earTintRight : salon->earTintLeft)->getColor(), right ? palette4 : palette3);
    }
    EXPECT_EQ(salon->p2StepCount, c.steps);
    EXPECT_EQ(salon->earTintCounted, c.steps == 1);
    EXPECT_EQ(salon->checkMarkDone[5], c.steps == 1);
}

// PrintToStringParamName makes the test names from the printed cases. GoogleTest takes only
// letters, digits and underscores there, hence names without spaces.
INSTANTIATE_TEST_SUITE_P(Sequences, SalonPhase2EarTintTest,
                         ::testing::Values(EarCase{"LeftLeft", {false, false}, 0},
                                           EarCase{"LeftRight", {false, true}, 1},
                                           EarCase{"RightLeft", {true, false}, 1},
                                           EarCase{"LeftRightRight", {false, true, true}, 1},
                                           EarCase{"LeftRightLeft", {false, true, false}, 1}),
                         ::testing::PrintToStringParamName());

// One tag and the colour it must give. With tinted false the colour is not looked at, and the ear
// must keep the one it had before the call.
struct PaletteCase {
    int tag;
    bool tinted;
    Color3B colour;
};

// This struct has no name field, so a failing case is identified by its tag.
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << "tag " << c.tag; }

class SalonPhase2PaletteTest : public salon_test::Phase2Test, public ::testing::WithParamInterface<PaletteCase> {};

// The handler is called directly with a bare node that carries the tag. That reaches tags which
// the strip's first page may not show, but the chosen ear has to be set by hand because no brush
// was dropped on it.
TEST_P(SalonPhase2PaletteTest, TagPicksTheEarColourAndAnUnknownTagLeavesTheEar) {
    const PaletteCase& c = GetParam();
    const Color3B before = salon->earTintLeft->getColor();
    engine::Node* item = engine::Node::create();
    item->setTag(c.tag);
    salon->earChosenLeft = 1;
    salon->change_hair(item);
    advance(3.5);
    EXPECT_EQ(salon->earTintCount, 1) << "the rest of the tint runs";
    EXPECT_EQ(salon->earTintLeft->getColor(), c.tinted ? c.colour : before);
}

// Tags 0 and 17 lie just outside the accepted range, next to 1 and 16, which do tint. Tags 1 and 8
// share a colour, so a colour does not identify its tag.
INSTANTIATE_TEST_SUITE_P(Tags, SalonPhase2PaletteTest,
                         ::testing::Values(PaletteCase{1, true, {255, 153, 153}}, PaletteCase{5, true, {153, 0, 0}},
                                           PaletteCase{8, true, {255, 153, 153}},
                                           PaletteCase{9, true, {102, 51, 0}},
                                           PaletteCase{11, true, {153, 153, 253}},
                                           PaletteCase{13, true, {178, 102, 255}},
                                           PaletteCase{16, true, {255, 255, 0}}, PaletteCase{0, false, {}},
                                           PaletteCase{17, false, {}}));

// The second pick changes the colour but must not restart the flight. The picks are 0.5 s apart:
// 2.9 s after the first there is no tint yet, at 3.2 s there is one. A restarted flight would not
// tint before 3.5 s.
TEST_F(SalonPhase2StylingTest, BlushBrushFliesOnceTakesTheLatestColourAndStaysParkedAfterItsStroke) {
    dropEarBrush(false);
    tapItem(salon->p2StripItems[1]);
    advance(0.5);
    expectAt(salon->earTintBrush, kPark, "tray brush away while the blush brush flies");
    tapItem(salon->p2StripItems[3]);  // while the brush is on its way
    advance(2.4);
    EXPECT_EQ(salon->earTintCount, 0);
    advance(0.3);  // 3.0 s after the flight began
    EXPECT_EQ(salon->earTintCount, 1);
    EXPECT_EQ(salon->earTintLeft->getColor(), Color3B(255, 255, 204));
    // The path's last stroke would last until 3.3 s; the brush must stay parked.
    advance(1.0);
    expectAt(salon->applier, kPark, "blush brush");
    expectAt(salon->earTintBrush, {90, 186}, "tint brush back on its tray");
}

// The finger stays down from the icon to the right side, so both halves come from a single
// pick-up. The first half sets styleHalfDone to 1 and the bar to 50; the second counts the step,
// clears styleHalfDone and fills the bar.
TEST_F(SalonPhase2StylingTest, CurlingBothSidesInOneDragCountsOnceAndFillsTheBarInTwoHalves) {
    down(kCurlerIcon);
    tick();
    EXPECT_EQ(salon->curlerState, 1);
    expectAt(salon->p2ProgressBar, {400, 850}, "bar");
    EXPECT_FLOAT_EQ(salon->p2ProgressBar->getPercentage(), 0);
    // Dividing by 8.0f keeps the fraction: s = 4 puts the finger half way, at (299.5, 472). With
    // an integer division the first seven moves would all stay on the icon.
    for (int s = 1; s <= 8; ++s) move(kCurlerIcon + (kCurlerOnLeft - kCurlerIcon) * (s / 8.0f));
    advance(0.15);
    EXPECT_FALSE(salon->curledLeft) << "the curl comes 0.2 s after the curler got there";
    // Together with the 0.15 s before, this makes 0.25 s, just past the curl's 0.2 s delay.
    advance(0.1);
    EXPECT_TRUE(salon->curledLeft);
    EXPECT_EQ(salon->styleHalfDone, 1);
    EXPECT_EQ(salon->p2StepCount, 0);
    EXPECT_EQ(salon->hairLeft->getTextureName(), "hair_curly_up_medium_left_color1.png");
    EXPECT_EQ(salon->bodyDirtLeft->getTextureName(), "body_dirt_hair_hair_curly_up_medium_left_color.png");
    // The bar is read later than the hair and the flags, to give it time to reach its new value.
    advance(0.5);
    EXPECT_FLOAT_EQ(salon->p2ProgressBar->getPercentage(), 50);

    for (int s = 1; s <= 8; ++s) move(kCurlerOnLeft + (kCurlerOnRight - kCurlerOnLeft) * (s / 8.0f));
    advance(0.3);
    EXPECT_EQ(salon->curlStateRight, 2);
    EXPECT_EQ(salon->hairStyleRight, 2);
    EXPECT_EQ(salon->p2StepCount, 1);
    EXPECT_TRUE(salon->curlCounted);
    EXPECT_TRUE(salon->checkMarkDone[7]);
    EXPECT_EQ(salon->styleHalfDone, 0);
    advance(0.5);
    EXPECT_FLOAT_EQ(salon->p2ProgressBar->getPercentage(), 100);
    up(kCurlerOnRight);
}

// The done half lives in styleHalfDone, not in the bar: a release empties the bar but leaves the
// half, and the next pick-up brings the bar back to 50.
TEST_F(SalonPhase2StylingTest, HalvesCarryAcrossDragsAndTheStraightenerUndoesTheCurls) {
    styleDrag(kCurlerIcon, {kCurlerOnRight});
    EXPECT_EQ(salon->styleHalfDone, 1);
    advance(0.5);
    EXPECT_FLOAT_EQ(salon->p2ProgressBar->getPercentage(), 0) << "reset after the release";

    down(kCurlerIcon);
    tick();
    EXPECT_FLOAT_EQ(salon->p2ProgressBar->getPercentage(), 50) << "the pick-up shows the done half";
    up(kCurlerIcon);
    // The styler lock has to lift before the next drag can take the curler again.
    advance(1.1);
    styleDrag(kCurlerIcon, {kCurlerOnLeft});
    EXPECT_EQ(salon->p2StepCount, 1);
    EXPECT_EQ(salon->styleHalfDone, 0);
    // The left side came second: the extra burst at the right ear.
    bool extra = false;
    // The burst is recognised among the salon's children by its particle file and its position.
    // For a child of another type the cast gives null, which the test of p filters out.
    for (engine::Node* child : salon->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        extra = extra || (p && p->getFile() == "Tool_Completion.plist" &&
                          p->getPosition() == salon->earTintRight->getPosition());
    }
    EXPECT_TRUE(extra);

    // Both sides curled: the curler only points to the straightener.
    down(kCurlerIcon);
    tick();
    EXPECT_TRUE(salon->stylerBubble->isVisible());
    EXPECT_EQ(salon->stylerBubble->getTextureName(), "phase2_bubble_straightener.png");
    up(kCurlerIcon);
    advance(1.1);

    styleDrag(kStraightenerIcon, {kStraightenerOnLeft, kStraightenerOnRight});
    EXPECT_EQ(salon->p2StepCount, 2);
    EXPECT_TRUE(salon->checkMarkDone[6]);
    EXPECT_FALSE(salon->curledLeft);
    EXPECT_FALSE(salon->curledRight);
    EXPECT_EQ(salon->hairStyleLeft, 1);
    EXPECT_EQ(salon->curlStateRight, 0);
    EXPECT_EQ(salon->hairRight->getTextureName(), "hair_straight_up_long_right_color1.png");

    // Curled again, one side, a drag later: possible, without counting again.
    styleDrag(kCurlerIcon, {kCurlerOnLeft});
    EXPECT_TRUE(salon->curledLeft);
    EXPECT_EQ(salon->p2StepCount, 2);
}

// The left curl is called directly and its starting state restored each round, so three bursts can
// be started while the earlier ones still run.
TEST_F(SalonPhase2StylingTest, EveryLeftSecondCurlBurstsAnewAtTheRightEar) {
    const auto burstsAtTheEar = [this] {
        int n = 0;
        for (engine::Node* child : salon->getChildren()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            // The whole condition is added as 0 or 1, so n counts the matching bursts.
            n += p && p->getFile() == "Tool_Completion.plist" && p->getPosition() == salon->earTintRight->getPosition();
        }
        return n;
    };
    for (int round = 1; round <= 3; ++round) {
        // A half already done makes the left side the second one, and clearing curledLeft lets it
        // be curled again.
        salon->styleHalfDone = 1;
        salon->curledLeft = false;
        // A bar action left from the previous round could otherwise overwrite the 50 set next.
        salon->p2ProgressBar->stopAllActions();
        salon->p2ProgressBar->setPercentage(50);
        salon->Hair_LeftCurly(0);
        advance(0.2);
        EXPECT_EQ(burstsAtTheEar(), round) << "the earlier bursts go on";
    }
    advance(2.0);
    EXPECT_EQ(burstsAtTheEar(), 0);
}

// A styler held in the sound zone asks for its sound on every move; the sound
// plays at most once per its delay.
struct SoundCase {
    const char* name;
    Vec2 icon;
    // The shortest time in seconds between two plays.
    double period;
};

class SalonPhase2StylerSoundTest : public salon_test::Phase2Test, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SalonPhase2StylerSoundTest, SoundPlaysOncePerDelayWhileMoving) {
    const SoundCase& c = GetParam();
    salon->hairStyleLeft = 2;  // something for the straightener's sound to work on
    down(c.icon);
    tick();
    clearAudio();
    std::vector<double> plays;
    const Vec2 inZone(400, 500);
    for (int frame = 0; frame < 120; ++frame) {
        // The x switches between 400 and 401, so the finger really moves in each frame while
        // staying in the zone.
        move(inZone + Vec2(static_cast<float>(frame % 2), 0));
        // The size of plays is the number of sounds seen so far, so a time is stored just when the
        // count has grown. This relies on the audio log having been cleared after the pick-up.
        if (countEffect("straighter.mp3") > static_cast<int>(plays.size())) plays.push_back(now());
    }
    up(inZone);
    ASSERT_GE(plays.size(), 3u);
    // A gap may exceed the delay by up to 2.5 frames, since a sound can only start on a move. For
    // the straightener's 0.5 s, gaps up to about 0.542 s pass.
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], c.period - 1e-6) << "play " << i;
        EXPECT_LE(plays[i] - plays[i - 1], c.period + 2.5 / 60) << "play " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stylers, SalonPhase2StylerSoundTest,
                         ::testing::Values(SoundCase{"Curler", kCurlerIcon, 0.3},
                                           SoundCase{"Straightener", kStraightenerIcon, 0.5}),
                         ::testing::PrintToStringParamName());

// The ribbon step counts at the strip's close, only for the first ribbon of the salon's life.
class SalonPhase2RibbonTest : public salon_test::Phase2Test, public ::testing::WithParamInterface<bool> {};

TEST_P(SalonPhase2RibbonTest, FirstPickCountsWhenTheStripClosesAndLaterPicksDoNot) {
    const bool byDoneArea = GetParam();
    const Vec2 close = byDoneArea ? Vec2(733, 373) : Vec2(400, 600);
    for (int round = 0; round < 2; ++round) {
        tapAt({674, 136});
        EXPECT_EQ(salon->ribbonPanelOpen, 1);
        // Round 0 takes item 1 and round 1 item 2, so the second pick is a different ribbon and
        // its picture, number 03, shows at the end.
        tapItem(salon->p2StripItems[1 + round]);
        EXPECT_TRUE(salon->checkMarkDone[9]);
        // Before the close the count is 0 in the first round and already 1 in the second, which is
        // just the round number.
        EXPECT_EQ(salon->p2StepCount, round) << "counted only at the close";
        advance(0.6);
        tapAt(close);
        // An outside close clears the open flag only with a pick to count.
        EXPECT_EQ(salon->ribbonPanelOpen, byDoneArea || round == 0 ? 0 : 1);
        // The panel is shrunk away in both rounds of both cases, even where the open flag stays 1,
        // so the flag alone does not tell whether the panel is in view.
        EXPECT_EQ(salon->p2ColorPanel->getScale(), 0);
        EXPECT_EQ(salon->p2StepCount, 1) << "round " << round;
    }
    expectAt(salon->ribbonOnCat, {365, 870}, "ribbon on the head");
    EXPECT_EQ(salon->ribbonOnCat->getTextureName(), "phase2_Character_ribbon03.png");
    expectAt(salon->ribbonHint, {1365, 640}, "hint out of view");
    EXPECT_EQ(salon->p2StripMenus[0]->isVisible(), byDoneArea) << "an outside close hides the strip";
}

INSTANTIATE_TEST_SUITE_P(Closes, SalonPhase2RibbonTest, ::testing::Values(true, false),
                         [](const auto& c) { return std::string(c.param ? "DoneArea" : "Outside"); });

// A pick during a flight is dropped, not queued: item 1 never reaches the cat. The pick of item 3
// after the landing shows that the dropped one does not block later picks.
TEST_F(SalonPhase2StylingTest, RibbonPickedDuringAFlightKeepsTheFlyingPicture) {
    tapAt({674, 136});
    tapItem(salon->p2StripItems[0]);
    tapItem(salon->p2StripItems[1]);  // the first is still flying
    advance(0.6);
    EXPECT_EQ(salon->ribbonOnCat->getTextureName(), "phase2_Character_ribbon01.png");
    tapItem(salon->p2StripItems[3]);
    advance(0.6);
    EXPECT_EQ(salon->ribbonOnCat->getTextureName(), "phase2_Character_ribbon04.png");
}

}  // namespace
