/*
 * Keeps a canvas as pixels in ordinary memory, four bytes each with straight alpha, top row first,
 * while callers count y upwards from the bottom. Sprites are composited into it one at a time,
 * taking the nearest texel for each canvas pixel without filtering. stamp works out the area to
 * touch, then either loops over it itself or hands upright sprites to stampAxisAligned; both
 * follow the same blend arithmetic. Clearing and stamping raise version_, which draw passes to the
 * renderer along with the pixels.
 */
#include "engine/effects/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"

namespace engine {
namespace {
// At this limit a square canvas takes 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int kMaxSide = 8192;

// Clamping comes after rounding, so 0.5 gives 128 and 1.2 stops at 255 instead of wrapping in the
// cast.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// Source over destination, straight alpha, in 0..255 integers; `sr`, `sg`,
// `sb` are already tinted and `sa` already has the opacity.
inline void blend(uint8_t* dst, int sr, int sg, int sb, int sa) {
    // An opaque source hides the destination; the general formula would give the same bytes, only
    // with three divisions.
    if (sa == 255) {
        dst[0] = static_cast<uint8_t>(sr);
        dst[1] = static_cast<uint8_t>(sg);
        dst[2] = static_cast<uint8_t>(sb);
        dst[3] = 255;
        return;
    }
    const int da = dst[3];
    // With sa 128 over an opaque pixel, keep is 255 * 127 / 255 = 127 and outA is 255, so source
    // 200 over 0 gives (200 * 128 + 127) / 255 = 100. Callers must skip sa 0: over a transparent
    // pixel outA would be 0 and the divisions below would fail.
    const int keep = da * (255 - sa) / 255;  // destination weight
    const int outA = sa + keep;
    dst[0] = static_cast<uint8_t>((sr * sa + dst[0] * keep + outA / 2) / outA);
    dst[1] = static_cast<uint8_t>((sg * sa + dst[1] * keep + outA / 2) / outA);
    dst[2] = static_cast<uint8_t>((sb * sa + dst[2] * keep + outA / 2) / outA);
    dst[3] = static_cast<uint8_t>(outA);
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* canvas = new RenderTexture();
    // A bad size is logged and clamped, not refused, so the caller still gets a canvas: -5 x 100
    // becomes 0 x 100, which holds no pixels and which draw skips.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: bad size %d x %d", width, height);
        width = std::clamp(width, 0, kMaxSide);
        height = std::clamp(height, 0, kMaxSide);
    }
    canvas->width_ = width;
    canvas->height_ = height;
    canvas->pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Scratch tables for stampAxisAligned, one entry per canvas column and row, sized here so that
    // stamping doesn't allocate.
    canvas->columnTexel_.assign(static_cast<size_t>(width), -1);
    canvas->rowTexel_.assign(static_cast<size_t>(height), -1);
    canvas->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    canvas->autorelease();
    return canvas;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::end() { drawing_ = false; }

// Replaces pixels outright, alpha included, so clearing with alpha 0 makes the canvas transparent
// again.
void RenderTexture::clear(float r, float g, float b, float a) {
    const uint8_t px[4] = {toByte(r), toByte(g), toByte(b), toByte(a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
    ++version_;
}

void RenderTexture::stamp(Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return;
    Texture2D* texture = sprite->getTexture();
    const std::vector<uint8_t>& src = texture->pixels();
    const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
    // The loops index the texture by its stated size, so a shorter buffer would be read past its
    // end.
    if (tw <= 0 || th <= 0 || src.size() < static_cast<size_t>(tw) * static_cast<size_t>(th) * 4) return;

    // Canvas pixel (x, y) covers design square [x, x+1] x [y, y+1], y up.
    const AffineTransform toCanvas = sprite->nodeToParentTransform();
    const float det = toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c;
    // Written as a negated comparison so that NaN also returns. A sprite scaled to zero has no
    // inverse to sample through.
    if (!(std::fabs(det) > 1e-12f)) return;
    const AffineTransform toSprite = toCanvas.inverse();
    const Size& size = sprite->getContentSize();
    if (!(size.width > 0 && size.height > 0)) return;
    const Rect box = toCanvas.applyRect(Rect(0, 0, size.width, size.height));
    // Limits a box edge to the canvas before the cast to int, which is undefined for values out of
    // range; NaN becomes 0. On a canvas 8 wide, a box from -3.2 to 10.4 gives x0 = 0 and x1 = 8.
    auto bound = [](float v, int limit) {
        if (!(v > 0)) return 0;
        return v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
    };
    const int x0 = bound(std::floor(box.getMinX()), width_), x1 = bound(std::ceil(box.getMaxX()), width_);
    const int y0 = bound(std::floor(box.getMinY()), height_), y1 = bound(std::ceil(box.getMaxY()), height_);

    const Color3B& tint = sprite->getColor();
    const int opacity = std::clamp(sprite->getOpacity(), 0, 255);
    // Texels per unit of content size: 64 texels across a width of 32 give 2, so local x 10.5
    // falls in texel 21, or 42 when flipped.
    const float scaleU = static_cast<float>(tw) / size.width, scaleV = static_cast<float>(th) / size.height;
    const bool flipX = sprite->isFlipX(), flipY = sprite->isFlipY();
    ++stamps_;

    // A negative scale still counts as upright here; a quarter turn doesn't, as it moves the scale
    // into b and c.
    if (toCanvas.b == 0 && toCanvas.c == 0) {
        stampAxisAligned(texture, toSprite, size, x0, x1, y0, y1, tint, opacity, flipX, flipY);
        ++version_;
        return;
    }
    for (int y = y0; y < y1; ++y) {
        // Design y 0 is the last row in memory: with height 10 it is row 9.
        uint8_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
        for (int x = x0; x < x1; ++x) {
            // Sampling at the pixel's centre decides whether the sprite covers it, so sprites that
            // share an edge don't both claim the pixels along it.
            Vec2 local = toSprite.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (!(local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height)) continue;
            // The min guards against float rounding that carries a point just inside the far edge
            // up to tw.
            int u = std::min(tw - 1, static_cast<int>(local.x * scaleU));
            int v = std::min(th - 1, static_cast<int>(local.y * scaleV));  // from the bottom
            if (flipX) u = tw - 1 - u;
            if (!flipY) v = th - 1 - v;  // texture rows run top to bottom
            const uint8_t* texel = src.data() + (static_cast<size_t>(v) * static_cast<size_t>(tw) + u) * 4;
            const int sa = texel[3] * opacity / 255;
            if (sa == 0) continue;
            blend(row + static_cast<size_t>(x) * 4, texel[0] * tint.r / 255, texel[1] * tint.g / 255,
                  texel[2] * tint.b / 255, sa);
        }
    }
    ++version_;
}

// Without rotation or skew each canvas column maps to one texel column and
// each row to one texel row, so the mapping is worked out once per stamp; a
// picture of one colour is a plain fill when it is opaque.
void RenderTexture::stampAxisAligned(Texture2D* texture, const AffineTransform& toSprite, const Size& size,
                                     int x0, int x1, int y0, int y1, const Color3B& tint, int opacity,
                                     bool flipX, bool flipY) {
    const std::vector<uint8_t>& src = texture->pixels();
    const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
    const float scaleU = static_cast<float>(tw) / size.width, scaleV = static_cast<float>(th) / size.height;
    // The range starts inverted, so it stays empty if no column hits the sprite. Since lx runs
    // steadily in one direction with x, the columns that hit are adjacent and [cx0, cx1) describes
    // them fully.
    int cx0 = x1, cx1 = x0;
    for (int x = x0; x < x1; ++x) {
        const float lx = toSprite.a * (static_cast<float>(x) + 0.5f) + toSprite.tx;
        int u = -1;
        if (lx >= 0 && lx < size.width) {
            u = std::min(tw - 1, static_cast<int>(lx * scaleU));
            if (flipX) u = tw - 1 - u;
            cx0 = std::min(cx0, x);
            cx1 = std::max(cx1, x + 1);
        }
        // Entries outside x0..x1 keep values from earlier stamps, so the loops below must stay
        // within this stamp's bounds.
        columnTexel_[static_cast<size_t>(x)] = u;
    }
    for (int y = y0; y < y1; ++y) {
        const float ly = toSprite.d * (static_cast<float>(y) + 0.5f) + toSprite.ty;
        int v = -1;
        if (ly >= 0 && ly < size.height) {
            v = std::min(th - 1, static_cast<int>(ly * scaleV));
            if (!flipY) v = th - 1 - v;
        }
        rowTexel_[static_cast<size_t>(y)] = v;
    }
    if (cx0 >= cx1) return;

    Color4B uniform;
    // One colour needs no texel lookup, so tint and opacity are applied once here. The column
    // range alone says where to write; rows are still checked one by one.
    if (texture->isUniform(&uniform)) {
        const int sa = uniform.a * opacity / 255;
        if (sa == 0) return;
        const int sr = uniform.r * tint.r / 255, sg = uniform.g * tint.g / 255, sb = uniform.b * tint.b / 255;
        for (int y = y0; y < y1; ++y) {
            if (rowTexel_[static_cast<size_t>(y)] < 0) continue;
            uint8_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
            if (sa == 255) {
                const uint8_t px[4] = {static_cast<uint8_t>(sr), static_cast<uint8_t>(sg), static_cast<uint8_t>(sb), 255};
                for (int x = cx0; x < cx1; ++x) std::memcpy(row + static_cast<size_t>(x) * 4, px, 4);
            } else {
                for (int x = cx0; x < cx1; ++x) blend(row + static_cast<size_t>(x) * 4, sr, sg, sb, sa);
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const int v = rowTexel_[static_cast<size_t>(y)];
        if (v < 0) continue;
        uint8_t* row = pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
        const uint8_t* texRow = src.data() + static_cast<size_t>(v) * static_cast<size_t>(tw) * 4;
        for (int x = cx0; x < cx1; ++x) {
            const int u = columnTexel_[static_cast<size_t>(x)];
            if (u < 0) continue;
            const uint8_t* texel = texRow + static_cast<size_t>(u) * 4;
            // Opacity scales the texel's alpha: 255 at opacity 128 gives 128. A result of 0 is
            // skipped, as blend requires.
            const int sa = texel[3] * opacity / 255;
            if (sa == 0) continue;
            blend(row + static_cast<size_t>(x) * 4, texel[0] * tint.r / 255, texel[1] * tint.g / 255,
                  texel[2] * tint.b / 255, sa);
        }
    }
}

// Takes y from the bottom, as stamp does. Points outside the canvas read as transparent black.
Color4B RenderTexture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (width_ == 0 || height_ == 0) return;
    // The node's own colour and opacity go to the renderer and leave the stored pixels unchanged.
    Color4B color{color_.r, color_.g, color_.b, static_cast<uint8_t>(std::clamp(opacity_, 0, 255))};
    renderer.drawPixels(this, pixels_.data(), width_, height_, version_, toWorld, contentSize_, color);
}

}  // namespace engine
