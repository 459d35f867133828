// Phase 3: the necklace designer's diamonds, and the dye mixed from the bottles,
// stirred and painted on the tail, on the virtual clock.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SalonPhase3Support.h"

using engine::Color3B;
using engine::Vec2;
using salon_test::expectAt;

namespace {

using C = Charcter_cat;
// Things put away are recognised by sitting at this point, so the tests compare positions with it
// instead of asking for visibility.
const Vec2 kPark(C::kPark, C::kPark);
const Vec2 kBowl(324, 360);
const Vec2 kBrushInBowl(383, 349);
const Vec2 kBrushOnTail(114, 364);
// Where the finger brings diamond d onto its slot (the diamond rides 80 above it).
const Vec2 kDiamondFinger[6] = {{}, {204, 438}, {277, 403}, {385, 386}, {494, 402}, {565, 436}};

// Base is a template parameter, so the inherited helpers are only found through this->. That lets
// the plain fixture and the parameterised pour test share these steps.
template <class Base>
class MixingSteps : public Base {
protected:
    void openMixingSet() {
        this->tapAt(this->centre(this->salon->paintTube));
        // A failed ASSERT here only leaves this helper; the calling test carries on.
        ASSERT_TRUE(this->salon->colorMixMode);
    }
    // Bottle k taken straight over the bowl: it pours on that move, which
    // switches touches off (the finger-up is not heard).
    void pour(int k) {
        // The touch must find bottle k on its shelf with touches on, so callers that pour several
        // times let 3.1 s pass in between. No frame runs after the move, which means now() read
        // right after pour() is still the moment the pour began.
        this->down(this->centre(this->salon->paintBottles[k]));
        this->tick();
        this->move(kBowl);
        this->up(kBowl);
    }
    // Runs the clock until `at` seconds after `start`.
    void until(double start, double at) { this->advance(start + at - this->now()); }
    // Counts over the audio log gathered so far, so a single stop is proved by comparing with a
    // count taken earlier, not by the number itself.
    int stopAlls() const {
        int n = 0;
        for (const engine::AudioEvent& e : this->audioEvents()) {
            n += e.kind == engine::AudioEvent::Kind::StopAllEffects;
        }
        return n;
    }
};

class SalonPhase3MixingTest : public MixingSteps<salon_test::Phase3Test> {};

// A timed effect: not done just before `at` seconds, done just after.
struct Check {
    // Seconds after the start time handed to until(), not clock time.
    double at;
    // Asked twice, before and after the due time, so it has to read the live salon rather than a
    // saved value.
    std::function<bool()> done;
    const char* what;
};

// Per collar: where its diamonds sit once placed.
struct NecklaceRow {
    int necklace;
    // Index 0 is an empty filler so that diamonds keep their numbers 1 to 5.
    Vec2 placed[6];
};

// The printed text becomes the test's name, so it has to stay unique and made of letters and
// digits: row 2 gives "collar2".
void PrintTo(const NecklaceRow& row, std::ostream* os) { *os << "collar" << row.necklace; }

// The finger points are shared by the collars but the resting places are not. Diamond 1 is brought
// to (204, 518), 80 above its finger point, and on collar 1 it then snaps to (210, 534).
const NecklaceRow kNecklaces[] = {
    {1, {{}, {210, 534}, {289, 507}, {383, 489}, {480, 502}, {558, 531}}},
    {2, {{}, {202, 537}, {277, 508}, {383, 484}, {490, 512}, {568, 534}}},
    {3, {{}, {169, 500}, {264, 496}, {387, 484}, {509, 492}, {597, 499}}},
    {4, {{}, {206, 519}, {280, 484}, {388, 470}, {493, 486}, {567, 516}}},
};

class SalonPhase3NecklaceTest : public salon_test::Phase3ParamTest<NecklaceRow> {};

TEST_P(SalonPhase3NecklaceTest, FiveDiamondsOnTheSharedSlotsPutTheNecklaceOn) {
    const NecklaceRow& row = GetParam();
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    slideAndLift(centre(c.necklaceTool), {396, 410});
    tapAt(centre(c.necklaceBases[row.necklace]));
    // The diamonds of all collars lie in one array, five per collar and counted from 1. For collar
    // 3, first is 10 and its diamonds are 11 to 15.
    const int first = 5 * (row.necklace - 1);
    expectAt(c.necklaceDiamonds[first + 3], {372, 195}, "diamond 3 waits in the strip");

    for (int d = 1; d <= 4; ++d) {
        slideAndLift(centre(c.necklaceDiamonds[first + d]), kDiamondFinger[d]);
        // Read after the finger-up: a placed diamond keeps state 2, while one that missed falls
        // back to 0.
        EXPECT_EQ(c.diamondStates[first + d], 2) << "diamond " << d;
        expectAt(c.necklaceDiamonds[first + d], row.placed[d], "placed diamond " + std::to_string(d));
    }
    // Gives a delayed closing of the designer time to show itself, so the checks below would catch
    // a necklace put on too early.
    advance(0.3);
    for (int n = 1; n <= C::kNecklaces; ++n) expectAt(c.wornNecklaces[n], kPark, "nothing worn with 4 of 5");
    EXPECT_FALSE(c.necklaceCounted);

    slideAndLift(centre(c.necklaceDiamonds[first + 5]), kDiamondFinger[5]);
    advance(0.3);
    // Looks at each necklace, so wearing the wrong one, or a second one beside the right one,
    // fails as well.
    for (int n = 1; n <= C::kNecklaces; ++n) {
        expectAt(c.wornNecklaces[n], n == row.necklace ? Vec2(394, 478) : kPark, "necklace " + std::to_string(n));
    }
    EXPECT_EQ(c.p3StepCount, 1);
    EXPECT_TRUE(c.checkMarkDone[10]);
    expectAt(c.necklacePopup, kPark, "designer closed");
    expectAt(c.necklaceDiamonds[first + 1], kPark, "diamonds put away");
    // The states are cleared with the close; a leftover 2 would keep the diamond from being picked
    // up again.
    EXPECT_EQ(c.diamondStates[first + 1], 0);
    EXPECT_TRUE(c.toolTouchEnabled);
}

INSTANTIATE_TEST_SUITE_P(SalonPhase3Collars, SalonPhase3NecklaceTest, ::testing::ValuesIn(kNecklaces),
                         ::testing::PrintToStringParamName());

TEST_F(SalonPhase3MixingTest, DiamondThatMissesItsSlotStaysUnderTheFinger) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // Diamond 7 is the second diamond of collar 2 (5 * 1 + 2). It is put under the finger by hand,
    // so the designer need not be open.
    c.necklaceDiamonds[7]->setPosition(300, 200);
    // slide() leaves the finger down, which allows the carried state to be checked before the
    // release. The path ends at (600, 300), well away from this diamond's finger point (277, 403).
    slide({300, 200}, {600, 300});
    EXPECT_EQ(c.diamondStates[7], 1);
    expectAt(c.necklaceDiamonds[7], {600, 380}, "80 above the finger");
    up({600, 300});
    tick();
    EXPECT_EQ(c.diamondStates[7], 0);
    expectAt(c.necklaceDiamonds[7], {242, 195}, "back in the strip");
}

