// Salon drags of phase 1: shampoo foam, dryer (clamp, drying, drops), brush,
// scissors and grow spray, with their counters, thresholds and finishes.
#include <ostream>
#include <string>
#include <vector>

#include "SalonPhase1Fixture.h"
#include "harness/CaseName.h"

namespace {

using harness::PrintTo;

using C = Charcter_cat;
using engine::Size;
using engine::Vec2;

// Picture size passed to open() for a tool. At two by two the tool covers little more than one
// point, so a move touches the target it is aimed at and not its neighbours.
const Size kDot(2, 2);

// Both checks are non-fatal, so a wrong x still lets y and the nodes after it be checked. The text
// in `what` tells the nodes apart when one test checks several of them.
void expectAt(const engine::Node* node, Vec2 p, const char* what) {
    EXPECT_NEAR(node->getPositionX(), p.x, 1e-3) << what;
    EXPECT_NEAR(node->getPositionY(), p.y, 1e-3) << what;
}

// Shampoo ----------------------------------------------------------------------

struct FoamRow {
    int spots;
    bool finished;
};

// GoogleTest finds this overload by the row's namespace, so a failing case reads "62 spots" and
// not a dump of bytes.
void PrintTo(const FoamRow& row, std::ostream* os) { *os << row.spots << " spots"; }

class ShampooTest : public phase1::ParamTest<FoamRow> {};

// Each new spot adds 1.35 to the foam of its side and the two sides are summed. The lather is
// still open at 62 x 1.35 = 83.7 and finished at 63 x 1.35 = 85.05, which brackets the threshold
// from both sides.
TEST_P(ShampooTest, SixtyThreeSpotsFinishTheLather) {
    const FoamRow row = GetParam();
    open({{"Shampoo.png", kDot}, {"Shampoo_bubbles.png", kDot}});
    downOn(salon->shampooBottle);
    ASSERT_TRUE(salon->shampooInHand);
    for (int n = 0; n < row.spots; ++n) {
        // Slots count from 1. The left side is filled first; when n reaches kFoamPlacedLeft the
        // slot starts again at 1 on the right, so no position is visited twice and every move can
        // count.
        const int slot = n < C::kFoamPlacedLeft ? n + 1 : n - C::kFoamPlacedLeft + 1;
        move(n < C::kFoamPlacedLeft ? salon->shampooFoamPositionsLeft[slot] : salon->shampooFoamPositionsRight[slot]);
        tick();
    }
    EXPECT_EQ(salon->shampooDone, row.finished);
    // A tolerance is needed because the sum is built by adding 1.35 many times in float.
    EXPECT_NEAR(salon->foamAmountLeft + salon->foamAmountRight, row.spots * 1.35f, 1e-3);
    EXPECT_EQ(salon->shampooFoamLeft[1]->getOpacity(), 255);
    // The 83.7 below belongs to the row with 62 spots. Another unfinished row would need its own
    // bar value, 1.35 times its spots.
    if (!row.finished) {
        EXPECT_TRUE(salon->shampooInHand);
        EXPECT_NEAR(salon->p1ProgressBar->getPercentage(), 83.7f, 1e-3);
        return;
    }
    EXPECT_FALSE(salon->shampooInHand);
    EXPECT_FALSE(salon->toolBusy);
    EXPECT_EQ(salon->progressBarMode, 2);
    EXPECT_FALSE(salon->p1ProgressBar->isVisible()) << "the bar stays up after the lather";
    // The bar is already hidden here. The second lets the finish run to its end, after which the
    // bar holds 100 and the sound has played once.
    advance(1.0);
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), 100);
    EXPECT_EQ(countEffect("particle 2.mp3"), 1);
    expectAt(salon->shampooBottle, {709, 471}, "bottle home");
}

INSTANTIATE_TEST_SUITE_P(Table, ShampooTest, ::testing::Values(FoamRow{62, false}, FoamRow{63, true}));

// Fixture for the cases without a table. GoogleTest builds a new object for each test, so counters
// set in one test do not reach the next.
class Phase1DragTest : public phase1::Test {};

