/*
 * Checks a canvas that sprites are stamped onto, by reading single pixels back and by looking at
 * the draw call that shows it. A brush sprite is positioned, tinted or transformed first and then
 * stamped between begin and end, so its state at that moment decides the pixels. Stamps accumulate
 * until the canvas is cleared, which is why tests either use separate spots or clear between
 * passes.
 */
#include <cstdlib>

#include "AllocationCounter.h"
#include "ServiceTestSupport.h"

using namespace engine;

namespace {

class RenderTextureTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        addSearchPath(servicetest::fixture(""));
        setPictureSize("svc_brush.png", Size(10, 10));
        canvas_ = add(RenderTexture::create(768, 1024));
        // Half of 768 x 1024, which puts the canvas's lower left corner on the world origin, so
        // canvas and world coordinates agree.
        canvas_->setPosition(384, 512);
        brush_ = add(Sprite::create("svc_brush.png"), -10);
    }
    void stampAt(Vec2 p) {
        brush_->setPosition(p);
        canvas_->begin();
        canvas_->stamp(brush_);
        canvas_->end();
    }
    // Allows one step of difference per channel, since blending and tinting round to whole bytes.
    static void expectColor(Color4B got, Color4B want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 1) << what;
        EXPECT_NEAR(got.g, want.g, 1) << what;
        EXPECT_NEAR(got.b, want.b, 1) << what;
        EXPECT_NEAR(got.a, want.a, 1) << what;
    }

    RenderTexture* canvas_ = nullptr;
    Sprite* brush_ = nullptr;
};

const Color4B kClear{0, 0, 0, 0};
const Color4B kRed{255, 0, 0, 255};

TEST_F(RenderTextureTest, AStampCoversTheSpriteFootprintInItsTint) {
    brush_->setColor(Color3B(255, 0, 0));
    stampAt({50, 60});
    const struct {
        int x, y;
        // A 10 x 10 sprite centred on (50, 60) covers x 45 to 54 and y 55 to 64. The upper edges,
        // 55 and 65, are already outside.
        bool painted;
    } cases[] = {{45, 55, true}, {54, 64, true}, {50, 60, true}, {44, 60, false},
                 {55, 60, false}, {50, 65, false}, {50, 54, false}};
    for (const auto& c : cases) {
        expectColor(canvas_->pixelAt(c.x, c.y), c.painted ? kRed : kClear,
                    (std::to_string(c.x) + "," + std::to_string(c.y)).c_str());
    }
    // Reads outside the canvas give the clear colour; rows run from 0 to 1023, so 1024 is the
    // first one beyond.
    EXPECT_EQ(canvas_->pixelAt(-1, 0), kClear);
    EXPECT_EQ(canvas_->pixelAt(0, 1024), kClear);
}

TEST_F(RenderTextureTest, StampsFollowScaleAndRotation) {
    brush_->setScale(2);
    stampAt({100, 100});
    brush_->setScale(1);
    brush_->setRotation(45);
    stampAt({200, 200});
    const struct {
        int x, y;
        // Scale 2 covers 90 to 109 on both axes. Turned by 45 degrees, the 10 x 10 square reaches
        // about 7.07 along the axes but only 5 along the diagonals, so (200, 206) is painted while
        // (205, 205) is not.
        bool painted;
    } cases[] = {{91, 91, true}, {109, 109, true}, {89, 100, false}, {110, 100, false},
                 {200, 200, true}, {200, 206, true}, {194, 194, false}, {205, 205, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(canvas_->pixelAt(c.x, c.y).a != 0, c.painted) << c.x << "," << c.y;
    }
}

TEST_F(RenderTextureTest, StampsBlendOverWhatIsThere) {
    brush_->setColor(Color3B(255, 0, 0));
    stampAt({50, 50});
    brush_->setColor(Color3B(0, 0, 255));
    brush_->setOpacity(128);
    stampAt({50, 50});
    stampAt({150, 50});
    // Opacity 128 leaves 127/255 of the red and adds 128 of blue. Over an empty pixel the colour
    // stays full blue and just the alpha is 128, so colours read back are not multiplied by alpha.
    expectColor(canvas_->pixelAt(50, 50), {127, 0, 128, 255}, "half blue over red");
    expectColor(canvas_->pixelAt(150, 50), {0, 0, 255, 128}, "half blue over nothing");

    canvas_->clear(0, 0, 0, 0);
    expectColor(canvas_->pixelAt(50, 50), kClear, "cleared");
}

// The picture's rows run top to bottom; the canvas is read with y up.
TEST_F(RenderTextureTest, StampsThePicturesPixelsTheRightWayUp) {
    brush_->setTexture("two_tone.png");
    brush_->setScale(10);
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    for (bool flip : {false, true}) {
        // Without this the blue left by the first pass would still show through the transparent
        // quarter of the flipped picture.
        canvas_->clear(0, 0, 0, 0);
        brush_->setFlipX(flip);
        stampAt({300, 300});
        expectColor(canvas_->pixelAt(295, 305), flip ? green : red, "top left");
        expectColor(canvas_->pixelAt(305, 305), flip ? red : green, "top right");
        expectColor(canvas_->pixelAt(295, 295), flip ? kClear : blue, "bottom left");
        expectColor(canvas_->pixelAt(305, 295), flip ? blue : kClear, "bottom right");
    }
}

TEST_F(RenderTextureTest, ManyStampsAllocateNothingAndTheCanvasIsShown) {
    stampAt({400, 400});  // decodes the picture once
    unsigned version = canvas_->version();
    size_t allocations = 0;
    {
        // The counter lives in its own block so that just the stamping loop is measured, not the
        // expectations after it.
        testsupport::AllocationCounter counter;
        canvas_->begin();
        for (int i = 0; i < 500; ++i) {
            brush_->setPosition(Vec2(100.0f + static_cast<float>(i), 500));
            // The cast wraps after 255, so the tint keeps changing and a change of colour is
            // covered by the allocation check too.
            brush_->setColor(Color3B(static_cast<uint8_t>(i), 0, 0));
            canvas_->stamp(brush_);
        }
        canvas_->end();
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    // The 500 stamps of the loop plus the one that decoded the picture.
    EXPECT_EQ(canvas_->stampCount(), 501u);
    EXPECT_NE(canvas_->version(), version);
    // The last stamp is centred on x = 100 + 499.
    EXPECT_NE(canvas_->pixelAt(599, 500).a, 0);

    auto shown = draw().of("pixels");
    ASSERT_EQ(shown.size(), 1u);
    // The draw call carries the canvas's version, so a changed canvas can be told from the one
    // shown before.
    EXPECT_EQ(shown[0].version, canvas_->version());
    EXPECT_EQ(shown[0].size, Size(768, 1024));
    EXPECT_EQ(shown[0].toWorld.apply({0, 0}), Vec2(0, 0));
}

}  // namespace
