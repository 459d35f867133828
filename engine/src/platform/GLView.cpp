#include "engine/platform/GLView.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

void GLView::setFrameSize(float width, float height) { frameSize_ = Size(width, height); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // exact fit only
    // A size that is not positive is ignored and the earlier design size stays in force.
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    hasDesign_ = true;
}

// Falls back to 1 while either width is unset, so viewToDesign does not divide by zero.
float GLView::getScaleX() const {
    Size d = getDesignSize();
    return d.width > 0 && frameSize_.width > 0 ? frameSize_.width / d.width : 1.0f;
}

float GLView::getScaleY() const {
    Size d = getDesignSize();
    return d.height > 0 && frameSize_.height > 0 ? frameSize_.height / d.height : 1.0f;
}

// With a 1920x1080 frame and a 960x540 design both scales are 2, so view (200, 100) becomes (100,
// 540 - 50) = (100, 490).
Vec2 GLView::viewToDesign(const Vec2& view) const {
    return {view.x / getScaleX(), getDesignSize().height - view.y / getScaleY()};
}

Vec2 GLView::designToView(const Vec2& design) const {
    return {design.x * getScaleX(), (getDesignSize().height - design.y) * getScaleY()};
}

void GLView::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    // Sent from inside a handler, the event gets buffers of its own: the kept ones are in use.
    const bool nested = handling_;
    Event own;
    Event& event = nested ? own : event_;
    const TouchGuard::Admitted& a = event.admitted;
    if (!guard_.admit(phase, ids, viewPoints, event.admitted)) return;
    handling_ = true;
    // A pointer down again is cancelled by the dispatcher, within this event.
    send(phase, a.ids, a.points, event.design);
    handling_ = nested;
}

void GLView::send(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& view,
                  std::vector<Vec2>& design) {
    design.clear();
    for (const Vec2& p : view) design.push_back(viewToDesign(p));
    TouchDispatcher::instance().dispatch(phase, ids, design, view);
}

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(TouchPhase::Began, ids, viewPoints);
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(TouchPhase::Moved, ids, viewPoints);
}

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(TouchPhase::Ended, ids, viewPoints);
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(TouchPhase::Cancelled, ids, viewPoints);
}

size_t GLView::cancelAllTouches() {
    std::vector<int> ids;
    std::vector<Vec2> view, design;
    guard_.releaseAll(ids, view);
    if (!ids.empty()) send(TouchPhase::Cancelled, ids, view, design);
    return ids.size();
}

void GLView::handleBackKey() { KeypadDispatcher::instance().dispatchBack(); }

}  // namespace engine