// The mark that a spot was counted lasts for one hold of the bottle. Three moves on the spot give
// 1.35 in total; after a release and a new pick-up the same spot counts again, which makes 2.7.
TEST_F(Phase1DragTest, FoamSpotCountsOncePerPickUp) {
    open({{"Shampoo.png", kDot}, {"Shampoo_bubbles.png", kDot}});
    const Vec2 spot = salon->shampooFoamPositionsLeft[1];
    downOn(salon->shampooBottle);
    moves(spot, 3);
    EXPECT_FLOAT_EQ(salon->foamAmountLeft, 1.35f);
    up(spot);
    advance(0.2);
    downOn(salon->shampooBottle);
    moves(spot, 2);
    EXPECT_FLOAT_EQ(salon->foamAmountLeft, 2.7f);
}

// Dryer ------------------------------------------------------------------------

TEST_F(Phase1DragTest, DryerStopsAtXFourHundredFifty) {
    open();
    downOn(salon->dryerHitArea);
    ASSERT_TRUE(salon->dryerInHand);
    // The hit area follows the finger up to x 450, and the dryer sits 30 to its right and 100
    // above it. A finger at 600 therefore gives 450 and 480, one at 300 gives 300 and 330. The
    // last row stands exactly on the limit.
    const struct {
        Vec2 finger;
        float dryerX, areaX;
    } rows[] = {{{600, 500}, 480, 450}, {{300, 420}, 330, 300}, {{450, 500}, 480, 450}};
    for (const auto& row : rows) {
        move(row.finger);
        expectAt(salon->dryer, {row.dryerX, row.finger.y + 100}, "dryer");
        expectAt(salon->dryerHitArea, {row.areaX, row.finger.y}, "hit area");
        // Probe and particle keep their distance to the clamped hit area, not to the finger. For
        // the finger at (600, 500) the probe is at (530, 580) and the particle at (550, 600). The
        // y of the finger is used as it is.
        expectAt(salon->dryerProbe, {row.areaX + 80, row.finger.y + 80}, "probe");
        expectAt(salon->dryerParticle, {row.areaX + 100, row.finger.y + 100}, "particle");
    }
}

TEST_F(Phase1DragTest, DryingFinishesAtThirtyFivePlusThirtySix) {
    // A 300 x 300 dryer reaches the right point (503, 807) at the clamp.
    open({{"blower.png", Size(300, 300)}});
    // Set by hand in place of brushing the left side, which switches drying on at 50 moves. The
    // hair is laid down first so that the later check for raised hair proves a change.
    salon->dryingEnabled = 1;
    salon->hairUpLeft = false;
    downOn(salon->dryerHitArea);
    // Five moves more than needed: the left count stops at 35 and the bar with it.
    moves({250, 700}, 40);
    EXPECT_EQ(salon->dryCountLeft, 35);
    EXPECT_TRUE(salon->hairUpLeft);
    EXPECT_EQ(salon->hairLeft->getTextureName(), "hair_straight_up_medium_left_color12.png");
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), 35);

    // The finger at 600 puts the dryer at (480, 800). With its anchor at 0.9 a 300 wide picture
    // spans x 210 to 510 and y 530 to 830, so it covers the right point. These 35 moves make 70 in
    // total, and the next one, 71, finishes.
    moves({600, 700}, 35);
    EXPECT_TRUE(salon->dryerInHand) << "finished at 70";
    EXPECT_EQ(salon->hairRight->getTextureName(), "hair_straight_up_medium_right_color12.png");
    moves({600, 700}, 1);
    EXPECT_FALSE(salon->dryerInHand);
    // The finish clears both counts, so the sum is 0 here and not 71.
    EXPECT_EQ(salon->dryCountLeft + salon->dryCountRight, 0);
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), 0);
    EXPECT_EQ(salon->hairCutStage, 1);
    // The finish leaves the scissors at full opacity and the spray faded, the same pair of values
    // as after brushing.
    EXPECT_EQ(salon->sprayTool->getOpacity(), 150);
    EXPECT_EQ(salon->scissorsIcon->getOpacity(), 255);
    expectAt(salon->dryer, {87, 568}, "dryer home");
    expectAt(salon->dryerHitArea, {70, 600}, "hit area home");
    advance(0.1);
    EXPECT_EQ(countEffect("particle 2.mp3"), 1);
}

