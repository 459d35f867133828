#include "engine/core/Action.h"

#include <algorithm>

#include "core/ActionTime.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    ++runId_;
    target_ = target;
}

void Action::stop() {
    ++runId_;
    target_ = nullptr;
}

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.0f, d);
    elapsed_ = 0;
    done_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (!target_ || done_) return;
    elapsed_ += dt;
    float t = 1;
    if (duration_ > 0 && !timeReached(elapsed_, duration_))
        t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    // Set before the update: a call-back inside may restart this action.
    done_ = t >= 1;
    update(t);
}

bool ActionInterval::isDone() const { return done_; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (!target_ || done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
