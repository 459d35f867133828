// Phase 3: shelf pick-ups, the accessory drags onto the cat, the picker close by
// an outside touch, and the designer's and mixing set's pick-ups.
#include <string>

#include "SalonPhase3Support.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;
const Vec2 kPark(C::kPark, C::kPark);

// The salon is not ready by itself: a test first calls start(), which opens phase 3 and waits
// until touches are on, and stops there if it returns null.
class SalonPhase3TouchTest : public salon_test::Phase3Test {};

// An icon dropped on its target.
struct DropRow {
    const char* name;
    // The icon, its state and its picker flag are pointers to members, so one test body can serve
    // all icons.
    engine::Sprite* C::*icon;
    int C::*state;
    Vec2 finger;  // brings the icon's centre (100 above the finger) onto the target
    bool C::*opened;  // null for the necklace designer
    Vec2 home;
};

// The lens has two rows because either eye accepts it; both lead to the same picker and the same
// home.
const DropRow kDrops[] = {
    {"pendant", &C::pendantTool, &C::pendantToolState, {401, 329}, &C::pendantPickerOpen, {240, 123}},
    {"necklace", &C::necklaceTool, &C::necklaceToolState, {396, 410}, nullptr, {96, 123}},
    {"food", &C::foodTool, &C::foodToolState, {393, 515}, &C::foodPickerOpen, {670, 123}},
    {"lens on the left eye", &C::lensTool, &C::lensToolState, {293, 615}, &C::lensPickerOpen, {390, 123}},
    {"lens on the right eye", &C::lensTool, &C::lensToolState, {489, 615}, &C::lensPickerOpen, {390, 123}},
};

class SalonPhase3DropTest : public salon_test::Phase3ParamTest<DropRow> {};

TEST_P(SalonPhase3DropTest, IconOnItsTargetOpensItsPickerOrTheDesigner) {
    const DropRow& row = GetParam();
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // The centre is taken before the touch, while the icon still rests on the shelf; afterwards it
    // follows the finger.
    const Vec2 from = centre(c.*row.icon);
    down(from);
    tick();
    EXPECT_EQ(c.*row.state, 1);
    // Half way the icon rides 100 above the finger and nothing opens.
    const Vec2 half = from + (row.finger - from) * 0.5f;
    // For an icon picked up at (240, 123) and bound for (401, 329), the finger is now at (320.5,
    // 226) and the icon must be at (320.5, 326).
    move(half);
    expectAt(c.*row.icon, half + Vec2(0, 100), "carried");
    EXPECT_EQ((c.*row.icon)->getZOrder(), 100);
    EXPECT_EQ(c.*row.state, 1);
    EXPECT_TRUE(c.toolTouchEnabled);

    // The move itself makes the drop, with no finger-up: the state goes from 1 to 2, the icon
    // returns to the shelf and the shelf is locked at once.
    move(row.finger);
    EXPECT_EQ(c.*row.state, 2);
    expectAt(c.*row.icon, row.home, "back home");
    EXPECT_FALSE(c.toolTouchEnabled);
    if (row.opened) {
        EXPECT_TRUE(c.*row.opened);
        expectAt(c.pickerPanel, c.pickerPanelPos, "picker panel");
        // The flags add up as 0 or 1, so a second picker left open would make the sum 2.
        EXPECT_EQ(c.pendantPickerOpen + c.foodPickerOpen + c.lensPickerOpen, 1) << "exactly one picker";
        EXPECT_TRUE(c.eyesHeld);
    } else {
        expectAt(c.necklacePopup, {384, 512}, "designer");
        expectAt(c.necklaceBases[3], {245, 378}, "third collar");
        EXPECT_EQ(c.checkBoard->getOpacity(), 150);
    }
    // The food icon is hidden after any of these drops, not just its own.
    EXPECT_EQ(c.foodTool->isVisible(), false);
    // The flag is expected in the food row alone. The necklace row has a null pointer here, which
    // differs from the food picker's and so expects false.
    EXPECT_EQ(foodEatTouchFlag, row.opened == &C::foodPickerOpen);
}

