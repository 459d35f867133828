/*
 * Animates a ProgressTimer's percentage between two given values, or from its current value to a
 * given one. On a target of another type, a step does nothing.
 */
#include "engine/effects/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = from;
    action->to_ = to;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

// The percentage is set at every step, so the value in flight can be read.
void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) {
        // The end value is assigned as it is, so rounding in the interpolation can't leave it
        // slightly off.
        timer->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
    }
}

FiniteTimeAction* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressTo* ProgressTo::create(float duration, float to) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->to_ = to;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at the start, not in create, so the run continues from wherever the timer then stands.
    from_ = timer ? timer->getPercentage() : 0;
}

FiniteTimeAction* ProgressTo::clone() const { return create(duration_, to_); }

}  // namespace engine
