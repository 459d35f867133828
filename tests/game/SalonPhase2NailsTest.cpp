// Nail clipping: the shelf clipper opening the popup for a paw, cutting inside
// it, a finished paw, both paws, the nail bar's quarters, and closing early.
#include <string>
#include <utility>

#include "SalonPhase2Fixture.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using C = Charcter_cat;

// Closing early and finished paws send nodes to this point, with kPark for both x and y.
const Vec2 kPark(C::kPark, C::kPark);

// Looks only at the layer's direct children and compares positions exactly, so `at` must be the
// very point the emitter was given.
bool hasParticleAt(const engine::Node* layer, const std::string& file, Vec2 at) {
    for (engine::Node* child : layer->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        if (p && p->getFile() == file && p->getPosition() == at) return true;
    }
    return false;
}

class SalonPhase2NailsTest : public salon_test::Phase2Test {
protected:
    // Holds only while the opening drag is still down or just over: popupJustOpened is cleared by
    // the next hold on the popup's clipper. The shelf icon must already be home by then.
    void expectPopupIn(int paw) {
        EXPECT_EQ(salon->openPopupPaw, paw);
        EXPECT_EQ(salon->clipperState, 2);
        EXPECT_TRUE(salon->popupOpen);
        EXPECT_TRUE(salon->nailPopupShown);
        EXPECT_TRUE(salon->popupJustOpened);
        EXPECT_FALSE(salon->toolTouchEnabled);
        expectAt(salon->nailPopup, {387, 528}, "popup");
        expectAt(salon->nailPopupBackdrop, {87, 528}, "backdrop");
        expectAt(salon->popupClipperIcon, {129, 137}, "popup clipper icon");
        expectAt(salon->nailClipperIcon, {555, 141}, "shelf clipper home");
    }
};

TEST_F(SalonPhase2NailsTest, OpeningDragCutsNothingAndTheNextHoldOnThePopupClipperCuts) {
    down({555, 141});
    tick();
    // The icon is lifted to y 300, carried over to x 280 and lowered onto the paw. The last point
    // is given twice, so the paw gets a second move and frame.
    for (Vec2 p : {Vec2(555, 300), Vec2(280, 300), Vec2(280, 90), Vec2(280, 90)}) move(p);
    expectPopupIn(1);
    // The same drag goes on across a nail: nothing is cut.
    moveBladeTo(salon->popupNailBottomHomes[1], 1);
    EXPECT_EQ(salon->leftPawBottomsCutCount, 0);
    liftBlade();

    // A new finger-down on the popup's clipper clears popupJustOpened and makes the blade live.
    holdPopupClipper();
    EXPECT_TRUE(salon->popupClipperHeld);
    EXPECT_FALSE(salon->popupJustOpened);
    clearAudio();
    moveBladeTo(salon->popupNailBottomHomes[1], 1);
    EXPECT_EQ(salon->leftPawBottomsCutCount, 1);
    EXPECT_EQ(salon->leftPawBottomsCut, 1);
    EXPECT_TRUE(salon->nailBottomCutLeft[1]);
    EXPECT_EQ(countEffect("neil cutter.mp3"), 1);
    EXPECT_EQ(salon->nailClipper->getTextureName(), "phase2_imge_nail_cut_press2.png");
    EXPECT_TRUE(hasParticleAt(salon, "phase2_Nail_cut_Particle.plist", {259, 308}));
    // The pressed picture shows only briefly after a cut; by 0.25 s the open clipper is back.
    advance(0.25);
    EXPECT_EQ(salon->nailClipper->getTextureName(), "phase2_nailClipperuse.png");
    advance(1);
    expectAt(salon->popupNailBottoms[1], {500, -1000}, "flown bottom");
    liftBlade();
}

