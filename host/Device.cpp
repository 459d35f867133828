/*
 * Turns calls in design units and seconds into direct calls of the native entry functions. Finger
 * calls pass through toView and then sendFinger, which keeps fingerDown_ in step with what has
 * been sent. Virtual time passes through frame, so wait, tap and drag run frames of their own,
 * while down, move and up run none and leave that to the caller.
 */
#include "Device.h"

#include <algorithm>
#include <cmath>

#include "NativeEntry.h"
#include "engine/app/Director.h"
#include "engine/platform/GLView.h"

namespace {
constexpr int kFinger = 0;

void sendOne(NativeTouchEntry entry, const engine::Vec2& at) { entry(&kFinger, 1, &at.x, 1, &at.y, 1); }

engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }
}  // namespace

void Device::boot() {
    nativeSurfaceCreated(width_, height_);
}

void Device::frame(float seconds) { nativeDrawFrame(seconds); }

void Device::wait(double seconds) {
    // Rounds to whole frames: 2.5 seconds run 150, and less than half a frame runs none.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
}

engine::Vec2 Device::toView(const engine::Vec2& design) const {
    engine::GLView* v = view();
    if (v) return v->designToView(design);
    // Without a view, the design area is stretched over the surface and y is turned to run
    // downward: on a 384 by 512 surface, (192, 256) gives (96, 384).
    return {design.x * width_ / 768.0f, (1024.0f - design.y) * height_ / 1024.0f};
}

void Device::sendFinger(engine::TouchPhase phase, const engine::Vec2& at) {
    switch (phase) {
        case engine::TouchPhase::Began:
            if (fingerDown_) sendOne(&nativeTouchesEnd, at);
            sendOne(&nativeTouchesBegin, at);
            fingerDown_ = true;
            return;
        case engine::TouchPhase::Moved:
            if (fingerDown_) sendOne(&nativeTouchesMove, at);
            return;
        case engine::TouchPhase::Ended:
            if (fingerDown_) sendOne(&nativeTouchesEnd, at);
            fingerDown_ = false;
            return;
        case engine::TouchPhase::Cancelled:
            if (fingerDown_) sendOne(&nativeTouchesCancel, at);
            fingerDown_ = false;
            return;
    }
}

void Device::down(const engine::Vec2& d) { sendFinger(engine::TouchPhase::Began, toView(d)); }
void Device::move(const engine::Vec2& d) { sendFinger(engine::TouchPhase::Moved, toView(d)); }
void Device::up(const engine::Vec2& d) { sendFinger(engine::TouchPhase::Ended, toView(d)); }

void Device::tap(const engine::Vec2& d) {
    down(d);
    frame();
    up(d);
    frame();
}

void Device::drag(const engine::Vec2& from, const engine::Vec2& to, int steps, double seconds) {
    down(from);
    frame();
    // Each step gets at least one frame, so a short drag can outlast `seconds`: 10 steps in 1
    // second run 6 frames each, but 30 steps in 0.1 seconds still run 30 frames.
    long framesPerStep = std::max(1L, std::lround(seconds / steps / kFrame));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
        for (long f = 0; f < framesPerStep; ++f) frame();
    }
    up(to);
    frame();
}

void Device::back() { nativeKeyBack(); }

void Device::background() {
    // Repeated calls are dropped, so pause and resume reach the native side strictly in turn.
    if (background_) return;
    background_ = true;
    nativePause();
}

void Device::foreground() {
    if (!background_) return;
    background_ = false;
    nativeResume();
}

void Device::recreateSurface(int width, int height) { nativeSurfaceCreated(width, height); }