// First pour of bottle k: the drop's, the top's and the paste's colours.
struct PourColours {
    int bottle;
    // paint is expected on both the falling drop and the paste in the bowl, top on the upper
    // bottle that the pour fills.
    Color3B paint, top;
};

void PrintTo(const PourColours& row, std::ostream* os) { *os << "bottle" << row.bottle; }

const PourColours kPours[] = {
    {1, {204, 153, 255}, {238, 0, 238}}, {2, {153, 255, 153}, {0, 205, 0}},   {3, {144, 65, 65}, {205, 55, 0}},
    {4, {153, 204, 255}, {125, 158, 192}}, {5, {226, 89, 89}, {255, 130, 171}},
};

class SalonPhase3PourColourTest : public MixingSteps<salon_test::Phase3ParamTest<PourColours>> {};

TEST_P(SalonPhase3PourColourTest, BottlePoursItsOwnColours) {
    const PourColours& row = GetParam();
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    openMixingSet();
    pour(row.bottle);
    // The drop has its colour as soon as the pour starts, so this is checked before the clock
    // moves; the upper bottle and the paste follow on timers.
    EXPECT_EQ(c.paintDrop->getColor(), row.paint);
    advance(3.1);
    // The first pour fills the left upper bottle whichever shelf bottle it came from.
    EXPECT_TRUE(c.upperBottleColorLeft->isVisible());
    EXPECT_EQ(c.upperBottleColorLeft->getColor(), row.top);
    EXPECT_EQ(c.colorPaste->getColor(), row.paint);
}

INSTANTIATE_TEST_SUITE_P(SalonPhase3Bottles, SalonPhase3PourColourTest, ::testing::ValuesIn(kPours),
                         ::testing::PrintToStringParamName());

