#pragma once
// Instant actions: they take effect at their first step (the next tick).
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    FiniteTimeAction* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    FiniteTimeAction* clone() const override;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    bool flip_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    bool flip_ = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    Vec2 position_;
};

// Calls a function. Member-function forms call it on `target` (the object that
// owns the method, which may differ from the node running the action).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* target, void (T::*fn)()) {
        return create([target, fn]() { (target->*fn)(); });
    }
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    std::function<void()> fn_;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T>
    static CallFuncN* create(T* target, void (T::*fn)(Node*)) {
        return create([target, fn](Node* n) { (target->*fn)(n); });
    }
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