TEST_F(SalonPhase2NailsTest, TopNeedsItsBottomAndBothGoInOneMoveWhenTheBladeMeetsBoth) {
    clipperOntoPaw(2);
    expectPopupIn(2);
    holdPopupClipper();

    // A top cut before its bottom must be ignored and not remembered: it takes a second pass,
    // after the bottom, to count.
    moveBladeTo(salon->popupNailTopHomes[2], 2);
    EXPECT_EQ(salon->rightPawTopsCut, 0) << "no top before its bottom";
    moveBladeTo(salon->popupNailBottomHomes[2], 2);
    moveBladeTo(salon->popupNailTopHomes[2], 2);
    EXPECT_EQ(salon->rightPawBottomsCut, 1);
    EXPECT_EQ(salon->rightPawTopsCut, 1);

    // Where top 1 and bottom 1 overlap, one move cuts the bottom and then the top.
    moveBladeTo({180, 281}, 2);
    EXPECT_EQ(salon->rightPawBottomsCut, 2);
    EXPECT_EQ(salon->rightPawTopsCut, 2);
    EXPECT_EQ(salon->rightPawTopsCutCount, 2);
    // The list keeps the order of cutting, not of nails: entry 0 holds nail 2, which lost its top
    // first, and entry 1 holds nail 1.
    EXPECT_EQ(salon->rightPawTopsCutList[0], 2);
    EXPECT_EQ(salon->rightPawTopsCutList[1], 1);
    EXPECT_EQ(salon->leftPawBottomsCutCount, 0) << "the other paw is untouched";
    liftBlade();
}

TEST_F(SalonPhase2NailsTest, EachTopMovesTheBarAQuarterAndTheFourthFinishesThePaw) {
    clipperOntoPaw(1);
    holdPopupClipper();
    for (int i = 1; i <= 3; ++i) {
        cutNail(i, 1);
        // The bar moves shortly after the cut, not in the same frame. The three tops take it to
        // 25, 50 and 75.
        advance(0.15);
        EXPECT_FLOAT_EQ(salon->nailProgressBar->getPercentage(), 25.0f * i) << "after top " << i;
    }
    // Cleared so that the one "particle 2.mp3" counted below belongs to the finished paw.
    clearAudio();
    cutNail(4, 1);
    advance(0.15);
    EXPECT_FLOAT_EQ(salon->nailProgressBar->getPercentage(), 100);
    liftBlade();

    EXPECT_EQ(salon->pawsDone, 1);
    EXPECT_EQ(salon->openPopupPaw, 0);
    EXPECT_FALSE(salon->popupOpen);
    EXPECT_FALSE(salon->nailPopupShown);
    EXPECT_TRUE(salon->toolTouchEnabled);
    // The finished paw's cut counts go back to 0; from here pawsDone is what remembers it.
    EXPECT_EQ(salon->leftPawTopsCut, 0);
    EXPECT_EQ(salon->leftPawBottomsCut, 0);
    EXPECT_TRUE(hasParticleAt(salon, "Tool_Completion_Particle.plist", {450, 500}));
    EXPECT_EQ(countEffect("particle 2.mp3"), 1);
    // A finished paw's own nails are parked, while the other paw keeps its nails in place for its
    // turn.
    for (int i = 1; i <= C::kNails; ++i) {
        expectAt(salon->pawNailTopsLeft[i], kPark, "left top parked");
        expectAt(salon->pawNailBottomsLeft[i], kPark, "left bottom parked");
        EXPECT_NE(salon->pawNailTopsRight[i]->getPosition(), kPark);
    }
    advance(0.5);
    // A finished popup slides up by 2000, from y 528 to 2528, instead of being put at the parking
    // point as on an early close.
    expectAt(salon->nailPopup, {387, 2528}, "popup away");
    expectAt(salon->nailPopupBackdrop, {387, 2500}, "backdrop away");
    // Both paws share one set of popup nails, so the cut pieces must be back at their homes before
    // the other paw is opened.
    advance(2);
    for (int i = 1; i <= C::kNails; ++i) {
        expectAt(salon->popupNailTops[i], salon->popupNailTopHomes[i], "popup top home");
        expectAt(salon->popupNailBottoms[i], salon->popupNailBottomHomes[i], "popup bottom home");
    }
}