TEST_F(SalonPhase3MixingTest, PourRunsOnItsTimersWithTouchesOff) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    openMixingSet();
    pour(5);
    // Taken before any further frame, so the times below count from the move that started the
    // pour.
    const double t0 = now();
    ASSERT_EQ(c.bottleStates[5], 2);
    EXPECT_EQ(c.pourCount, 1);
    EXPECT_FALSE(c.isTouchEnabled());
    expectAt(c.dropIndicator, kPark, "marker parked");

    // The times must not decrease, because the clock only runs forward. With a margin of 0.05 the
    // neighbours 2.0 and 2.1 just meet: the first ends at 2.05, where the second begins.
    const std::vector<Check> checks = {
        {1.3, [&] { return playedEffect("Phase3_water drops.mp3"); }, "drop sound"},
        {2.0, [&] { return c.upperBottleColorLeft->isVisible(); }, "upper bottle top"},
        {2.1, [&] { return c.bottleStates[5] == 0; }, "paste coloured, bottle free"},
        {2.5, [&] { return c.bottleCorks[5]->getPositionY() == 580; }, "cork back on"},
        {3.0, [&] { return c.isTouchEnabled(); }, "touches on"},
    };
    for (const Check& check : checks) {
        // Both sides are needed: the check before catches a timer that fires early, the one after
        // a timer that is late or never fires.
        until(t0, check.at - 0.05);
        EXPECT_FALSE(check.done()) << check.what << " before " << check.at;
        until(t0, check.at + 0.05);
        EXPECT_TRUE(check.done()) << check.what << " at " << check.at;
    }
    expectAt(c.paintBottles[5], {623, 507}, "bottle back on its shelf");
    EXPECT_NEAR(c.paintBottles[5]->getRotation(), 0, 1e-3);
    expectAt(c.paintDrop, kPark, "drop gone");

    // Pours 2 to 4: only the first three colour an upper bottle.
    for (int k : {1, 2, 3}) {
        // With bottle 5 already poured on the left, bottle 1 goes to the middle and bottle 2 to
        // the right. Bottle 3 finds no upper bottle left and changes only the paste.
        pour(k);
        advance(3.1);
    }
    EXPECT_EQ(c.pourCount, 4);
    EXPECT_EQ(c.upperBottleColorRight->getColor(), C::bottleTopColor(2));
    EXPECT_EQ(c.upperBottleColorMiddle->getColor(), C::bottleTopColor(1));
    EXPECT_EQ(c.colorPaste->getColor(), C::paintSlotColor(3)) << "the fourth pour still colours the paste";
    EXPECT_EQ(c.upperBottleIndex, 4);
    EXPECT_EQ(c.pourColor, 0);
}

