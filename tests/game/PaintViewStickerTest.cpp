// Colouring book: stickers, clearing, praise and the idle timer.
#include <vector>

#include "PaintViewFixture.h"
#include "harness/CaseName.h"

using namespace painttest;
using engine::Color3B;

namespace {

using harness::PrintTo;

// Checks what happens around the painting: stickers are placed, dragged and cleared, and praise
// lines play by chance, on a timer or after a sticker. A tapped sticker slides from its place in
// the strip to this drop point, and the tests find it again by its tag, which counts up from 1.
// Random values are scripted, so the praise line is known in advance. The timing tests depend on
// their exact order of touches and waits, as each lift moves the moment when the praise loop
// stops.
const Vec2 kDrop(378, 719);

class PaintViewStickerTest : public PaintFixture<harness::HeadlessTest> {
protected:
    // Stickers are told apart from the view's other children by their z-order of 150.
    int stickersOnPage() const {
        int n = 0;
        for (auto* child : paint->getChildren()) n += child->getZOrder() == 150;
        return n;
    }
    // The sparkle is the child at z-order 500. Null means that there is none, or that the child
    // there is not a particle system.
    const engine::ParticleSystem* sparkle() const {
        for (auto* child : paint->getChildren())
            if (child->getZOrder() == 500) return dynamic_cast<engine::ParticleSystem*>(child);
        return nullptr;
    }
};

TEST_F(PaintViewStickerTest, StickerTapPlacesOneStickerEvenIfTheFoodFlagWasLeftSet) {
    for (bool leftSet : {false, true}) {
        // A MenuTouchDown item fires at touch-down and again at lift while this flag is true.
        // Whatever value is left over, one tap has to give one sticker and move the next tag from
        // 1 to 2.
        foodEatTouchFlag = leftSet;
        openSettled();
        openStickers();
        EXPECT_FALSE(paint->paintMode);
        clearAudio();
        // Read before the tap, because the sticker starts exactly on its strip item. Item 3 is
        // sticker 4: the array counts from 0, pickSticker from 1.
        const Vec2 at = centreOf(paint->stickerItems[3]);
        pickSticker(4);
        EXPECT_EQ(stickersOnPage(), 1) << leftSet;
        EXPECT_EQ(paint->nextStickerTag, 2) << leftSet;
        EXPECT_EQ(countEffect("sparkle for pendant.mp3"), 1) << leftSet;
        auto* sticker = dynamic_cast<engine::Sprite*>(paint->getChildByTag(1));
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->getTextureName(), "PaintView_thumb_sticker_4.png");
        EXPECT_EQ(sticker->getPosition(), at);
        // The sparkle belongs to the end of the slide, so it must not exist while the sticker is
        // still on its way.
        EXPECT_EQ(sparkle(), nullptr);
        advance(0.25);
        EXPECT_EQ(sticker->getPosition(), kDrop);
        ASSERT_NE(sparkle(), nullptr);
        EXPECT_EQ(sparkle()->getFile(), "Necklace_Put_Particle.plist");
        EXPECT_EQ(sparkle()->getPosition(), kDrop);
        advance(1.5);
        EXPECT_EQ(sparkle(), nullptr) << "the sparkle leaves once it is over";
    }
}

struct ClampCase {
    const char* name;
    Vec2 finger;
    Vec2 expected;
};

class PaintViewStickerClampTest : public PaintFixture<harness::HeadlessParamTest<ClampCase>> {};

TEST_P(PaintViewStickerClampTest, DraggedStickerStaysOnThePage) {
    openSettled();
    openStickers();
    pickSticker(1);
    // Each sticker needs time to reach the drop point; only then do both lie under the finger at
    // kDrop.
    advance(0.3);
    pickSticker(2);
    advance(0.3);
    clearLogs();
    touchDown(kDrop);
    EXPECT_TRUE(findLog("tag 2"));  // the later sticker lies on top
    touchMove(GetParam().finger);
    touchUp(GetParam().finger);
    EXPECT_EQ(paint->getChildByTag(2)->getPosition(), GetParam().expected);
    // One touch drags one sticker; the covered one must not move along.
    EXPECT_EQ(paint->getChildByTag(1)->getPosition(), kDrop);
}

// The sticker's centre is held to x 70 to 691 and y 429 to 954, each axis on its own: (0, 1024)
// becomes (70, 954). A point inside stays as it is.
INSTANTIATE_TEST_SUITE_P(Corners, PaintViewStickerClampTest,
                         ::testing::Values(ClampCase{"BottomLeft", {0, 0}, {70, 429}},
                                           ClampCase{"TopLeft", {0, 1024}, {70, 954}},
                                           ClampCase{"BottomRight", {768, 0}, {691, 429}},
                                           ClampCase{"TopRight", {768, 1024}, {691, 954}},
                                           ClampCase{"Inside", {500, 600}, {500, 600}}),
                         ::testing::PrintToStringParamName());