// Where the finger goes for a 4 x 4 dryer (anchor 0.9, 0.9) to sit on `drop`.
Vec2 fingerOn(const engine::Node* drop) { return drop->getPosition() - Vec2(28.4f, 98.4f); }

// One pop with the counts before and after it. The counts are preset, so a single pop is enough to
// cross a threshold.
struct PopRow {
    const char* name;
    int left, right;  // counts before the pop
    bool leftDrop;    // pop left drop 1, else right drop 1
    int leftAfter, rightAfter;
    float bar;  // -1: untouched
    bool nearlyDone, finished;
};

// The popped side gains one before the sum is tested. Right 29 becomes 30 and is then raised to
// 59, so the bar shows 5 + 59 = 64. In the first finishing row 37 + 59 = 96, after which both
// counts are set to 50 and the bar to 100. The finish is not a plain "at least": 98 finishes, but
// 99 does not and also leaves the nearly-done flag off.
const PopRow kPopRows[] = {
    {"right below 30 leaves the bar", 5, 28, false, 5, 29, -1, false, false},
    {"right 30 jumps to 59", 5, 29, false, 5, 59, 64, false, false},
    {"sum 67", 7, 59, true, 8, 59, 67, false, false},
    {"sum 68 gives the nearly-dry completion", 8, 59, true, 9, 59, 68, true, false},
    {"sum 95", 35, 59, true, 36, 59, 95, true, false},
    {"sum 96 finishes", 36, 59, true, 50, 50, 100, true, true},
    {"sum 98 finishes", 38, 59, true, 50, 50, 100, true, true},
    {"sum 99 does not", 39, 59, true, 40, 59, 99, false, false},
    {"left 50 clears the left drops only", 49, 0, true, 50, 0, -1, false, false},
};

class DropPopTest : public phase1::ParamTest<PopRow> {};