INSTANTIATE_TEST_SUITE_P(SalonPhase3Icons, SalonPhase3DropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& c) {
                             std::string name;
                             // GoogleTest allows no spaces in test names, so "lens on the left
                             // eye" becomes "lensonthelefteye".
                             for (const char* p = c.param.name; *p; ++p) {
                                 if (*p != ' ') name += *p;
                             }
                             return name;
                         });

TEST_F(SalonPhase3TouchTest, OnlyTheFirstHeldIconMovesAndPromptsPlayOncePerPhaseStart) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // Both icons are marked as held by hand, so that a single move has to choose between them. The
    // pendant wins and the lens must not move at all.
    c.lensToolState = 1;
    c.pendantToolState = 1;
    down({600, 700});
    move({600, 700});
    expectAt(c.pendantTool, {600, 800}, "pendant follows");
    expectAt(c.lensTool, {390, 123}, "the lens waits");
    up({600, 700});
    tick();
    c.lensToolState = 2;

    const char* prompt = "Phase3_Now fix pendant to the collar.mp3";
    EXPECT_EQ(countEffect(prompt), 1) << "the first drag after the phase start";
    slideAndLift(centre(c.pendantTool), {600, 700});
    EXPECT_EQ(countEffect(prompt), 1) << "not on a later drag";
    // A phase start arms the prompt again, but it also turns touches off for 3 s, so the drag has
    // to wait.
    c.Phase3_Action();
    advance(3.1);
    slideAndLift(centre(c.pendantTool), {600, 700});
    EXPECT_EQ(countEffect(prompt), 2) << "again after a new phase start";
}

TEST_F(SalonPhase3TouchTest, ShelfWaitsWhileToolsAreOffButAnOpenPickerStillCloses) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    slideAndLift(centre(c.lensTool), {293, 615});
    ASSERT_TRUE(c.lensPickerOpen);
    ASSERT_FALSE(c.toolTouchEnabled);

    // One tap is checked for two things: it must not pick up the pendant, and it must close the
    // lens picker. The tools come back on with that close, so the next drag works.
    tapAt(centre(c.pendantTool));
    EXPECT_EQ(c.pendantToolState, 0) << "no pick-up while a picker is open";
    EXPECT_FALSE(c.lensPickerOpen) << "the shelf lies off the strip";
    EXPECT_TRUE(c.toolTouchEnabled);
    EXPECT_FALSE(c.pickerOpen);
    expectAt(c.pickerPanel, kPark, "panel away");

    slideAndLift(centre(c.pendantTool), {401, 329});
    ASSERT_TRUE(c.pendantPickerOpen);
    // The first point is only 10 above the height of 123 at which the shelf icons rest, so the
    // strip's lower edge lies between the two. The taps share one open picker, which has to
    // survive all three.
    for (Vec2 inStrip : {Vec2(17, 133), Vec2(700, 280), Vec2(60, 140)}) {
        tapAt(inStrip);
        EXPECT_TRUE(c.pendantPickerOpen) << inStrip.x << "," << inStrip.y;
    }
}

