// Salon phase-1 effects: the hair pictures of each treatment, the hair colour
// chain with its 4.1 s guard, the colour step (and a tap that counts it as the
// fifth task while taking the brush), the end of the shower and the foam reset.
#include <functional>
#include <string>

#include "SalonPhase1Fixture.h"
#include "SettingPannel.h"
#include "harness/CaseName.h"

namespace {

using harness::PrintTo;

using C = Charcter_cat;
using engine::Color3B;
using engine::Vec2;

// Pictures of one side; null: as built.
struct Pictures {
    // In an expected row, null means that the effect must leave this picture alone, and the test
    // then compares with the built name.
    const char* hair;
    const char* faceDirt;
    const char* bodyHair;
};

// The salon opens with long hair standing up on both sides. Rows that do not touch hairUpLeft or
// hairUpRight start from there.
const Pictures kBuiltLeft = {"hair_straight_up_long_left_color1.png", "face_dirt_hair_straight_up_long_left_color.png",
                             "body_hair_hair_straight_up_long_left_color.png"};
const Pictures kBuiltRight = {"hair_straight_up_long_right_color1.png",
                              "face_dirt_hair_straight_up_long_right_color.png",
                              "body_hair_hair_straight_up_long_right_color.png"};

struct LookRow {
    const char* name;
    std::function<void(C&)> act;
    // The side whose pictures are compared with the row. The other side is then checked for
    // staying as built.
    bool left;
    Pictures expected;
    std::function<bool(const C&)> after;  // state the effect leaves
};

// Each row runs on a freshly opened salon, so act has to set up whatever state the effect reads.
// The names are matched to the letter, and the two sides do not mirror each other.
const LookRow kLookRows[] = {
    {"blow up left", [](C& c) { c.Hair_up_Left(); }, true,
     {"hair_straight_up_medium_left_color12.png", nullptr, nullptr}, [](const C& c) { return c.hairUpLeft; }},
    {"blow up right", [](C& c) { c.Hair_up_right(); }, false,
     {"hair_straight_up_medium_right_color12.png", nullptr, nullptr}, [](const C& c) { return c.hairUpRight; }},
    {"brush left, cut pending at stage 1",
     [](C& c) {
         // Brushing lays the hair down and takes up a pending cut: stage 1 gives the medium
         // pictures, and the pending mark is cleared.
         c.cutPendingLeft = 1;
         c.cutStageLeft = 1;
         c.hair_brush_action_Left();
     },
     true,
     {"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_medium_left_color.png",
      "body_hair_hair_straight_down_medium_left_color.png"},
     [](const C& c) { return c.cutPendingLeft == 0 && !c.hairUpLeft; }},
    {"brush left, cut pending later",
     [](C& c) {
         c.cutPendingLeft = 1;
         // The same pending cut at stage 2 gives the short pictures.
         c.cutStageLeft = 2;
         c.hair_brush_action_Left();
     },
     true,
     {"hair_straight_down_short_left_color1.png", "face_dirt_hair_straight_down_short_left_color.png",
      "body_hair_hair_straight_down_short_left_color.png"},
     nullptr},
    {"brush left uncut", [](C& c) { c.hair_brush_action_Left(); }, true,
     {"hair_straight_down_long_left_color1.png", "face_dirt_hair_straight_down_long_left_color.png", nullptr},
     nullptr},
    {"brush right, cut pending at stage 1",
     [](C& c) {
         // Unlike the left side, the right one keeps its built body hair, and its medium hair
         // picture has no 1 at the end.
         c.cutPendingRight = 1;
         c.cutStageRight = 1;
         c.hair_brush_action_right();
     },
     false, {"hair_straight_down_medium_right_color.png", "face_dirt_hair_straight_down_medium_right_color.png", nullptr},
     [](const C& c) { return c.cutPendingRight == 0 && !c.hairUpRight; }},
    {"brush right, cut pending at stage 0",
     [](C& c) {
         // The stage stays at its starting 0 here, and that gives the short pictures; on this side
         // too, stage 1 is the medium case.
         c.cutPendingRight = 1;
         c.hair_brush_action_right();
     },
     false, {"hair_straight_down_short_right_color1.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     nullptr},
    {"brush right uncut", [](C& c) { c.hair_brush_action_right(); }, false,
     {"hair_straight_down_long_right_color.png", "face_dirt_hair_straight_down_medium_right_color.png", nullptr},
     nullptr},
    {"first cut, left up",
     [](C& c) {
         // The side flag selects what is cut; with neither flag set, as a later row shows, nothing
         // changes. After the first cut the hair is medium while the face dirt is already the
         // short picture.
         c.cutSideLeft = true;
         c.hair_cut_frist();
     },
     true, {"hair_straight_up_medium_left_color12.png", "face_dirt_hair_straight_up_short_left_color.png", nullptr},
     [](const C& c) { return c.cutStageLeft == 1; }},
    {"first cut, left down",
     [](C& c) {
         c.cutSideLeft = true;
         // The hair stands up when the salon opens, so the lying case has to be set by hand.
         c.hairUpLeft = false;
         c.hair_cut_frist();
     },
     true, {"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_short_left_color.png", nullptr},
     nullptr},
    {"first cut, right down",
     [](C& c) {
         c.cutSideRight = true;
         c.hairUpRight = false;
         c.hair_cut_frist();
     },
     false,
     {"hair_straight_down_medium_right_color.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     [](const C& c) { return c.cutStageRight == 1; }},
    {"first cut, right up",
     [](C& c) {
         c.cutSideRight = true;
         c.hair_cut_frist();
     },
     false, {"hair_straight_up_medium_right_color12.png", "face_dirt_hair_straight_up_short_right_color.png", nullptr},
     nullptr},
    {"first cut, right up after brushing to 50 changes no picture",
     [](C& c) {
         c.cutSideRight = true;
         // With this set, the cut still moves cutStageRight to 1 but swaps no picture. State and
         // look are updated separately.
         c.brushDoneRight = 1;
         c.hair_cut_frist();
     },
     false, {nullptr, nullptr, nullptr}, [](const C& c) { return c.cutStageRight == 1; }},
    {"cut with no side", [](C& c) { c.hair_cut_frist(); }, true, {nullptr, nullptr, nullptr},
     [](const C& c) { return c.cutStageLeft == 0 && c.cutStageRight == 0; }},
    {"second cut, left up",
     [](C& c) {
         c.cutSideLeft = true;
         c.hair_cut_second();
     },
     true, {"hair_straight_up_short_left_color1.png", "face_dirt_hair_straight_up_short_left_color.png", nullptr},
     nullptr},
    {"second cut, right down",
     [](C& c) {
         // The second cut is called without a first one, so cutStageRight goes from 0 to 1 while
         // hairCutStage becomes 2.
         c.cutSideRight = true;
         c.hairUpRight = false;
         c.hair_cut_second();
     },
     false,
     {"hair_straight_down_short_right_color1.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     [](const C& c) { return c.hairCutStage == 2 && c.cutStageRight == 1; }},
    {"first growth, left down",
     [](C& c) {
         // The first growth gets both the done flag and the target of its side. It turns the hair
         // medium and the face dirt long.
         c.sprayDoneLeft = true;
         c.sprayTargetLeft = 1;
         c.hairUpLeft = false;
         c.spry_hair_frist();
     },
     true, {"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_long_left_color.png", nullptr},
     [](const C& c) { return c.growStageLeft == 1; }},
    {"first growth, right up",
     [](C& c) {
         c.sprayDoneRight = true;
         c.sprayTargetRight = 1;
         c.spry_hair_frist();
     },
     false, {"hair_straight_up_medium_right_color12.png", "face_dirt_hair_straight_up_long_right_color.png", nullptr},
     nullptr},
    {"second growth, right down reopens cutting",
     [](C& c) {
         c.sprayDoneRight = true;
         c.hairUpRight = false;
         // The left side is already at stage 2, so growing the right brings both there, and
         // hairCutStage drops from 3 to 1. Scissors work is possible again on the regrown hair.
         c.growStageLeft = 2;
         c.hairCutStage = 3;
         c.spry_hair_second();
     },
     false,
     {"hair_straight_down_long_right_color.png", "face_dirt_hair_straight_down_long_right_color.png", nullptr},
     [](const C& c) { return c.growStageRight == 2 && c.hairCutStage == 1; }},
    {"growth with no side", [](C& c) { c.spry_hair_frist(); }, true, {nullptr, nullptr, nullptr},
     [](const C& c) { return c.growStageLeft == 0; }},
};

class HairPictureTest : public phase1::ParamTest<LookRow> {};

// Compares three layers of the treated side, falling back to the built name where the row has
// null, then the hair of the other side. This catches an effect that writes to the wrong side.
TEST_P(HairPictureTest, EffectShowsItsPictures) {
    const LookRow& row = GetParam();
    open();
    row.act(*salon);
    const Pictures& built = row.left ? kBuiltLeft : kBuiltRight;
    auto expect = [](const engine::Sprite* sprite, const char* want, const char* otherwise, const char* layer) {
        EXPECT_EQ(sprite->getTextureName(), want ? want : otherwise) << layer;
    };
    expect(row.left ? salon->hairLeft : salon->hairRight, row.expected.hair, built.hair, "hair");
    expect(row.left ? salon->faceDirtLeft : salon->faceDirtRight, row.expected.faceDirt, built.faceDirt, "face dirt");
    expect(row.left ? salon->bodyHairLeft : salon->bodyHairRight, row.expected.bodyHair, built.bodyHair, "body hair");
    // The other side is untouched.
    const Pictures& other = row.left ? kBuiltRight : kBuiltLeft;
    EXPECT_EQ((row.left ? salon->hairRight : salon->hairLeft)->getTextureName(), other.hair);
    // An empty std::function tests false; calling it would throw, so rows without a state check
    // are skipped here.
    if (row.after) {
        EXPECT_TRUE(row.after(*salon));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HairPictureTest, ::testing::ValuesIn(kLookRows));

class Phase1ColourTest : public phase1::Test {
protected:
    // Takes the colour box and drops the applicator on one side's hair.
    void dropApplicator(bool left) {
        // The steps have to follow a real drag: down on the box, move, a frame, release, a frame.
        // A failed ASSERT leaves only this helper, so the calling test would carry on after it.
        downOn(salon->colorBox);
        ASSERT_TRUE(salon->applierInHand);
        // The x value decides the side: 223 lies over the left hair and 540 over the right.
        const Vec2 finger = left ? Vec2(223, 950) : Vec2(540, 949);
        move(finger);
        tick();
        up(finger);
        tick();
        ASSERT_TRUE(salon->p1ColorPanelOpen);
        ASSERT_NE(salon->colorSampleMenus[1], nullptr) << "no colour strip";
    }
    // Needs an open strip: once the panel has closed, the menu pointers are null.
    void tapSwatch(int tag) { tapAt(salon->colorSampleMenus[tag]->getPosition()); }
};

TEST_F(Phase1ColourTest, SwatchDyesTheChosenSideAndIsGuardedForFourPointOneSeconds) {
    open();
    dropApplicator(true);
    EXPECT_TRUE(salon->colorChosenLeft);
    EXPECT_EQ(salon->colorTargetLeft, 1);
    EXPECT_EQ(salon->colorTargetRight, 0);
    EXPECT_TRUE(salon->eyesHeld);
    // Kept so that the test can show the dye did not spill over to the side that was not chosen.
    const Color3B rightBefore = salon->hairRight->getColor();

    clearAudio();
    tapSwatch(3);
    EXPECT_EQ(salon->chosenItemTag, 3);
    // pickupReady is the guard. While it is false a tap on another swatch changes nothing.
    EXPECT_FALSE(salon->pickupReady);
    tapSwatch(2);
    EXPECT_EQ(salon->chosenItemTag, 3) << "a second swatch within 4.1 s was taken";
    // Two sounds for two taps: the refused swatch still clicks, so only the choice is guarded.
    EXPECT_EQ(countEffect("tap button.mp3"), 2);

    advance(2.2);
    const Color3B dye(240, 131, 123);
    EXPECT_EQ(salon->hairLeft->getColor(), dye);
    EXPECT_EQ(salon->bodyHairLeft->getColor(), dye);
    EXPECT_EQ(salon->licePanelFrameLeft->getColor(), dye);
    EXPECT_EQ(salon->hairRight->getColor(), rightBefore);
    EXPECT_EQ(salon->hairColorLeft, 3);
    EXPECT_EQ(salon->hairColoredLeft, 1);
    EXPECT_TRUE(findLog("Left_hair Set color :3"));
    // The advances add up to 2.2, 3.2 and 4.2 s. The dye is on by 2.2, the guard still holds at
    // 3.2 and has opened by 4.2, which brackets the 4.1 s.
    advance(1.0);
    EXPECT_EQ(countEffect("particle 2.mp3"), 1);
    EXPECT_FALSE(salon->pickupReady);
    advance(1.0);
    EXPECT_TRUE(salon->pickupReady);
}

TEST_F(Phase1ColourTest, ColourStepCountsWhenThePanelClosesWithBothSidesDyed) {
    open();
    dropApplicator(true);
    tapSwatch(2);
    // Waits out the 4.1 s guard, so that the next touch meets a finished dye.
    advance(4.2);
    // A touch outside the panel closes it: one side only counts nothing.
    tapAt({500, 700});
    EXPECT_FALSE(salon->eyesHeld);
    EXPECT_FLOAT_EQ(salon->colorPanel->getScaleX(), 0);
    EXPECT_EQ(salon->colorSampleMenus[1], nullptr) << "the strip stayed";
    // Only the left side is dyed, a sum of 1, and the step needs both sides.
    EXPECT_EQ(salon->p1StepCount, 0);

    dropApplicator(false);
    EXPECT_TRUE(salon->colorChosenLeft) << "the first choice stays";
    EXPECT_EQ(salon->colorTargetRight, 1);
    tapSwatch(7);
    advance(4.2);
    EXPECT_EQ(salon->hairColorRight, 7);
    EXPECT_EQ(salon->hairColoredRight, 1);
    clearAudio();
    tapAt(salon->colorPanelCloseArea->getPosition());
    EXPECT_EQ(countEffect("other button.mp3"), 1);
    // Now hairColoredLeft and hairColoredRight are 1 each, which makes 2, and closing the panel
    // counts the step once.
    EXPECT_EQ(salon->p1StepCount, 1);
    EXPECT_TRUE(salon->colorCounted);
    // Index 3 is the fourth of the five marks of phase 1, which are numbered from 0.
    EXPECT_TRUE(salon->checkMarkDone[3]);
    // Later touches outside the hidden panel count nothing more.
    tapAt({500, 700});
    EXPECT_EQ(salon->p1StepCount, 1);
}

// One tap both closes the colour panel (the fifth task) and takes the brush: the
// finger-up starts the finale first, then puts the brush back, which shows the
// settings controls and the board button again.
TEST_F(Phase1ColourTest, TapThatCountsTheFifthTaskAndTakesTheBrushEndsWithTheBrushPutBack) {
    open();
    dropApplicator(true);
    tapSwatch(2);
    advance(4.2);
    tapAt({500, 700});
    dropApplicator(false);
    tapSwatch(7);
    advance(4.2);
    // Both sides are dyed but the panel is still open, so the colour step is ready to count at the
    // next touch outside it.
    ASSERT_EQ(salon->hairColoredLeft + salon->hairColoredRight, 2);
    salon->p1StepCount = 4;

    // The icon lies outside the panel, so this one touch closes the panel, raises the count from 4
    // to 5 and picks up the brush.
    downOn(salon->hairBrushIcon);
    tick();
    EXPECT_EQ(salon->p1StepCount, 5);
    EXPECT_TRUE(salon->hairBrushInHand);
    up(salon->hairBrushIcon->getPosition());
    EXPECT_TRUE(salon->p1Finished);
    EXPECT_TRUE(salon->finalePending());
    EXPECT_FALSE(salon->hairBrushInHand);
    EXPECT_TRUE(settingPannelPhase->gearItem->isVisible());
    // The finale dims this button to 150, and putting the brush back afterwards returns it to 255.
    // The value records that order; with the two steps swapped it would stay dimmed.
    EXPECT_EQ(salon->checkBoard->getOpacity(), 255);
}

TEST_F(Phase1ColourTest, RepeatedShowersAndColourPicksAddNoNodes) {
    open();
    size_t children = 0;
    for (int round = 0; round < 3; ++round) {
        tapAt(salon->shower->getPosition());
        advance(5.3);  // the shower's end and its completion
        dropApplicator(true);
        tapSwatch(2 + round);
        advance(4.2);
        tapAt({500, 700});  // the panel closes
        // A shower starts the dryer's pulse. If the old one were not stopped first, the third
        // round would show three running actions.
        EXPECT_EQ(salon->dryer->getNumberOfRunningActions(), 1) << "round " << round << ": one pulse";
        // The first round sets the baseline, since it may add nodes that stay; later rounds must
        // end with the same number.
        if (round == 0) children = salon->getChildren().size();
        EXPECT_EQ(salon->getChildren().size(), children) << "round " << round;
    }
    // The rounds pick swatches 2, 3 and 4, so the last one leaves 4.
    EXPECT_EQ(salon->hairColorLeft, 4) << "the last pick dyed";
}

TEST_F(Phase1ColourTest, ShowerEndAndFoamReset) {
    open();
    // These values imitate a half-done wash, with foam applied, bubbles popped and one foam piece
    // out of place, so that each reset has something to undo.
    salon->hairColorLeft = 9;
    salon->foamAmountLeft = 40;
    salon->bubblePopCountRight = 59;
    salon->shampooDone = true;
    salon->foamAppliedRight[4] = true;
    salon->shampooFoamLeft[2]->setPosition(5, 5);
    tapAt(salon->shower->getPosition());
    advance(3.05);  // the foam reset runs 3 s after the shower starts
    EXPECT_FALSE(salon->shampooDone);
    EXPECT_FLOAT_EQ(salon->foamAmountLeft, 0);
    EXPECT_EQ(salon->bubblePopCountRight, 0);
    EXPECT_FALSE(salon->foamAppliedRight[4]);
    // The foam returns to its saved place, not to the origin, so the next wash finds it where it
    // was built.
    EXPECT_EQ(salon->shampooFoamLeft[2]->getPosition(), salon->shampooFoamPositionsLeft[2]);
    // 5.05 s after the tap: the shower itself has ended. The further 0.2 s reach its completion,
    // which marks the first tool as done and plays the sound.
    advance(2.0);
    EXPECT_EQ(salon->showerState, 0);
    // 1 is the value for undyed hair, so the 9 set above is gone. firstShower drops to 0 in the
    // same shower.
    EXPECT_EQ(salon->hairColorLeft, 1) << "the first shower washes the dye out";
    EXPECT_EQ(salon->firstShower, 0);
    EXPECT_GT(salon->dryer->getNumberOfRunningActions(), 0) << "the dryer does not pulse";
    advance(0.2);
    EXPECT_TRUE(salon->firstToolDone);
    EXPECT_EQ(countEffect("particle 2.mp3"), 1);
}

}  // namespace
