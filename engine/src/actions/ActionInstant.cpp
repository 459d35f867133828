/*
 * Actions that do their work whenever update is called and ignore the time passed in. None
 * remembers having run, so the caller decides how often the effect happens; a Sequence updates a
 * child without length once per run. Each clone goes through create with the stored arguments, and
 * so starts without a target.
 */
#include "engine/actions/ActionInstant.h"

#include "core/ActionTime.h"
#include "engine/core/Sprite.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
FiniteTimeAction* Show::clone() const { return create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
FiniteTimeAction* Hide::clone() const { return create(); }

FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX();
    a->flip_ = flip;
    return autoreleased(a);
}
void FlipX::update(float) {
    // The cast gives null for a missing target and for a node that is no Sprite; both are passed
    // over.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}
FiniteTimeAction* FlipX::clone() const { return create(flip_); }

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY();
    a->flip_ = flip;
    return autoreleased(a);
}
void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}
FiniteTimeAction* FlipY::clone() const { return create(flip_); }

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
FiniteTimeAction* Place::clone() const { return create(position_); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
void CallFunc::update(float) {
    if (fn_) fn_();
}
// The function object is copied, but whatever its captured pointers refer to is shared by both
// actions.
FiniteTimeAction* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
void CallFuncN::update(float) {
    // Unlike CallFunc, this does nothing without a target.
    if (fn_ && target_) fn_(target_);
}
FiniteTimeAction* CallFuncN::clone() const { return create(fn_); }

}  // namespace engine