TEST_F(SalonPhase3TouchTest, PaintTubeLaysOutTheMixingSetAndLocksTheShelf) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    tapAt(centre(c.paintTube));
    EXPECT_TRUE(c.colorMixMode);
    EXPECT_FALSE(c.toolTouchEnabled);
    EXPECT_TRUE(c.pourPending);
    EXPECT_TRUE(playedEffect("Phase3_Now make color dye for.mp3"));
    // Bottles and corks are numbered from 1, so entry 0 is a filler that keeps the indices equal
    // to the bottle numbers.
    const Vec2 bottles[] = {{}, {173, 489}, {288, 507}, {393, 511}, {500, 489}, {623, 507}};
    const Vec2 corks[] = {{}, {168, 547}, {286, 576}, {391, 585}, {495, 547}, {621, 580}};
    for (int k = 1; k <= C::kBottles; ++k) {
        expectAt(c.paintBottles[k], bottles[k], "bottle " + std::to_string(k));
        expectAt(c.bottleCorks[k], corks[k], "cork " + std::to_string(k));
    }
    expectAt(c.upperBottles[3], {497, 697}, "upper bottle 3");
    expectAt(c.p3PopupClose, {650, 854}, "close button");
    EXPECT_TRUE(c.bottleFillOrange->isVisible());

    tapAt(centre(c.pendantTool));
    EXPECT_EQ(c.pendantToolState, 0) << "the shelf is locked while mixing";

    // Picking bottle 2 lifts its cork and points at the bowl; it can't be taken twice.
    down(centre(c.paintBottles[2]));
    EXPECT_EQ(c.bottleStates[2], 1);
    // The cork goes from (286, 576) to (222, 576): 64 to the left at the same height.
    expectAt(c.bottleCorks[2], {222, 576}, "lifted cork");
    expectAt(c.dropIndicator, {324, 360}, "bowl marker");
    // The finger lifts where it came down, away from the bowl, so the bottle goes back to state 0
    // and does not pour.
    up(centre(c.paintBottles[2]));
    tick();
    EXPECT_EQ(c.bottleStates[2], 0) << "put back by the finger-up";
    // State 2 is set by hand, without a pour. A tap on a free bottle would take it to 1 and back
    // to 0, so a 2 that remains proves that the tap was ignored.
    c.bottleStates[2] = 2;
    tapAt(centre(c.paintBottles[2]));
    EXPECT_EQ(c.bottleStates[2], 2) << "a poured bottle waits for its colour";

    tapAt(centre(c.p3PopupClose));
    tick();
    EXPECT_FALSE(c.colorMixMode);
    EXPECT_TRUE(c.toolTouchEnabled);
    expectAt(c.paintBottles[1], kPark, "set closed");
    // Closing the set also resets the bottle that was in state 2, so it can be taken again.
    EXPECT_EQ(c.bottleStates[2], 0);
}

// The brush serves for stirring, then once mixing freed it, for the tail.
struct BrushRow {
    // The two states before the touch, then the same two after it. The marker is where the drop
    // indicator must be: at the bowl, at the tail or still parked.
    int mixState, tailPaintState;
    int mixAfter, tailAfter;
    Vec2 marker;
};

TEST_F(SalonPhase3TouchTest, BrushIsTakenForStirringOrForTheTailByItsStates) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    const BrushRow rows[] = {
        {0, 3, 1, 3, {393, 348}},
        {3, 0, 3, 1, {114, 364}},
        {3, 3, 3, 3, {C::kPark, C::kPark}},
    };
    // The rows share one salon, so the states, the marker and the brush's place are set anew for
    // each.
    for (const BrushRow& row : rows) {
        const std::string what = "mix " + std::to_string(row.mixState) + " tail " + std::to_string(row.tailPaintState);
        c.mixState = row.mixState;
        c.tailPaintState = row.tailPaintState;
        // With the marker parked first, the last row can show that a brush with both states at 3
        // is not taken and points nowhere.
        c.dropIndicator->setPosition(kPark);
        c.paintBrush->setPosition(627, 300);
        down({627, 300});
        EXPECT_EQ(c.mixState, row.mixAfter) << what;
        EXPECT_EQ(c.tailPaintState, row.tailAfter) << what;
        expectAt(c.dropIndicator, row.marker, what);
        up({627, 300});
        tick();
    }
}

TEST_F(SalonPhase3TouchTest, DiamondPickTakesTheLowestFreeSlotUnderTheFinger) {
    ASSERT_NE(start(), nullptr);
    C& c = *salon;
    // Three diamonds lie on the same point, so the finger hits them all and only their states and
    // slot numbers decide.
    for (int k : {2, 3, 4}) c.necklaceDiamonds[k]->setPosition(300, 300);
    // The search passes over slot 2, takes slot 3 as the first free one and stops, which leaves
    // slot 4 at 0.
    c.diamondStates[2] = 2;
    down({300, 300});
    EXPECT_EQ(c.diamondStates[2], 2) << "a placed diamond stays";
    EXPECT_EQ(c.diamondStates[3], 1);
    EXPECT_EQ(c.diamondStates[4], 0);
    EXPECT_EQ(c.necklaceDiamonds[3]->getZOrder(), 15);
}

}  // namespace