TEST_P(DropPopTest, PopCountsAndTheirThresholds) {
    const PopRow& row = GetParam();
    open({{"blower.png", Size(4, 4)}, {"bubbles.png", kDot}});
    salon->bubblesOut = true;
    // Every slot is made opaque, also those past kDryerDrops, so that the checks at the end can
    // tell cleared drops from drops left alone.
    for (int i = 1; i <= C::kDropSlots; ++i) {
        salon->bubblesLeft[i]->setOpacity(255);
        salon->bubblesRight[i]->setOpacity(255);
    }
    salon->bubblePopCountLeft = row.left;
    salon->bubblePopCountRight = row.right;
    downOn(salon->dryerHitArea);
    // Zeroed after the pick-up and before the move, so a bar the pop did not touch reads 0. Rows
    // with bar -1 rely on this.
    salon->p1ProgressBar->setPercentage(0);
    // fingerOn() undoes two offsets. The dryer stands (30, 100) from the finger, and its centre
    // lies (0.9 - 0.5) x 4 = 1.6 before its anchor on each axis, which leaves 28.4 and 98.4. This
    // holds only up to finger x 450, before the clamp acts.
    move(fingerOn(row.leftDrop ? salon->bubblesLeft[1] : salon->bubblesRight[1]));
    tick();
    EXPECT_EQ(salon->bubblePopCountLeft, row.leftAfter);
    EXPECT_EQ(salon->bubblePopCountRight, row.rightAfter);
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), row.bar < 0 ? 0 : row.bar);
    EXPECT_EQ(salon->dryerNearlyDone, row.nearlyDone);
    EXPECT_EQ(salon->dryerInHand, !row.finished);
    EXPECT_EQ(salon->bubblesOut, !row.finished);
    EXPECT_EQ(salon->progressBackOff, row.finished ? 2 : 0);
    // Picks the row in which this very pop raised the right count to 59. Rows that start at 59 are
    // left out, since their right drops are not cleared by the move.
    if (row.rightAfter == 59 && row.right < 59) {
        // Drop 1 popped and is still fading; the others go at once.
        for (int i = 2; i <= C::kDryerDrops; ++i) EXPECT_EQ(salon->bubblesRight[i]->getOpacity(), 0) << i;
    }
    // Finishing rows also end with 50 on the left, hence the second condition. Clearing stops at
    // kDryerDrops; the next slot keeps its opacity.
    if (row.leftAfter == 50 && !row.finished) {
        EXPECT_EQ(salon->bubblesLeft[C::kDryerDrops]->getOpacity(), 0);
        EXPECT_EQ(salon->bubblesLeft[C::kDryerDrops + 1]->getOpacity(), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DropPopTest, ::testing::ValuesIn(kPopRows));

// A drop counts once per hold of the dryer, however many moves touch it. A new pick-up forgets
// that, and a drop that has not faded out can be hit again, so the count goes from 1 to 2.
TEST_F(Phase1DragTest, AFadingDropCountsAgainAfterANewPickUp) {
    open({{"blower.png", Size(4, 4)}, {"bubbles.png", kDot}});
    salon->bubblesOut = true;
    salon->bubblesLeft[1]->setOpacity(255);
    const Vec2 finger = fingerOn(salon->bubblesLeft[1]);
    downOn(salon->dryerHitArea);
    moves(finger, 3);
    EXPECT_EQ(salon->bubblePopCountLeft, 1);
    up(finger);
    advance(0.3);  // the drop is still fading
    downOn(salon->dryerHitArea);
    moves(finger, 2);
    EXPECT_EQ(salon->bubblePopCountLeft, 2);
}

// Brush ------------------------------------------------------------------------

const Vec2 kBrushLeft(175, 600);
// One point inside each side's brushing zone. The two are far enough apart that a move counts for
// one side only.
const Vec2 kBrushRight(650, 600);

// Moves over the left side, then over the right.
struct SidesRow {
    // Numbers of moves, not of percent, though each move adds one to the bar. The brush and
    // scissors tables share this type.
    int left, right;
    bool finished;
};

void PrintTo(const SidesRow& row, std::ostream* os) { *os << row.left << " left, " << row.right << " right"; }

class BrushTest : public phase1::ParamTest<SidesRow> {};

// The bar is the sum of both sides. 50 + 50 and 49 + 51 reach 100, while 51 + 48 stops at 99. In
// the row 60 and 49 the finish comes at 60 + 40; the last nine moves find the brush put away and
// must not count the step again.
TEST_P(BrushTest, BrushFinishesWhenTheBarReadsExactlyAHundred) {
    const SidesRow row = GetParam();
    open({{"hairbrush.png", kDot}});
    downOn(salon->hairBrushIcon);
    ASSERT_TRUE(salon->hairBrushInHand);
    moves(kBrushLeft, row.left);
    // The left side is marked, and drying switched on, at 50 moves on that side, before the whole
    // brushing is finished.
    EXPECT_EQ(salon->brushDoneLeft, row.left >= 50 ? 1 : 0);
    EXPECT_EQ(salon->dryingEnabled, row.left >= 50 ? 1 : 0);
    moves(kBrushRight, row.right);
    EXPECT_EQ(salon->brushDone, row.finished);
    EXPECT_EQ(salon->hairBrushInHand, !row.finished);
    EXPECT_EQ(salon->p1StepCount, row.finished ? 1 : 0);
    EXPECT_EQ(salon->checkMarkDone[0], row.finished);
    if (!row.finished) {
        EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), static_cast<float>(row.left + row.right));
        return;
    }
    EXPECT_EQ(salon->scissorsIcon->getOpacity(), 255);
    EXPECT_EQ(salon->sprayTool->getOpacity(), 150);
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), 0);
    // Both sides lie down, also one that never reached 50.
    EXPECT_EQ(salon->hairLeft->getTextureName(), "hair_straight_down_long_left_color1.png");
    // The right picture's name ends in "color" without a digit, unlike the left one, so it cannot
    // be made by swapping the side in the name.
    EXPECT_EQ(salon->hairRight->getTextureName(), "hair_straight_down_long_right_color.png");
}

INSTANTIATE_TEST_SUITE_P(Table, BrushTest,
                         ::testing::Values(SidesRow{50, 50, true}, SidesRow{49, 51, true}, SidesRow{51, 48, false},
                                           SidesRow{60, 49, true}));

