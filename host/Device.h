#pragma once
// Stands in for the phone: owns the surface size and sends the surface, the
// frames, background and foreground, one finger and the return key through the
// native entry functions the Java side calls; design-space fingers become view
// pixels first.
#include "engine/core/Touch.h"
#include "engine/core/Types.h"

class Device {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    Device(int width, int height) : width_(width), height_(height) {}
    // Library load (no Java VM) and the first surface.
    void boot();
    void frame(float seconds = kFrame);
    // Fixed frames of virtual time.
    void wait(double seconds);

    void down(const engine::Vec2& design);
    void move(const engine::Vec2& design);
    void up(const engine::Vec2& design);
    void tap(const engine::Vec2& design);
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps, double seconds);
    void back();
    void background();
    void foreground();
    void recreateSurface(int width, int height);

    // The one finger at window pixels, as the window delivers it: a down while
    // it is down ends it first; a move, up or cancel while it is up is dropped.
    void sendFinger(engine::TouchPhase phase, const engine::Vec2& pixels);

    engine::Vec2 toView(const engine::Vec2& design) const;
    int width() const { return width_; }
    int height() const { return height_; }
    bool isBackground() const { return background_; }

private:
    int width_, height_;
    bool background_ = false;
    bool fingerDown_ = false;
};
