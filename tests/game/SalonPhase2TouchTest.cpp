// Phase-2 finger-down and finger-move: the popup points, the voice gate, the
// strip panel's outside test and the finale it can start.
#include <string>

#include "SalonPhase2Fixture.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

// Adds nothing to the fixture and just gives these tests a suite name of their own.
class SalonPhase2TouchTest : public salon_test::Phase2Test {};

// Presses and moves at one and the same world point, so the different results come from the
// conversions alone.
TEST_F(SalonPhase2TouchTest, DownUsesTheWorldPointInThePopupAndMoveTheLayerPointConvertedAgain) {
    clipperOntoPaw(1);
    ASSERT_EQ(salon->openPopupPaw, 1);
    // The popup (600 x 700) stands at (387, 528): its clipper icon at (129, 137)
    // inside is at layer (216, 315), world (216, 354.4).
    const Vec2 finger = centreOf(salon->popupClipperIcon);
    // Popup to layer: 129 - 300 + 387 = 216 and 137 - 350 + 528 = 315. Layer to world then changes
    // y alone: (315 + 128) / 1.25 = 354.4.
    EXPECT_NEAR(finger.x, 216, 1e-3);
    EXPECT_NEAR(finger.y, 354.4, 1e-3);

    // touchDown takes a world point, unlike down, which takes a layer point; centreOf already
    // returned world coordinates.
    touchDown(finger);
    tick();
    EXPECT_TRUE(salon->popupClipperHeld) << "the down point (129, 137) is on the icon";
    // While the popup is up, a finger-down takes no tool.
    EXPECT_EQ(salon->curlerState, 0);

    touchMove(finger);
    tick();
    // The move point: (216 - 387 + 300, 1.25 * 315 - 128 - 528 + 350) = (129, 87.75).
    expectAt(salon->nailClipper, {129 - 60, 87.75f + 60}, "clipper picture");
    // The picture and the blade hang at different offsets from the same move point: (69, 147.75)
    // and (-21, 137.75).
    expectAt(salon->clipperBladeProbe, {129 - 150, 87.75f + 50}, "blade");
    expectAt(salon->popupClipperIcon, {Charcter_cat::kPark, Charcter_cat::kPark}, "icon parked while cutting");
    EXPECT_TRUE(findLog("nail_cutter 222222"));
    touchUp(finger);
    tick();
}

// The first finger keeps the curler while a second presses the ribbon box, which must stay closed.
TEST_F(SalonPhase2TouchTest, NoPickUpWhileAToolIsHeld) {
    down({413, 130});
    tick();
    // Stops here if the curler was not taken, since the second press would then prove nothing.
    ASSERT_EQ(salon->curlerState, 1);
    // The last argument is the finger's id, which keeps this touch apart from the one holding the
    // curler.
    touchDown(world({674, 136}), 1);  // a second finger on the ribbon box
    tick();
    EXPECT_EQ(salon->ribbonPanelOpen, 0);
    touchUp(world({674, 136}), 1);
    up({413, 130});
}

// Each voiced pick-up closes the shared gate and re-opens it after its own delay.
struct VoiceCase {
    const char* name;
    Vec2 tool;
    // Sound file name, matched literally, including the space before the extension.
    const char* line;
    // Seconds from the pick-up until the gate must be open again.
    double reopen;
};

class SalonPhase2VoiceGateTest : public salon_test::Phase2Test, public ::testing::WithParamInterface<VoiceCase> {};

// Samples the gate 0.05 s before and after the delay. For the curler that is 1.45 s, still closed
// at 0, and 1.55 s, open at 1.
TEST_P(SalonPhase2VoiceGateTest, PickUpPlaysItsLineAndReopensTheGateAfterItsDelay) {
    const VoiceCase& c = GetParam();
    tapAt(c.tool);
    EXPECT_EQ(countEffect(c.line), 1);
    EXPECT_EQ(salon->voiceGate, 0);
    advance(c.reopen - 0.05);
    EXPECT_EQ(salon->voiceGate, 0);
    advance(0.1);
    EXPECT_EQ(salon->voiceGate, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SalonPhase2VoiceGateTest,
    ::testing::Values(VoiceCase{"Curler", {413, 130}, "now curl her hair .mp3", 1.5},
                      VoiceCase{"Straightener", {248, 142}, "let's straight her hair .mp3", 1.0},
                      VoiceCase{"RibbonBox", {674, 136}, "select the hair band for kitty .mp3", 1.1},
                      VoiceCase{"Clipper", {555, 141},
                                "aww the kitty's nails are grown let's cut the nails .mp3", 2.0}),
    ::testing::PrintToStringParamName());

// The ribbon box closes the gate, so the straightener taken right after it works but stays silent.
// The hair is still straight, so the bubble points to the curler.
TEST_F(SalonPhase2TouchTest, ClosedGateSilencesTheNextLineAndStraightHairGetsTheCurlerHint) {
    tapAt({674, 136});
    clearAudio();
    down({248, 142});  // within the ribbon line's 1.1 s
    tick();
    EXPECT_EQ(salon->straightenerState, 1);
    EXPECT_EQ(countEffect("let's straight her hair .mp3"), 0);
    EXPECT_EQ(salon->stylerBubble->getTextureName(), "phase2_bubble_curler.png");
    EXPECT_TRUE(salon->stylerBubble->isVisible());
    EXPECT_NE(salon->p2ProgressBar->getPosition(), Vec2(400, 850)) << "nothing to straighten: no bar";
    up({248, 142});
}

// Two taps with the count already at 5: the panel touch must hold the end back, and the following
// tap outside must release it.
TEST_F(SalonPhase2TouchTest, TouchOnThePanelKeepsTheStripAndBlocksTheEndAtFingerUp) {
    tapAt({674, 136});
    // Set by hand so that the finger-up alone decides whether the phase ends.
    salon->p2StepCount = 5;
    tapAt({325, 230});  // on the panel, between two items
    EXPECT_TRUE(salon->p2ColorPanelTouched);
    EXPECT_TRUE(salon->p2StripMenus[0]->isVisible());
    EXPECT_FALSE(salon->p2Finished) << "the finger-up after a panel touch never ends the phase";

    tapAt({400, 600});
    // The outside press clears the flag and hides the strip first, so the release of the same tap
    // can end the phase.
    EXPECT_FALSE(salon->p2ColorPanelTouched);
    EXPECT_FALSE(salon->p2StripMenus[0]->isVisible());
    EXPECT_FALSE(salon->leftPnlMenu->isVisible());
    EXPECT_TRUE(salon->p2Finished) << "the next finger-up does";
}

// Here the ribbon supplies the fifth step, and closing the strip must start the finale without
// waiting for a release.
TEST_F(SalonPhase2TouchTest, OutsideCloseCountingTheFifthStepRunsTheFinaleWithTheBoardButtonSpin) {
    salon->p2StepCount = 4;
    tapAt({674, 136});
    tapItem(salon->p2StripItems[0]);
    // Pressed without lifting, so the checks that follow see what the finger-down did by itself.
    down({400, 600});
    EXPECT_EQ(salon->p2StepCount, 5);
    EXPECT_TRUE(salon->p2Finished) << "started by the finger-down";
    advance(0.25);
    EXPECT_GT(salon->checkBoard->getRotation(), 0);
    up({400, 600});
    // Together with the 0.25 s above, this lets the finale run out before the stored level is
    // read.
    advance(3);
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 3);
}

}  // namespace
