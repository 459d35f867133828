/*
 * Actions that change a node gradually. startWithTarget reads the node's present values and
 * update(t) sets a value between those and the end, so a start must come before the updates, and
 * each restart goes on from where the node is. The relative variants work out their end at that
 * moment, the absolute ones keep it from create. Moves and jumps share PathAction, which asks
 * pathAt for the point at t. Animate picks a frame by t instead of blending. Without a target the
 * updates do nothing.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "core/ActionTime.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {
// From 200 to 100 at t = 0.25 gives 175. Eased t can leave 0..1, for example 0 to 255 at 1.2 gives
// 306; the clamp is needed because converting an out-of-range float to uint8_t is undefined.
uint8_t blendByte(uint8_t from, uint8_t to, float t) {
    float v = std::round(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

// Moves and jumps ------------------------------------------------------------

void PathAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target_) return;
    start_ = previous_ = target->getPosition();
    to_ = start_ + delta_;
    drift_ = Vec2();
}

void PathAction::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last update is added up and kept, so two moves can
    // run on one node. Example along x, from 0 by 10: this action sets 5 at t = 0.5, other code
    // moves the node to 8, and t = 0.6 gives 6 + 3 = 9.
    drift_ += target_->getPosition() - previous_;
    // At exactly 1 the stored end is used, so the blend's rounding can't leave the node slightly
    // off.
    Vec2 p = t == 1.0f ? to_ : pathAt(t);
    p += drift_;
    target_->setPosition(p);
    // Must be the position just written, drift included; otherwise the next update would count the
    // drift a second time.
    previous_ = p;
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

Vec2 MoveBy::pathAt(float t) const { return {blend(start_.x, to_.x, t), blend(start_.y, to_.y, t)}; }

FiniteTimeAction* MoveBy::clone() const { return create(duration_, delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    if (!target_) return;
    // Worked out again at each start, since the node may begin elsewhere: in a Repeat, the second
    // round starts at the end point and has a delta of 0.
    delta_ = end_ - start_;
    // Replaces the sum the base start made from the old delta_. Taking end_ itself also avoids the
    // rounding of start_ + (end_ - start_).
    to_ = end_;
}

FiniteTimeAction* MoveTo::clone() const { return create(duration_, end_); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    return autoreleased(a);
}

Vec2 JumpBy::pathAt(float t) const {
    // How far the current hop has got: with 2 jumps, t = 0.375 gives 0.75, three quarters through
    // the first.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in its middle. A height of 40 at frac
    // 0.75 gives 30, added to the straight climb of delta_.y * t.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    return start_ + Vec2(delta_.x * t, y);
}

FiniteTimeAction* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps;
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (!target_) return;
    // Both values are needed: JumpBy::pathAt works from delta_, while PathAction::update takes to_
    // at t = 1.
    delta_ = end_ - start_;
    to_ = end_;
}

FiniteTimeAction* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// Scales ---------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target_) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(blend(startX_, endX_, t), blend(startY_, endY_, t));
}

FiniteTimeAction* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    // Checked before the base start because the end scale below is read from the target.
    if (!target) {
        ScaleTo::startWithTarget(target);
        return;
    }
    // The factor applies to the scale at this start: a node at 2 with factor 1.5 goes to 3, and a
    // second round goes on to 4.5.
    endX_ = target->getScaleX() * byX_;
    endY_ = target->getScaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

// Passes the factors on, not endX_ and endY_, which belong to the node of the last start.
FiniteTimeAction* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

// Rotations ------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->end_ = angle;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target_) return;
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // The angle is blended as a plain number, without looking for the shorter way round: 350 to 10
    // turns back by 340.
    if (target_) target_->setRotation(blend(start_, end_, t));
}

FiniteTimeAction* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float delta) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // Has to follow the base start, which reads start_.
    end_ = start_ + delta_;
}

FiniteTimeAction* RotateBy::clone() const { return create(duration_, delta_); }

// Fades and tints ------------------------------------------------------------

FadeTo* FadeTo::create(float duration, int opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    // update casts the end to uint8_t, where 300 would wrap to 44, so the range is enforced here.
    a->end_ = std::clamp(opacity, 0, 255);
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target_) return;
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(blendByte(static_cast<uint8_t>(start_), static_cast<uint8_t>(end_), t));
}

FiniteTimeAction* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    // Only the end is fixed. The fade begins at the node's present opacity, so a node already at
    // 255 shows no change.
    a->end_ = 255;
    return autoreleased(a);
}

FiniteTimeAction* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->end_ = 0;
    return autoreleased(a);
}

FiniteTimeAction* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->end_ = Color3B(r, g, b);
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target_) return;
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor(
        Color3B(blendByte(start_.r, end_.r, t), blendByte(start_.g, end_.g, t), blendByte(start_.b, end_.b, t)));
}

FiniteTimeAction* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

// Has no update of its own here: its duration alone matters, for instance to hold back the next
// child of a Sequence.
DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

FiniteTimeAction* DelayTime::clone() const { return create(duration_); }

// Frame animation ------------------------------------------------------------

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit) {
    auto* a = new Animation();
    a->frames_ = frames;
    a->textures_.reserve(frames.size());
    for (const std::string& frame : frames) {
        // Textures are fetched up front and retained, one entry per frame in the same order, so a
        // frame's index serves both lists. A repeated name is retained again and released as often
        // in the destructor.
        Texture2D* texture = TextureCache::instance().addImage(frame);
        texture->retain();
        a->textures_.push_back(texture);
    }
    a->delay_ = std::max(0.0f, delayPerUnit);
    a->autorelease();
    return a;
}

Animation::~Animation() {
    for (Texture2D* texture : textures_) texture->release();
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    if (!animation) {
        log("Animate: no animation given, nothing to play");
        // Leaves animation_ unset, which update and stop both test for, and takes no time in a
        // Sequence.
        a->initWithDuration(0);
        return autoreleased(a);
    }
    a->initWithDuration(animation->getDuration());
    a->animation_ = animation;
    animation->retain();
    return autoreleased(a);
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has this index, so the first update of each run sets a texture.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->getTextureName() : std::string();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->getFrames().empty()) return;
    const auto& frames = animation_->getFrames();
    // With 4 frames, t = 0.5 shows index 2, and so does 0.49999, since 1.99996 plus the tolerance
    // passes 2.
    const int count = static_cast<int>(frames.size());
    // Frame i shows from t * count >= i; the tolerance absorbs summed frame steps.
    int index = t >= 1.0f ? count - 1 : static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f));
    // Eased t below 0 would give a negative index.
    index = std::clamp(index, 0, count - 1);
    // The texture is set only when the frame changes, so one set by other code stays until the
    // next frame is due.
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(animation_->getTexture(static_cast<size_t>(index)));
}

void Animate::stop() {
    // Done before the base stop, while target_ is still at hand. A run cut short also gets its
    // first texture back; an empty name means there was none to restore.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_ && animation_->getRestoreOriginalFrame() && !original_.empty())
        sprite->setTexture(original_);
    ActionInterval::stop();
}

FiniteTimeAction* Animate::clone() const {
    // The copy shares the Animation and retains it; only the playing state is separate.
    auto* a = create(animation_);
    return a;
}

}  // namespace engine
