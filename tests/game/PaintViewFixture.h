#pragma once
// Colouring book fixture: known picture sizes (an opaque 40-unit brush, pencils
// that don't overlap), and helpers that read the paint texture.
#include <string>

#include "GlobalState.h"
#include "PaintView.h"
#include "harness/Harness.h"

namespace painttest {

using engine::Color4B;
using engine::Vec2;

constexpr float kBrushSide = 40;  // brush picture; small stamp 8, big stamp 20
constexpr float kStampDrop = 190; // finger y minus texture y

inline std::string stickerFile(int i) { return engine::format("PaintView_thumb_sticker_%d.png", i); }

template <class Base>
class PaintFixture : public Base {
protected:
    PaintView* paint = nullptr;

    void SetUp() override {
        this->setPictureSize("PaintView_brus.png", {kBrushSide, kBrushSide});
        for (const char* f : {"PaintView_brush_image.png", "PaintView_brush_image_top.png", "PaintView_magic_pen.png"})
            this->setPictureSize(f, {40, 120});
        for (int i = 1; i <= PaintView::kStickerCount; ++i) this->setPictureSize(stickerFile(i), {60, 60});
    }
    PaintView* open() {
        this->run(PaintView::scene());
        paint = dynamic_cast<PaintView*>(this->runningScene()->getChildren().front());
        return paint;
    }
    // Opened, with the pencil strip settled in.
    PaintView* openSettled() {
        open();
        this->advance(1.0);
        return paint;
    }

    // Texture pixel under the stamp centre of a finger at `finger`.
    Color4B canvasUnder(Vec2 finger) const {
        return paint->paintTexture->pixelAt(static_cast<int>(finger.x), static_cast<int>(finger.y - kStampDrop));
    }
    int paintedPixels() const {
        const auto& px = paint->paintTexture->pixels();
        int n = 0;
        for (size_t i = 3; i < px.size(); i += 4) n += px[i] != 0;
        return n;
    }
    // Painted pixels in texture row y.
    int paintedInRow(int y) const {
        int n = 0;
        for (int x = 0; x < paint->paintTexture->getPixelWidth(); ++x) n += paint->paintTexture->pixelAt(x, y).a != 0;
        return n;
    }

    Vec2 tabPoint(int tab) const { return this->centreOf(paint->tabIcons[tab]); }
    void tapTab(int tab) { this->tap(tabPoint(tab)); }
    void pickPencil(int pencil) {
        this->tap(this->centreOf(paint->pencilBodies[pencil]));
        this->advance(0.5);
    }
    // Stickers tab, strip settled in.
    void openStickers() {
        tapTab(2);
        this->advance(1.0);
    }
    void pickSticker(int sticker) { this->tap(this->centreOf(paint->stickerItems[sticker - 1])); }
};

}  // namespace painttest