// The pair gives the order in which the paws are cut. Each paw has counters and nails of its own,
// so both orders are played.
class SalonPhase2PawOrderTest : public salon_test::Phase2Test,
                                public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SalonPhase2PawOrderTest, SecondFinishedPawCountsTheNailStepOnceAndDimsTheClipper) {
    const auto [first, second] = GetParam();
    cutPaw(first);
    EXPECT_EQ(salon->pawsDone, 1);
    EXPECT_EQ(salon->p2StepCount, 0);
    EXPECT_FALSE(salon->checkMarkDone[8]);
    EXPECT_EQ(salon->nailClipperIcon->getOpacity(), 255);

    // Gives the popup time to leave and its shared nails time to return home; cutPaw() aims the
    // blade at those homes.
    advance(2.5);
    cutPaw(second);
    EXPECT_EQ(salon->pawsDone, 2);
    EXPECT_EQ(salon->p2StepCount, 1);
    EXPECT_TRUE(salon->nailsCounted);
    EXPECT_TRUE(salon->checkMarkDone[8]);
    // The clipper dims only when both paws are done; after the first it must stay at 255 to be
    // picked again.
    EXPECT_EQ(salon->nailClipperIcon->getOpacity(), 150);

    // The dimmed clipper can't be picked again.
    clearAudio();
    tapAt({555, 141});
    EXPECT_EQ(countEffect("tap button.mp3"), 0);
    EXPECT_FALSE(salon->clipperFinished);
    EXPECT_EQ(salon->p2StepCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, SalonPhase2PawOrderTest,
                         ::testing::Values(std::make_pair(1, 2), std::make_pair(2, 1)));

class SalonPhase2NailTimerTest : public salon_test::Phase2Test,
                                 public ::testing::WithParamInterface<std::pair<float, float>> {};

// The step adds 25 only when the bar stands at exactly 0, 25, 50 or 75. A full bar stays at 100,
// and a value between, such as 30, is left as it is.
TEST_P(SalonPhase2NailTimerTest, QuarterStepsOnlyFromTheFourExactValues) {
    const auto [before, after] = GetParam();
    salon->nailProgressBar->setPercentage(before);
    // Called directly, so the bar's rule is tested without cutting a nail. The log line is
    // expected even when the bar does not move.
    salon->nail_timer();
    EXPECT_FLOAT_EQ(salon->nailProgressBar->getPercentage(), after);
    EXPECT_TRUE(findLog("progerssbar"));
}

INSTANTIATE_TEST_SUITE_P(Values, SalonPhase2NailTimerTest,
                         ::testing::Values(std::make_pair(0.f, 25.f), std::make_pair(25.f, 50.f),
                                           std::make_pair(50.f, 75.f), std::make_pair(75.f, 100.f),
                                           std::make_pair(100.f, 100.f), std::make_pair(30.f, 30.f)));

TEST_F(SalonPhase2NailsTest, ClosingEarlyHidesTheCutPiecesAndTheReopenedPopupGoesOn) {
    clipperOntoPaw(1);
    holdPopupClipper();
    // Leaves three kinds of nail to tell apart: nail 1 fully cut, nail 2 with only its bottom
    // gone, and nail 3 untouched.
    cutNail(1, 1);
    moveBladeTo(salon->popupNailBottomHomes[2], 1);
    liftBlade();
    advance(1.1);  // the cut pieces have flown
    // One flag is switched off so that the check after closing shows the close turning every tool
    // back on.
    salon->p2ToolEnabled[3] = false;
    clearAudio();

    tapItem(salon->nailPopupCloseItem);
    EXPECT_EQ(countEffect("tap button.mp3"), 1);
    EXPECT_FALSE(salon->popupOpen);
    EXPECT_FALSE(salon->nailPopupShown);
    EXPECT_EQ(salon->openPopupPaw, 0);
    EXPECT_TRUE(salon->toolTouchEnabled);
    for (bool enabled : salon->p2ToolEnabled) EXPECT_TRUE(enabled);
    expectAt(salon->nailPopup, kPark, "popup");
    expectAt(salon->nailPopupBackdrop, kPark, "backdrop");
    expectAt(salon->popupClipperIcon, kPark, "popup clipper icon");
    expectAt(salon->nailClipper, kPark, "popup clipper");
    // The nails on the paw take over what was cut in the popup: scale 0 hides a cut piece and
    // scale 1 keeps it. Nail 2 therefore still shows its top.
    EXPECT_EQ(salon->pawNailBottomsLeft[1]->getScale(), 0);
    EXPECT_EQ(salon->pawNailTopsLeft[1]->getScale(), 0);
    EXPECT_EQ(salon->pawNailBottomsLeft[2]->getScale(), 0);
    EXPECT_EQ(salon->pawNailTopsLeft[2]->getScale(), 1);
    EXPECT_EQ(salon->pawNailBottomsLeft[3]->getScale(), 1);
    advance(0.7);
    expectAt(salon->popupNailTops[1], salon->popupNailTopHomes[1], "top 1 home");
    expectAt(salon->popupNailBottoms[2], salon->popupNailBottomHomes[2], "bottom 2 home");

    // The paw opens again where it stopped.
    clipperOntoPaw(1);
    // One top was cut before the close, so the bar stands at one quarter again and does not
    // restart from 0.
    EXPECT_FLOAT_EQ(salon->nailProgressBar->getPercentage(), 25);
    // The popup's pieces went home after the close, so those already cut must be hidden by scale
    // or they would look whole again.
    EXPECT_EQ(salon->popupNailTops[1]->getScale(), 0);
    EXPECT_EQ(salon->popupNailBottoms[1]->getScale(), 0);
    EXPECT_EQ(salon->popupNailBottoms[2]->getScale(), 0);
    EXPECT_EQ(salon->popupNailTops[2]->getScale(), 1);
    holdPopupClipper();
    // Bottom 2 was cut before the close and still counts, so its top goes at once and the count
    // rises from 1 to 2.
    moveBladeTo(salon->popupNailTopHomes[2], 1);
    EXPECT_EQ(salon->leftPawTopsCut, 2);
    // A hidden top whose bottom was cut before still counts when the blade meets it.
    moveBladeTo(salon->popupNailTopHomes[1], 1);
    EXPECT_EQ(salon->leftPawTopsCut, 3);
    liftBlade();
}

TEST_F(SalonPhase2NailsTest, CleaningForTheReturnKeyAlsoHidesTheStripPanelWithNoPopupOpen) {
    tapAt({674, 136});  // the ribbon strip opens its panel
    ASSERT_NE(salon->p2ColorPanel->getScale(), 0);
    // All flags are cleared so that p2_clean() has to set each of them again.
    for (bool& enabled : salon->p2ToolEnabled) enabled = false;
    clearAudio();

    // Called directly, with no popup open. It must still park the popup and play the tap sound, as
    // the close button does.
    salon->p2_clean();
    EXPECT_EQ(salon->p2ColorPanel->getScale(), 0);
    EXPECT_EQ(countEffect("tap button.mp3"), 1);
    for (bool enabled : salon->p2ToolEnabled) EXPECT_TRUE(enabled);
    expectAt(salon->nailPopup, kPark, "popup");
    expectAt(salon->nailPopupBackdrop, kPark, "backdrop");
    // No nail was cut, so the clean-up must not hide any on the paw.
    for (int i = 1; i <= C::kNails; ++i) EXPECT_EQ(salon->pawNailTopsLeft[i]->getScale(), 1);
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::reset_nail));
}

}  // namespace
