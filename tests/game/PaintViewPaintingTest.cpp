// Colouring book: painting by pixels of the paint texture, pencils, the rainbow
// pen and the brush sizes.
#include <limits>
#include <ostream>
#include <vector>

#include "NativeEntry.h"
#include "PaintViewFixture.h"
#include "harness/CaseName.h"
#include "engine/AllocationCounter.h"

using namespace painttest;
using engine::Color3B;

namespace {

using harness::PrintTo;

// Drives the colouring book with simulated fingers and checks what lands in the paint texture, by
// pixels and by its stamp counter. The fixture fixes the picture sizes, so a small stamp is 8 by 8
// and its centre lies 190 below the finger's y. Tests that touch the page let the pencil strip
// settle first; the stroke and far-move suites run one body over a table of moves. A finger's down
// leaves a stamp of its own, so a move's stamps are counted from after it. Pencil, brush size and
// rainbow position stay in the page from one touch to the next.
class PaintViewPaintingTest : public PaintFixture<harness::HeadlessTest> {};

TEST_F(PaintViewPaintingTest, TapLeavesOneRedStampNineUnitsBelowTheFinger) {
    openSettled();
    tap({300, 600});
    // An 8 by 8 stamp centred on texture point (300, 410): layer (300, 591).
    EXPECT_EQ(paintedPixels(), 64);
    for (int y = 406; y < 414; ++y) EXPECT_EQ(paintedInRow(y), 8) << y;
    EXPECT_EQ(paint->paintTexture->pixelAt(296, 406), Color4B(255, 0, 0, 255));
    EXPECT_EQ(paint->paintTexture->pixelAt(303, 413), Color4B(255, 0, 0, 255));
    // The stamp covers centre - 4 to centre + 3, so columns 296 to 303 are painted and 304 is the
    // first one outside. Row 414 is the same edge at the top.
    EXPECT_EQ(paint->paintTexture->pixelAt(304, 410).a, 0);
    EXPECT_EQ(paint->paintTexture->pixelAt(300, 414).a, 0);
    EXPECT_TRUE(findLog("ccp(POSX*300,POSY*600)"));
}

// The paint line lies at y 390 and belongs to the paintable side. A tap at 389 is refused before
// the coordinate log line that a painting tap writes.
TEST_F(PaintViewPaintingTest, NothingPaintsBelowThePaintLineOrInStickerMode) {
    openSettled();
    tap({300, 389});
    drag({300, 380}, {500, 300}, 5);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_FALSE(findLog("ccp(POSX*300,POSY*389)"));

    tap({300, 390});  // the line itself paints
    EXPECT_GT(paintedPixels(), 0);

    // The tap on the line has painted, yet the last check wants an empty canvas: the two tab taps
    // must clear it, and the tap and drag after them must add nothing in sticker mode.
    tapTab(3);
    openStickers();
    tap({300, 600});
    drag({200, 500}, {400, 800}, 5);
    EXPECT_EQ(paintedPixels(), 0);
}

// One move and the stamps it must add: the whole units travelled plus one, because both ends are
// stamped. A move of no length still stamps once.
struct MoveCase {
    Vec2 from, to;
    unsigned stamps;
};

// googletest finds this by the argument's type and shows the move in a failure message; without it
// a struct prints as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
}

class PaintViewStrokeTest : public PaintFixture<harness::HeadlessParamTest<MoveCase>> {};

TEST_P(PaintViewStrokeTest, MoveOfNUnitsStampsNPlusOneTimesInOneDrawing) {
    const MoveCase& c = GetParam();
    openSettled();
    touchDown(c.from);
    const unsigned before = paint->paintTexture->stampCount();
    touchMove(c.to);
    touchUp(c.to);
    EXPECT_EQ(paint->paintTexture->stampCount() - before, c.stamps);
    // The stamps of a move are drawn between one opening and one closing of the texture, so it
    // must be closed again once the finger is up.
    EXPECT_FALSE(paint->paintTexture->isDrawing());
    EXPECT_EQ(canvasUnder(c.to), Color4B(255, 0, 0, 255));
}

