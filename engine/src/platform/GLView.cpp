#include "engine/platform/GLView.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

void GLView::setFrameSize(float width, float height) { frameSize_ = Size(width, height); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // exact fit only
    if (width <= 0 || height <= 0) return;
    designSize_ = Size(width, height);
    hasDesign_ = true;
}

float GLView::getScaleX() const {
    Size d = getDesignSize();
    return d.width > 0 && frameSize_.width > 0 ? frameSize_.width / d.width : 1.0f;
}

float GLView::getScaleY() const {
    Size d = getDesignSize();
    return d.height > 0 && frameSize_.height > 0 ? frameSize_.height / d.height : 1.0f;
}

Vec2 GLView::viewToDesign(const Vec2& view) const {
    return {view.x / getScaleX(), getDesignSize().height - view.y / getScaleY()};
}

Vec2 GLView::designToView(const Vec2& design) const {
    return {design.x * getScaleX(), (getDesignSize().height - design.y) * getScaleY()};
}

void GLView::handleTouches(Dispatch dispatch, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    TouchDispatcher* touches = &TouchDispatcher::instance();
    auto convert = [this, &viewPoints](std::vector<Vec2>& out) {
        out.clear();
        for (const Vec2& p : viewPoints) out.push_back(viewToDesign(p));
    };
    if (handling_) {
        // Sent from inside a handler: the kept buffer is in use.
        std::vector<Vec2> points;
        convert(points);
        (touches->*dispatch)(ids, points, viewPoints);
        return;
    }
    handling_ = true;
    convert(designPoints_);
    (touches->*dispatch)(ids, designPoints_, viewPoints);
    handling_ = false;
}

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(&TouchDispatcher::touchesBegan, ids, viewPoints);
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(&TouchDispatcher::touchesMoved, ids, viewPoints);
}

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(&TouchDispatcher::touchesEnded, ids, viewPoints);
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    handleTouches(&TouchDispatcher::touchesCancelled, ids, viewPoints);
}

void GLView::handleBackKey() { KeypadDispatcher::instance().dispatchBack(); }

}  // namespace engine