// The tint depends on the dye number of the side being brushed. Number 3 gives pure red here,
// while the same number dyes the hair (240, 131, 123), so the particle colour and the dye are
// separate values.
TEST_F(Phase1DragTest, BrushParticleTakesTheSidesHairTint) {
    open({{"hairbrush.png", kDot}});
    salon->hairColorLeft = 3;
    downOn(salon->hairBrushIcon);
    moves(kBrushLeft, 1);
    const engine::Color4F tint = salon->hairCutParticle->getStartColor();
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_FLOAT_EQ(tint.g, 0);
    EXPECT_FLOAT_EQ(tint.b, 0);
    EXPECT_TRUE(salon->hairCutParticle->isVisible());
    EXPECT_TRUE(salon->brushSoundOn);
    moves({400, 100}, 1);  // out of both zones: the brush sound stops
    EXPECT_FALSE(salon->brushSoundOn);
}

// Scissors ---------------------------------------------------------------------

const Vec2 kCutLeft(176, 700);
const Vec2 kCutRight(641, 700);
// All three scissors pictures get the same size, so the reach does not depend on which one is
// showing.
const phase1::Sizes kScissorSizes = {{"sc1.png", kDot}, {"sc2.png", kDot}, {"sc3.png", kDot}};

class ScissorsTest : public phase1::ParamTest<SidesRow> {};

// Each move adds one to the bar: 50 + 45 = 95 finishes and 50 + 44 = 94 does not. The finish is
// tested at 95 exactly and again from 98, so the bar can pass 96 and 97 without another finish.
TEST_P(ScissorsTest, HaircutFinishesAtNinetyFiveOrFromNinetyEight) {
    const SidesRow row = GetParam();
    open(kScissorSizes);
    downOn(salon->scissorsIcon);
    ASSERT_TRUE(salon->scissorsInHand);
    moves(kCutLeft, row.left);
    moves(kCutRight, row.right);
    EXPECT_EQ(salon->haircutDone, row.finished);
    EXPECT_EQ(salon->p1StepCount, row.finished ? 1 : 0);
    EXPECT_EQ(salon->checkMarkDone[1], row.finished);
    if (!row.finished) {
        EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), static_cast<float>(row.left + row.right));
        return;
    }
    // The reverse of the finish of brushing: now the scissors fade and the spray is at full
    // opacity.
    EXPECT_EQ(salon->scissorsIcon->getOpacity(), 150);
    EXPECT_EQ(salon->sprayTool->getOpacity(), 255);
    // Scaling to 0 hides the scissors without putting them down, so the moves below still cut.
    EXPECT_FLOAT_EQ(salon->scissors->getScaleX(), 0);
    // Still in hand: three more snips take the bar to 98 and finish it again, counted once.
    moves(kCutRight, 3);
    EXPECT_FLOAT_EQ(salon->p1ProgressBar->getPercentage(), 0);
    EXPECT_EQ(salon->p1StepCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ScissorsTest, ::testing::Values(SidesRow{50, 45, true}, SidesRow{50, 44, false}));

TEST_F(Phase1DragTest, TheTwoCutsOfASideComeOneSecondApart) {
    open(kScissorSizes);
    downOn(salon->scissorsIcon);
    // Forty moves on one side bring on its haircut. Nothing changes at once; the delays below are
    // measured from here.
    moves(kCutLeft, 40);
    const double requested = now();
    // History of the hair picture, as name and seconds since the request. The name is stored as a
    // copy, so later picture changes cannot alter it.
    std::vector<std::pair<std::string, double>> looks;
    // The frames have to cover both delays, a little over two seconds. The cutting goes on
    // meanwhile and must not restart or shorten them.
    for (int frame = 0; frame < 160; ++frame) {
        moves(kCutLeft, 1);
        const std::string& hair = salon->hairLeft->getTextureName();
        if (looks.empty() || looks.back().first != hair) looks.emplace_back(hair, now() - requested);
    }
    // The built picture, the medium and the short one. This check is fatal because the lines below
    // index the list.
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[1].first, "hair_straight_up_medium_left_color12.png");
    EXPECT_EQ(looks[2].first, "hair_straight_up_short_left_color1.png");
    EXPECT_NEAR(looks[1].second, 1.0, 0.05);
    EXPECT_NEAR(looks[2].second - looks[1].second, 1.0, 0.05);
    EXPECT_EQ(salon->faceDirtLeft->getTextureName(), "face_dirt_hair_straight_up_short_left_color.png");
    EXPECT_EQ(salon->cutStageLeft, 2);
    // Releasing over the left side advances its stage once more.
    up(kCutLeft);
    EXPECT_EQ(salon->cutStageLeft, 3);
    EXPECT_TRUE(findLog("========3======"));
}