// The slanted case travels 30 across and 40 up, which is 50 units and so 51 stamps. The 3.5 unit
// case drops its fraction: 3 + 1 = 4.
INSTANTIATE_TEST_SUITE_P(Travel, PaintViewStrokeTest,
                         ::testing::Values(MoveCase{{100, 500}, {100, 510}, 11}, MoveCase{{100, 510}, {100, 510}, 1},
                                           MoveCase{{100, 500}, {103.5f, 500}, 4},
                                           MoveCase{{100, 500}, {130, 540}, 51}));

// Moves as the Java side could send them, in view pixels (x, 1024 - y in design
// points). Only the part of the segment that can touch the canvas (the canvas
// grown by half the small stamp, 4) is stamped: it paints what a stroke over
// that part alone paints.
struct FarMoveCase {
    const char* name;
    Vec2 downView, moveView;
    bool reaches;                 // some part can touch the canvas
    // Left empty where reaches is false; the test returns before it would use them.
    Vec2 clippedFrom, clippedTo;  // that part, in design points
};

constexpr float kFloatMax = std::numeric_limits<float>::max();
const Vec2 kOnCanvasView(150, 524);  // design (150, 500)

// The limits follow from the 768 by 1024 canvas grown by 4: x runs from -4 to 772, and the
// finger's y goes up to 1024 + 4 + 190 = 1218. The slanted move meets the right edge first: 622
// units right of 150 is 772, and 622 above 500 is 1122, still under 1218.
const FarMoveCase kFarMoves[] = {
    {"Right1e8", kOnCanvasView, {1e8f, 524}, true, {150, 500}, {772, 500}},
    {"LeftMinus1e30", kOnCanvasView, {-1e30f, 524}, true, {150, 500}, {-4, 500}},
    {"RightFloatMax", kOnCanvasView, {kFloatMax, 524}, true, {150, 500}, {772, 500}},
    {"UpFloatMax", kOnCanvasView, {150, -kFloatMax}, true, {150, 500}, {150, 1218}},
    {"UpRightFloatMax", kOnCanvasView, {kFloatMax, -kFloatMax}, true, {150, 500}, {772, 1122}},
    {"BackFromFloatMax", {kFloatMax, 524}, kOnCanvasView, true, {772, 500}, {150, 500}},
    {"BackFromMinus1e30", {-1e30f, 524}, kOnCanvasView, true, {-4, 500}, {150, 500}},
    {"AcrossFromMinus1e30To1e30", {-1e30f, 524}, {1e30f, 524}, true, {-4, 500}, {772, 500}},
    {"BesideTheCanvasLeft", {-1e30f, 524}, {-1e8f, 524}, false, {}, {}},
    {"BesideTheCanvasRight", {1e8f, 524}, {kFloatMax, 524}, false, {}, {}},
};

class PaintViewFarMoveTest : public PaintFixture<harness::HeadlessParamTest<FarMoveCase>> {
protected:
    unsigned stamps() const { return paint->paintTexture->stampCount(); }
};

