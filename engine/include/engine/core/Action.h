#pragma once
// Base classes of actions. An action takes its start values when it starts.
#include "engine/core/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    // Binds the action to `target` and captures the start values.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // t is the progress 0..1 (eased time may leave that range).
    virtual void update(float t) { (void)t; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = kActionTagInvalid;
    // Bumped by every start and stop, so composites notice when a call-back
    // stopped or restarted them in the middle of an update.
    unsigned runId_ = 0;
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // A fresh, unstarted copy.
    virtual FiniteTimeAction* clone() const = 0;

protected:
    float duration_ = 0;
};

// Runs over `duration` seconds; a 0-second one finishes at its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    double elapsed_ = 0;
    bool done_ = false;
};

// Takes effect at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