TEST_F(PaintViewStickerTest, ClearEmptiesCanvasRemovesStickersAndRestartsTheirTags) {
    openSettled();
    // Pencil 5 and the big brush differ from the opening state, so a clear that reset them would
    // show up below.
    pickPencil(5);
    tapTab(0);
    advance(1.0);
    tap({300, 600});
    openStickers();
    pickSticker(1);
    advance(0.3);
    pickSticker(2);
    advance(1.0);
    ASSERT_GT(paintedPixels(), 0);
    ASSERT_EQ(stickersOnPage(), 2);

    tapTab(3);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(stickersOnPage(), 0);
    EXPECT_EQ(paint->nextStickerTag, 1);
    // Pencil, brush size and open strip are kept.
    EXPECT_EQ(paint->brushStamp->getColor(), Color3B(143, 100, 44));
    EXPECT_FLOAT_EQ(paint->brushStamp->getScaleX(), 0.5f);
    EXPECT_FALSE(paint->paintMode);
    EXPECT_EQ(stickerScroll->getPosition(), Vec2(50, 85));

    // With the tags restarted, the next sticker gets tag 1 again and not 3.
    pickSticker(3);
    auto* sticker = dynamic_cast<engine::Sprite*>(paint->getChildByTag(1));
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getTextureName(), "PaintView_thumb_sticker_3.png");
    EXPECT_EQ(paint->nextStickerTag, 2);
}

TEST_F(PaintViewStickerTest, PraiseLineByRandomValue) {
    // The rows run through six outcomes, two of them silent. The fourth uses 9, which leaves 3
    // when divided by six.
    const struct { uint32_t random; const char* line; } table[] = {
        {0, "aww you are so creative .mp3"}, {1, "beautiful .mp3"}, {2, nullptr},
        {9, "great combination .mp3"},       {4, "lovely .mp3"},    {5, nullptr}};
    open();
    for (const auto& row : table) {
        clearAudio();
        engine::Random::scriptArc4random({row.random});
        paint->appreciationSound(0);
        EXPECT_EQ(effectsPlayed(), row.line ? std::vector<std::string>{row.line} : std::vector<std::string>{})
            << row.random;
    }
}

TEST_F(PaintViewStickerTest, PraiseEveryFiveSecondsStopsFifteenSecondsAfterTheLastLift) {
    open();
    // Set after open(), which draws a random value for the page. The same value forty times makes
    // each praise the same line, so counting that line counts the praises.
    engine::Random::scriptArc4random(std::vector<uint32_t>(40, 1));
    const std::string line = "beautiful .mp3";
    tap({300, 600});
    advance(4.9);
    EXPECT_EQ(countEffect(line), 0);
    advance(0.2);
    EXPECT_EQ(countEffect(line), 1);
    advance(5.0);
    EXPECT_EQ(countEffect(line), 2);
    // Lifted at 0: the loop stops 15 s later, after its third line.
    advance(6.0);
    EXPECT_EQ(countEffect(line), 3);
    EXPECT_EQ(toyFlag, 1);
    advance(20.0);
    EXPECT_EQ(countEffect(line), 3);

    // A later touch starts it again; each lift pushes the stop back.
    tap({300, 600});
    // The first lift alone would stop the loop at 15 s; the second, at 12 s, moves that to 27 s.
    // By 24 s the lines of 5, 10, 15 and 20 s have played.
    advance(12.0);
    tap({300, 600});
    advance(12.0);
    EXPECT_EQ(countEffect(line), 3 + 4);
    EXPECT_EQ(toyFlag, 0);
}

TEST_F(PaintViewStickerTest, StickerPraiseAtMostOncePerSecondAndItStopsTheLoop) {
    openSettled();
    engine::Random::scriptArc4random(std::vector<uint32_t>(40, 0));
    const std::string line = "aww you are so creative .mp3";
    openStickers();  // this touch started the loop
    pickSticker(1);
    EXPECT_EQ(countEffect(line), 1);
    advance(0.5);
    pickSticker(2);
    EXPECT_EQ(countEffect(line), 1);
    advance(1.0);
    // 1.5 s after the first praise. The sticker at 0.5 s was inside the one-second limit and
    // stayed silent.
    pickSticker(3);
    EXPECT_EQ(countEffect(line), 2);
    // The repeating praise is off until the idle timer has run and a finger comes down.
    advance(10.0);
    EXPECT_EQ(countEffect(line), 2);
    // Ten seconds after the last lift the idle timer of fifteen has not run out, so the flag is
    // still 0.
    EXPECT_EQ(toyFlag, 0);
}

}  // namespace