// Grow spray -------------------------------------------------------------------

TEST_F(Phase1DragTest, SprayGrowsASideAtFiftyThenAgainAndFinishesAtAHundred) {
    open({{"spray_tool1.png", kDot}});
    // Opacity and permission are set by hand. The permission is what counts for spraying: without
    // it the moves add nothing, as the last test of the suite shows.
    salon->sprayTool->setOpacity(255);
    salon->sprayEnabled = 1;
    downOn(salon->sprayTool);
    ASSERT_TRUE(salon->sprayInHand);
    const Vec2 left(201, 764), right(602, 647);
    // Each move adds 2, so 24 moves give 48, just short of the 50 at which the side grows.
    moves(left, 24);
    EXPECT_EQ(salon->sprayAmountLeft, 48);
    EXPECT_EQ(salon->growStageLeft, 0);
    moves(left, 1);
    EXPECT_EQ(salon->growStageLeft, 1);
    EXPECT_EQ(salon->hairLeft->getTextureName(), "hair_straight_up_medium_left_color12.png");
    // The amount stays at 50, but one more move over the full side triggers the second growth,
    // from medium to long.
    moves(left, 1);
    EXPECT_EQ(salon->growStageLeft, 2);
    EXPECT_EQ(salon->hairLeft->getTextureName(), "hair_straight_up_long_left_color1.png");
    EXPECT_EQ(salon->sprayAmountLeft, 50);

    // The right side stands at 48 and the total at 98. The next move makes 50 + 50 = 100 and ends
    // the spraying, so the right side gets its first growth only.
    moves(right, 24);
    EXPECT_TRUE(salon->sprayInHand);
    moves(right, 1);
    EXPECT_FALSE(salon->sprayInHand);
    EXPECT_EQ(salon->growStageRight, 1);
    EXPECT_EQ(salon->p1StepCount, 1);
    EXPECT_TRUE(salon->checkMarkDone[2]);
    EXPECT_EQ(salon->sprayTool->getOpacity(), 150);
    EXPECT_EQ(salon->scissorsIcon->getOpacity(), 255);
    expectAt(salon->sprayTool, {255, 166}, "spray home");
}

// The spray's pick-up slides the bar in, unless the haircut is done: then the
// bar stays parked.
class SprayBarTest : public phase1::ParamTest<bool> {};

TEST_P(SprayBarTest, PickUpSlidesTheBarInOnlyBeforeTheHaircutIsDone) {
    const bool haircutDone = GetParam();
    open();
    salon->sprayTool->setOpacity(255);
    salon->haircutDone = haircutDone;
    downOn(salon->sprayTool);
    ASSERT_TRUE(salon->sprayInHand);
    // Long enough for the slide to end, so that the resting place is read and not a point on the
    // way.
    advance(0.5);
    const Vec2 expected = haircutDone ? Vec2(C::kPark, C::kPark) : Vec2(400, 836);
    expectAt(salon->p1ProgressBar, expected, "bar");
    expectAt(salon->p1ProgressBarBack, expected, "bar back");
}

INSTANTIATE_TEST_SUITE_P(HaircutDone, SprayBarTest, ::testing::Bool());

// sprayEnabled keeps its starting value here. With it set, 30 moves would fill the side to 50.
TEST_F(Phase1DragTest, SprayDoesNothingBeforeTheScissorsWereTaken) {
    open({{"spray_tool1.png", kDot}});
    salon->sprayTool->setOpacity(255);
    downOn(salon->sprayTool);
    moves({201, 764}, 30);
    EXPECT_EQ(salon->sprayAmountLeft, 0);
}

}  // namespace
