/*
 * Shows part of a sprite's picture according to a percentage. draw() asks visibleRect() for the
 * part to show, clips to it and draws the whole texture, so the picture isn't stretched. Color and
 * opacity are passed on to the sprite, because draw() reads them from there.
 */
#include "engine/effects/ProgressTimer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!sprite) log("ProgressTimer: no sprite given");
    timer->sprite_ = sprite;
    if (sprite) {
        // Held until the destructor. The sprite may also be null, so other methods check for it.
        sprite->retain();
        timer->setContentSize(sprite->getContentSize());
    }
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float p) {
    // Every comparison with NaN is false, so the negated test catches it.
    if (!(p > 0)) p = 0;  // NaN too
    if (p > 100) p = 100;
    percentage_ = p;
}

void ProgressTimer::setOpacity(int opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressTimer::setColor(const Color3B& c) {
    Node::setColor(c);
    if (sprite_) sprite_->setColor(c);
}

Rect ProgressTimer::visibleRect() const {
    const Size& size = contentSize_;
    float alpha = percentage_ / 100.0f;
    if (type_ == ProgressTimerType::Radial) {
        return alpha > 0 ? Rect(0, 0, size.width, size.height) : Rect();
    }
    // Per axis: a change rate of 0 keeps that axis full; the visible part grows
    // around the midpoint and is pushed back inside the picture at the edges.
    auto span = [alpha](float mid, float rate, float& lo, float& hi) {
        rate = std::clamp(rate, 0.0f, 1.0f);
        // Half the visible share. At rate 1 and 25 percent it is 0.125; around a midpoint of 0
        // that spans -0.125 to 0.125, which the shift below turns into 0 to 0.25.
        float half = ((1.0f - rate) + alpha * rate) / 2.0f;
        mid = std::clamp(mid, 0.0f, 1.0f);
        lo = mid - half;
        hi = mid + half;
        if (lo < 0) { hi -= lo; lo = 0; }
        if (hi > 1) { lo -= hi - 1; hi = 1; }
        lo = std::max(lo, 0.0f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, barChangeRate_.x, x0, x1);
    span(midpoint_.y, barChangeRate_.y, y0, y1);
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
    // Zero percent has to be caught here: with both change rates 0, visibleRect() would return the
    // full picture.
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    Rect visible = visibleRect();
    if (visible.size.width <= 0 || visible.size.height <= 0) return;
    const Color3B& c = sprite_->getColor();
    Color4B color{c.r, c.g, c.b, static_cast<uint8_t>(std::clamp(sprite_->getOpacity(), 0, 255))};
    // The clip is the upright box around the transformed part, so under rotation it covers more
    // than that part. It must be popped after the draw, or it would affect later nodes.
    renderer.pushClip(toWorld.applyRect(visible));
    renderer.drawTexture(sprite_->getTexture(), toWorld, contentSize_, color, sprite_->isFlipX(),
                         sprite_->isFlipY());
    renderer.popClip();
}

}  // namespace engine
