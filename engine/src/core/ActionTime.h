#pragma once
// Helpers shared by the action files. Frame steps are floats that rarely add
// up to a duration exactly, so an end counts as reached a hair early.
#include <algorithm>

namespace engine {

// Hands a new action to the pool, as every create() does.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

inline bool timeReached(double elapsed, double end) { return elapsed >= end - 1e-5 * (1.0 + std::max(0.0, end)); }

// Linear blend that lands exactly on `to` at t = 1.
inline float blend(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

}  // namespace engine
