/*
 * Shows a window onto a larger container node and lets a finger drag the container about beneath
 * it. Children and content size given to the view are forwarded to the container, while the node's
 * own size stays that of the window. Scrolling means moving the container, and setContentOffset
 * keeps it within the limits from minContainerOffset. One touch at a time is followed through
 * dragTouch_, from ccTouchBegan until it ends, is cancelled or the view leaves the scene. Drawing
 * is wrapped in a clip to the window.
 */
#include "engine/effects/ScrollView.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Renderer.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    container_ = container ? container : Node::create();
    // This reference belongs to the view and is released in the destructor.
    container_->retain();
    // With the anchor at the corner, the container's position is the content's lower left corner,
    // which the offset limits assume. A container passed in loses its own anchor and position.
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(Vec2(0, 0));
    // container_ is already set, so the view's own addChild would try to add the container to
    // itself.
    Node::addChild(container_, 0, container_->getTag());  // not through the overrides below
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// The node's own size is the view, so it scales about the view's centre.
void ScrollView::setViewSize(const Size& s) {
    viewSize_ = s;
    Node::setContentSize(s);
}

void ScrollView::setContentSize(const Size& s) {
    if (container_) {
        container_->setContentSize(s);
        // Applies the limits again, since a smaller content may leave the old offset out of range.
        setContentOffset(getContentOffset());
    } else {
        Node::setContentSize(s);
    }
}

Size ScrollView::getContentSizeOfContainer() const { return container_ ? container_->getContentSize() : Size(); }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {0, 0};
    const Size& content = container_->getContentSize();
    // A view 100 wide over content 300 wide at scale 0.5 allows 100 - 150 = -50. Content smaller
    // than the view gives 0, which pins it to the lower left.
    return {std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
            std::min(0.0f, viewSize_.height - content.height * container_->getScaleY())};
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!container_) return;
    Vec2 low = minContainerOffset();
    // Starts from the present position, so an axis that the direction locks keeps its value. The
    // lower limit is at most 0, as std::clamp needs.
    Vec2 to = container_->getPosition();
    if (direction_ != ScrollDirection::Vertical) to.x = std::clamp(offset.x, low.x, 0.0f);
    if (direction_ != ScrollDirection::Horizontal) to.y = std::clamp(offset.y, low.y, 0.0f);
    if (animated) {
        container_->stopAllActions();
        container_->runAction(MoveTo::create(0.15f, to));
    } else {
        container_->setPosition(to);
    }
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }

void ScrollView::addChild(Node* child, int z) {
    if (container_) {
        container_->addChild(child, z);
    } else {
        Node::addChild(child, z);
    }
}

void ScrollView::addChild(Node* child, int z, int tag) {
    if (container_) {
        container_->addChild(child, z, tag);
    } else {
        Node::addChild(child, z, tag);
    }
}

bool ScrollView::ccTouchBegan(Touch* touch) {
    if (dragTouch_ || !container_) return false;
    // A hidden ancestor hides the view too, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    dragTouch_ = touch;
    dragging_ = false;
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (touch != dragTouch_) return;
    // Measured in the view's own space, so the content keeps pace with the finger: in a view
    // scaled by 2, 20 world units move it by 10.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (delta.x == 0 && delta.y == 0) return;
    dragging_ = true;
    // Stops a running MoveTo, which would otherwise pull the container away from the finger.
    // container_ can't be null here, as ccTouchBegan takes no touch without one.
    container_->stopAllActions();
    setContentOffset(getContentOffset() + delta);
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (touch == dragTouch_) touchesDropped();
}

void ScrollView::ccTouchCancelled(Touch* touch) { ccTouchEnded(touch); }

void ScrollView::onExit() {
    // A dragTouch_ left set would make ccTouchBegan refuse new touches when the view is shown
    // again.
    touchesDropped();
    Layer::onExit();
}

void ScrollView::touchesDropped() {
    dragTouch_ = nullptr;
    dragging_ = false;
}

ScrollView::~ScrollView() {
    if (container_) container_->release();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    visitClipped(renderer, parentToWorld);
}

void ScrollView::visitClipped(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    renderer.pushClip(toWorld.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    // Gets the parent's transform, not toWorld, which serves the clip alone. The hidden case
    // returns before the push, so clips stay paired.
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
