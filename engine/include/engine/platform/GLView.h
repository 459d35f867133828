#pragma once
// The device's drawing surface: its frame size in pixels and the design
// resolution. Touches arrive here in view pixels (origin top left, y down);
// only what a device could really send goes on to the touch dispatcher
// (TouchGuard: one log line for each event it drops or mends).
#include <cstddef>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/TouchGuard.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class GLView {
public:
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size once set, else the frame size.
    Size getDesignSize() const { return hasDesign_ ? designSize_ : frameSize_; }
    float getScaleX() const;
    float getScaleY() const;

    // View pixels to design points and back.
    Vec2 viewToDesign(const Vec2& view) const;
    Vec2 designToView(const Vec2& design) const;

    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    // Cancels the pointers still down, where they were last seen; how many.
    size_t cancelAllTouches();
    void handleBackKey();

private:
    struct Event {
        TouchGuard::Admitted admitted;
        std::vector<Vec2> design;
    };
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    // Converts the points and hands the event to the touch dispatcher.
    void send(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& view,
              std::vector<Vec2>& design);

    Size frameSize_;
    Size designSize_;
    bool hasDesign_ = false;
    TouchGuard guard_;
    Event event_;  // kept between events
    bool handling_ = false;
};

}  // namespace engine