TEST_P(PaintViewFarMoveTest, StampsOnlyThePartThatCanTouchTheCanvas) {
    const FarMoveCase& c = GetParam();
    openSettled();
    // These go in as view pixels rather than through the fixture's touch helpers, so the huge
    // values also pass through the view's own conversion.
    view()->handleTouchesBegin({0}, {c.downView});
    const unsigned before = stamps();
    view()->handleTouchesMove({0}, {c.moveView});
    view()->handleTouchesEnd({0}, {c.moveView});
    const unsigned stamped = stamps() - before;
    EXPECT_FALSE(paint->paintTexture->isDrawing());
    // The longest possible stroke is the diagonal: the root of 776 squared plus 1032 squared is
    // about 1291.2, so 1291 whole units and one more stamp. A walk along the unclipped 1e30 units
    // would never end in practice.
    EXPECT_LE(stamped, 1292u) << "at most one across the grown canvas (776 by 1032)";
    // A copy, not a reference: the texture is cleared next and then painted again for the
    // comparison.
    const std::vector<uint8_t> painted = paint->paintTexture->pixels();

    paint->paintTexture->clear(0, 0, 0, 0);
    if (!c.reaches) {
        EXPECT_EQ(stamped, 0u);
        EXPECT_TRUE(painted == paint->paintTexture->pixels()) << "nothing painted";
        return;
    }
    // Where the clipped start is an edge, the replayed down paints nothing extra: a stamp centred
    // on x 772 covers columns 768 to 775, all outside the canvas, just as the far-off down did.
    touchDown(c.clippedFrom);
    const unsigned clippedBefore = stamps();
    touchMove(c.clippedTo);
    touchUp(c.clippedTo);
    EXPECT_EQ(stamped, stamps() - clippedBefore);
    EXPECT_TRUE(painted == paint->paintTexture->pixels()) << "the same pixels as the clipped stroke";
    // Two blank canvases would also compare equal, so the replay must have painted something.
    EXPECT_GT(paintedPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Far, PaintViewFarMoveTest, ::testing::ValuesIn(kFarMoves),
                         ::testing::PrintToStringParamName());

// On a 720-pixel-wide view x = FLT_MAX is beyond float in design points: the
// finger's point in the layer is not a number, and the move stamps nothing.
TEST_F(PaintViewPaintingTest, MoveToAPointThatIsNoNumberInTheLayerStampsNothing) {
    openView(720, 1280);
    openSettled();
    // On this view x is 150 * 720 / 768 = 140.625 and y is (1024 - 500) * 1280 / 1024 = 655.
    const Vec2 onCanvas(140.625f, 655);  // design (150, 500)
    view()->handleTouchesBegin({0}, {onCanvas});
    const std::vector<uint8_t> painted = paint->paintTexture->pixels();
    const unsigned before = paint->paintTexture->stampCount();
    view()->handleTouchesMove({0}, {{std::numeric_limits<float>::max(), 655}});
    // The finger comes up back on the canvas, and the counter is read only afterwards: the up must
    // not stamp or draw the skipped stretch either.
    view()->handleTouchesEnd({0}, {onCanvas});
    EXPECT_EQ(paint->paintTexture->stampCount(), before);
    EXPECT_FALSE(paint->paintTexture->isDrawing());
    EXPECT_TRUE(painted == paint->paintTexture->pixels());
    EXPECT_EQ(paintedPixels(), 64) << "the down's stamp alone";
}

TEST_F(PaintViewPaintingTest, TenUnitMovePaintsAContinuousLineBetweenThePoints) {
    openSettled();
    touchDown({100, 500});
    touchMove({100, 510});
    touchUp({100, 510});
    // Stamps at texture y 310..320, each 8 tall: rows 306..323, 8 wide.
    for (int y = 306; y < 324; ++y) EXPECT_EQ(paintedInRow(y), 8) << y;
    EXPECT_EQ(paintedInRow(305), 0);
    EXPECT_EQ(paintedInRow(324), 0);
}

// The banner callback may scale the running colouring book (about its top
// edge): the paint must still land under the finger, at its own size.
TEST_F(PaintViewPaintingTest, PaintFollowsTheFingerInASceneScaledForTheBanner) {
    openSettled();
    settings().setBoolForKey("Ad_Gravity_Bottom", true);
    nativeScaleMyView("91");
    advance(0.6);
    // The checks below would also hold on an unscaled page, so the test stops here if the scaling
    // has not happened.
    ASSERT_FLOAT_EQ(runningScene()->getScaleY(), 0.93f);

    const Vec2 down(300, 600), up(300, 640);
    tap(down);
    EXPECT_EQ(paintedPixels(), 64) << "one 8 by 8 stamp";
    // The finger is given in screen points but canvasUnder wants the layer's, and the two differ
    // once the scene is scaled.
    EXPECT_EQ(canvasUnder(paint->convertToNodeSpace(down)), Color4B(255, 0, 0, 255));

    paint->paintTexture->clear(0, 0, 0, 0);
    touchDown(down);
    touchMove(up);
    touchUp(up);
    const Vec2 from = paint->convertToNodeSpace(down), to = paint->convertToNodeSpace(up);
    // The 40 screen units become 40 / 0.93, about 43, in the layer, and each of them must be
    // covered without a gap.
    for (float y = from.y; y <= to.y; y += 1) EXPECT_EQ(canvasUnder({300, y}), Color4B(255, 0, 0, 255)) << y;
    // The last stamp reaches 3 rows above its centre. Row + 5 stays empty even if the fractional
    // centre is rounded up by one.
    EXPECT_EQ(paintedInRow(static_cast<int>(to.y - kStampDrop) + 5), 0) << "nothing beyond the finger";
}

TEST_F(PaintViewPaintingTest, MoveBelowThePaintLineStampsNothing) {
    openSettled();
    touchDown({100, 500});
    const unsigned before = paint->paintTexture->stampCount();
    // The move starts above the line and ends below it. It is refused as a whole, so even the
    // stretch from 500 down to 390 gets no stamp.
    touchMove({100, 380});
    touchUp({100, 380});
    EXPECT_EQ(paint->paintTexture->stampCount(), before);
}

TEST_F(PaintViewPaintingTest, StrokeAllocatesNothingPerStamp) {
    openSettled();
    tap({300, 600});  // the brush picture's pixels are made on first use
    engine::Touch touch(7);
    touch.setTouchInfo({100, 500}, {100, 524}, true);
    // The second call makes the first point the previous one, which gives the move its start. The
    // touch and its set are built before the counter starts, so only the handler's own allocations
    // are counted.
    touch.setTouchInfo({600, 900}, {600, 124}, false);
    const engine::TouchSet set{&touch};
    const unsigned before = paint->paintTexture->stampCount();
    testsupport::AllocationCounter allocations;
    paint->ccTouchesMoved(set);
    EXPECT_EQ(allocations.count(), 0u);
    // 500 across and 400 up is about 640.3 units, hence 640 + 1 stamps.
    EXPECT_EQ(paint->paintTexture->stampCount() - before, 641u);
}

TEST_F(PaintViewPaintingTest, BigBrushStampsTwoAndAHalfTimesTheSmallOneAndTogglesBack) {
    openSettled();
    tapTab(0);
    EXPECT_EQ(paint->tabIcons[0]->getTextureName(), "PaintView_brushBig.png");
    advance(1.0);
    tap({300, 600});
    EXPECT_EQ(paintedInRow(410), 20);
    EXPECT_EQ(paintedPixels(), 400);

    tapTab(0);
    EXPECT_EQ(paint->tabIcons[0]->getTextureName(), "PaintView_brush_small.png");
    advance(1.0);
    // Away from the big stamp, so that the two areas add up without overlapping.
    tap({600, 800});
    EXPECT_EQ(paintedInRow(610), 8);
    EXPECT_EQ(paintedPixels(), 400 + 64);
}

TEST_F(PaintViewPaintingTest, EachPencilPaintsItsExactColour) {
    // Indexed by pencil number. Entry 0 is only a filler: pencil 0 is the rainbow pen and the loop
    // starts at 1.
    const Color3B colours[16] = {{0, 0, 0},      {247, 201, 48}, {210, 90, 41},  {255, 0, 0},
                                 {180, 38, 114}, {143, 100, 44}, {53, 31, 20},   {204, 63, 116},
                                 {37, 96, 88},   {213, 98, 94},  {84, 41, 38},   {125, 177, 77},
                                 {22, 73, 140},  {129, 72, 130}, {83, 45, 109},  {61, 154, 153}};
    openSettled();
    for (int pencil = 1; pencil < 16; ++pencil) {
        // Pencil 12 lies under the panel's edge, 13 to 15 beyond the strip's
        // view: scroll the strip to its end.
        if (pencil == 12) pencilScroll->setContentOffset(Vec2(-180, 0));
        pickPencil(pencil);
        // The taps lie 40 apart, far more than a stamp's 8, so each colour is read from its own
        // stamp and pencil 15 still lands on the canvas at x 600.
        const Vec2 at(40.0f * pencil, 700);
        tap(at);
        const Color3B& c = colours[pencil];
        EXPECT_EQ(canvasUnder(at), Color4B(c.r, c.g, c.b, 255)) << pencil;
        for (int j = 0; j < 16; ++j)
            EXPECT_EQ(paint->pencilMenus[j]->getPositionY(), j == pencil ? 225 : 200) << pencil << " " << j;
    }
    EXPECT_EQ(countEffect("pencil color tap.mp3"), 15);
}

TEST_F(PaintViewPaintingTest, SecondPencilTapWithinHalfASecondIsIgnored) {
    openSettled();
    // Tapped directly, because pickPencil waits half a second and the second tap has to come
    // sooner than that.
    tap(centreOf(paint->pencilBodies[5]));
    advance(0.2);
    tap(centreOf(paint->pencilBodies[8]));
    tap({300, 600});
    EXPECT_EQ(canvasUnder({300, 600}), Color4B(143, 100, 44, 255));
    EXPECT_EQ(countEffect("pencil color tap.mp3"), 1);

    advance(0.5);
    tap(centreOf(paint->pencilBodies[8]));
    tap({400, 600});
    EXPECT_EQ(canvasUnder({400, 600}), Color4B(37, 96, 88, 255));
}

TEST_F(PaintViewPaintingTest, RainbowWalkVisitsTheSixHuesInFifteenHundredThirtySteps) {
    // Each phase moves one channel by 255 steps, and six phases make 1530. Green is full at step
    // 255, where phase 2 begins; step 256 takes red down to 254. Step 1531 repeats step 1.
    const struct { int steps; int r, g, b; int phase; } table[] = {
        {1, 255, 1, 0, 1},    {255, 255, 255, 0, 2}, {256, 254, 255, 0, 2}, {510, 0, 255, 0, 3},
        {765, 0, 255, 255, 4}, {1020, 0, 0, 255, 5},  {1275, 255, 0, 255, 6}, {1530, 255, 0, 0, 1},
        {1531, 255, 1, 0, 1}};
    open();
    int done = 0;
    for (const auto& row : table) {
        // The count runs on from row to row, so the steps in the table are totals since the page
        // opened.
        for (; done < row.steps; ++done) paint->setMulticolor();
        EXPECT_EQ(paint->rainbowRed, row.r) << row.steps;
        EXPECT_EQ(paint->rainbowGreen, row.g) << row.steps;
        EXPECT_EQ(paint->rainbowBlue, row.b) << row.steps;
        EXPECT_EQ(paint->rainbowPhase, row.phase) << row.steps;
    }
}

TEST_F(PaintViewPaintingTest, RainbowPenAdvancesOnEveryStampOfTapAndMove) {
    openSettled();
    pickPencil(0);
    EXPECT_EQ(paint->brushStamp->getColor(), Color3B(255, 0, 0));  // changes from the next stamp on
    touchDown({200, 600});  // step 1
    EXPECT_EQ(canvasUnder({200, 600}), Color4B(255, 1, 0, 255));
    touchMove({200, 853});  // 254 stamps: steps 2..255
    touchUp({200, 853});
    // The bottom row is covered by the first two stamps only; the top by the last.
    EXPECT_EQ(paint->paintTexture->pixelAt(200, 406), Color4B(255, 2, 0, 255));
    EXPECT_EQ(paint->paintTexture->pixelAt(200, 666), Color4B(255, 255, 0, 255));

    // A colour pencil ends the walk; the pen resumes where it stopped.
    pickPencil(3);
    tap({500, 600});
    EXPECT_EQ(canvasUnder({500, 600}), Color4B(255, 0, 0, 255));
    pickPencil(0);
    tap({600, 600});
    // Step 256 of the walk: the red pencil's stamp in between did not count as a step.
    EXPECT_EQ(canvasUnder({600, 600}), Color4B(254, 255, 0, 255));
}

TEST_F(PaintViewPaintingTest, RainbowPenRisesWhenChosenAndDropsWhenAnotherPencilIs) {
    openSettled();
    pickPencil(0);
    for (int j = 0; j < 16; ++j) {
        EXPECT_EQ(paint->pencilMenus[j]->getPosition(), Vec2(50.0f * (j + 1), j == 0 ? 225 : 200)) << j;
    }
    pickPencil(5);
    EXPECT_EQ(paint->pencilMenus[0]->getPosition(), Vec2(50, 200));
    EXPECT_EQ(paint->pencilMenus[5]->getPosition(), Vec2(300, 225));
}

}  // namespace