TEST_F(SalonPhase3MixingTest, StirringThenTheTailTakeTheBowlsColour) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    openMixingSet();
    // The order matters: the paste takes the colour of the last pour, so bottle 3 decides the
    // brush tip and the tail further down.
    for (int k : {5, 1, 3}) {
        pour(k);
        advance(3.1);
    }
    expectAt(c.paintBrush, {627, 300}, "brush offered after the third pour");
    EXPECT_EQ(c.pourCount, 3);

    down(centre(c.paintBrush));
    tick();
    move(kBrushInBowl);
    // The drag is written out by hand so that the start time is read right at the move that begins
    // the stirring. slideAndLift() would run another frame first.
    const double t0 = now();
    ASSERT_EQ(c.mixState, 2);
    EXPECT_FALSE(c.isTouchEnabled());
    EXPECT_EQ(countEffect("Phase3_Mix it properly with brush.mp3"), 1);
    bool looping = false;
    for (const engine::AudioEvent& e : audioEvents()) looping |= e.file == "Phase3_stir in paint.mp3" && e.loop;
    EXPECT_TRUE(looping);
    up(kBrushInBowl);
    // The baseline for the first check below, which needs one more stop than had been logged by
    // now.
    const int stopsBefore = stopAlls();

    // The last two entries show an order: the set closes at 5.3 with the shelf still open, and
    // only at 5.45 is the shelf locked until the tail is painted.
    const std::vector<Check> checks = {
        {3.6, [&] { return stopAlls() > stopsBefore; }, "stir sound stopped"},
        {5.3, [&] { return !c.colorMixMode && c.isTouchEnabled() && c.tailPaintState == 0; }, "set closed"},
        {5.45, [&] { return !c.toolTouchEnabled; }, "shelf locked"},
    };
    for (const Check& check : checks) {
        until(t0, check.at - 0.03);
        EXPECT_FALSE(check.done()) << check.what << " before " << check.at;
        until(t0, check.at + 0.03);
        EXPECT_TRUE(check.done()) << check.what << " at " << check.at;
    }
    // State 3 is what lets the next touch on the brush take it for the tail instead of for
    // stirring.
    EXPECT_EQ(c.mixState, 3);
    expectAt(c.mixingBowl, kPark, "bowl away");
    expectAt(c.paintBrush, {615, 306}, "brush waits for the tail");
    EXPECT_EQ(c.mixedSwatch->getColor(), C::paintSlotColor(3)) << "the brush tip carries the bowl's colour";
    EXPECT_TRUE(c.mixedSwatch->isVisible());

    slideAndLift(centre(c.paintBrush), kBrushOnTail);
    EXPECT_EQ(c.catTail->getColor(), C::paintSlotColor(3));
    EXPECT_EQ(c.p3StepCount, 1);
    EXPECT_TRUE(c.checkMarkDone[13]);
    EXPECT_TRUE(c.toolTouchEnabled);
    EXPECT_EQ(c.mixedSwatch->getColor(), Color3B(255, 255, 255));
    expectAt(c.paintBrush, kPark, "brush away");
    advance(0.3);
    EXPECT_EQ(c.mixState, 0) << "the set's close after the tail frees the stirring again";

    // A second painting of the tail counts nothing more.
    c.mixState = 3;
    // Together with mixState 3 this is the pair of states in which the brush can be taken for the
    // tail, so the painting can be repeated without pouring and stirring again.
    c.tailPaintState = 0;
    c.paintBrush->setPosition(615, 306);
    slideAndLift({615, 306}, kBrushOnTail);
    // The painting itself runs through to its end state again; only the step count stays as it
    // was.
    EXPECT_EQ(c.tailPaintState, 3);
    EXPECT_EQ(c.p3StepCount, 1);
}

TEST_F(SalonPhase3MixingTest, BrushOfferedAgainAfterAnUnstirredSetPulsesOnce) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    for (int round = 1; round <= 2; ++round) {
        openMixingSet();
        for (int k : {1, 2, 3}) {
            pour(k);
            advance(3.1);
        }
        // A pulse left over from the first round would run beside the new one and make this 2 in
        // the second round.
        EXPECT_EQ(c.paintBrush->getNumberOfRunningActions(), 1) << "round " << round;
        tapAt(centre(c.p3PopupClose));
        tick();
    }
}

// Each burst of the phase leaves once it is over, so playing the steps again
// leaves the node count where it was once the bursts have died.
TEST_F(SalonPhase3MixingTest, PlayingTheStepsAgainAddsNoNodes) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // The steps below call the select methods directly and open no picker by touch, so the rows of
    // items are built here.
    c.create_Lence_Scroll();
    c.create_Pendent_Scroll();
    c.create_Food_Scroll();
    const auto playSteps = [&] {
        c.lenseSelect(c.lensItems[0]);
        c.pendalSelect(c.pendantItems[0]);
        // This one finger stays down for the food, the diamond and the tail. The states set by
        // hand before each move decide which of them the move carries.
        down({384, 760});
        tick();
        c.foodDragging = true;
        move({393, 515});
        EXPECT_FALSE(c.foodDragging) << "eaten";
        c.diamondStates[1] = 1;
        move(kDiamondFinger[1]);
        EXPECT_EQ(c.diamondStates[1], 2) << "diamond placed";
        c.tailPaintState = 1;
        move(kBrushOnTail);
        EXPECT_EQ(c.tailPaintState, 3) << "tail painted";
        up(kBrushOnTail);
        advance(0.3);
        openMixingSet();
        pour(2);
        advance(3.1);
        // Neckless_Competion_Effect() is called directly, so all five diamonds are first marked as
        // placed.
        for (int d = 1; d <= C::kDiamondsPerNecklace; ++d) c.diamondStates[d] = 2;
        c.Neckless_Competion_Effect();
        ASSERT_NE(c.effectParticle.get(), nullptr);
        EXPECT_EQ(c.effectParticle->getParent(), &c) << "the newest burst is on the layer";
        // Gives the bursts time to die before the nodes are counted.
        advance(3.0);
    };
    playSteps();
    // Counted after a first run, so nodes that are made once and then kept belong to the baseline
    // and only growth from repeating fails.
    const int nodes = c.countNodes();
    playSteps();
    EXPECT_EQ(c.countNodes(), nodes);
}

}  // namespace
