#pragma once
// The device's drawing surface: its frame size in pixels and the design
// resolution. Touches arrive here in view pixels (origin top left, y down).
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class TouchDispatcher;

enum class ResolutionPolicy { ExactFit };

class GLView {
public:
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return hasDesign_; }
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
    void handleBackKey();

private:
    using Dispatch = void (TouchDispatcher::*)(const std::vector<int>&, const std::vector<Vec2>&,
                                               const std::vector<Vec2>&);
    void handleTouches(Dispatch dispatch, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);

    Size frameSize_;
    Size designSize_;
    bool hasDesign_ = false;
    std::vector<Vec2> designPoints_;  // kept between events
    bool handling_ = false;
};

}  // namespace engine
