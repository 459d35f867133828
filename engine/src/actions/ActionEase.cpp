/*
 * Bends the progress of another interval action. An ActionEase retains the inner action and takes
 * over its duration; its own clock then runs, and update() sends t through ease() straight into
 * the inner update(), so the inner step() is not used. Start and stop are forwarded to keep both
 * on the same node. The curves return 0 and 1 unchanged so that the inner action lands exactly,
 * but the back curves leave that range in between, and inner actions have to cope with it.
 */
#include "engine/actions/ActionEase.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
}  // namespace

// Dips below 0 before it rises: 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float easeBackIn(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float easeBackOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float easeBackInOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    t *= 2;
    if (t < 1) return t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot) / 2;
    t -= 2;
    return (t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) + 2) / 2;
}

// Four parabolas that meet at 1, each with a shallower dip: to 0.75, 0.9375 and 0.984375 after the
// first. For 0.5 the second applies: t becomes about -0.045 and the result is 0.765625.
float easeBounceOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float easeBounceIn(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    return 1 - easeBounceOut(1 - t);
}

// Each half runs one curve at double speed and half height; both meet at 0.5.
float easeBounceInOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    if (t < 0.5f) return easeBounceIn(t * 2) / 2;
    return easeBounceOut(t * 2 - 1) / 2 + 0.5f;
}

// ActionEase -----------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: null action, nothing to ease");
        initWithDuration(0);
        return false;
    }
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Comes before the base stop(), which clears target_ and would leave the inner action running.
    if (target_ && inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (target_ && inner_) inner_->update(ease(t));
}

// The inner action is cloned as well, so a copy shares no progress with its source.
#define ENGINE_EASE_IMPL(Name, fn)                                                        \
    Name* Name::create(ActionInterval* action) {                                          \
        auto* e = new Name();                                                             \
        e->initWithAction(action);                                                        \
        e->autorelease();                                                                 \
        return e;                                                                         \
    }                                                                                     \
    float Name::ease(float t) const { return fn(t); }                                     \
    FiniteTimeAction* Name::clone() const {                                               \
        return create(inner_ ? dynamic_cast<ActionInterval*>(inner_->clone()) : nullptr); \
    }
ENGINE_EASE_IMPL(EaseBackIn, easeBackIn)
ENGINE_EASE_IMPL(EaseBackOut, easeBackOut)
ENGINE_EASE_IMPL(EaseBackInOut, easeBackInOut)
ENGINE_EASE_IMPL(EaseBounceIn, easeBounceIn)
ENGINE_EASE_IMPL(EaseBounceOut, easeBounceOut)
ENGINE_EASE_IMPL(EaseBounceInOut, easeBounceInOut)
#undef ENGINE_EASE_IMPL

}  // namespace engine
