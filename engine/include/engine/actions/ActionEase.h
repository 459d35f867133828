/*
 * Declares a timed action that wraps another and bends its progress through a curve. The base
 * class holds the wrapped action and overrides start, stop and update; the concrete classes add a
 * factory, a curve and a copy. The curves are also declared as free functions, usable without an
 * action.
 */
#pragma once
// Easings wrapping any timed action, a whole sequence included. Standard
// back and bounce formulas; eased time may leave 0..1.
#include "engine/core/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;
};

// Only declares the three members, so each new name also needs their definitions; the closing
// semicolon is included, so uses take none.
#define ENGINE_EASE(Name)                                  \
    class Name : public ActionEase {                       \
    public:                                                \
        static Name* create(ActionInterval* action);       \
        float ease(float t) const override;                \
        FiniteTimeAction* clone() const override;          \
    };
ENGINE_EASE(EaseBackIn)
ENGINE_EASE(EaseBackOut)
ENGINE_EASE(EaseBackInOut)
ENGINE_EASE(EaseBounceIn)
ENGINE_EASE(EaseBounceOut)
ENGINE_EASE(EaseBounceInOut)
#undef ENGINE_EASE

float easeBackIn(float t);
float easeBackOut(float t);
float easeBackInOut(float t);
float easeBounceOut(float t);
float easeBounceIn(float t);
float easeBounceInOut(float t);

}  // namespace engine
