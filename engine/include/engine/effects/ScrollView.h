#pragma once
// A horizontal scroll view: a view rectangle at the node's position, a content
// container whose offset is clamped to [viewWidth - contentWidth, 0], dragging by
// a finger that starts inside the visible view, no swallowing, and drawing
// clipped to the view rectangle.
#include "engine/input/Layer.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& s);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Size of the scrolled content (the container's content size).
    void setContentSize(const Size& s) override;
    Size getContentSizeOfContainer() const;
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    void setDirection(ScrollDirection d) { direction_ = d; }
    bool isDragging() const { return dragging_; }
    // The view rectangle in world space.
    Rect viewRectInWorld() const;

    // Children go into the container.
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;
    // Draws through visitClipped.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void visitClipped(Renderer& renderer, const AffineTransform& parentToWorld);

    ~ScrollView() override;

protected:
    ScrollView() = default;
    void touchesDropped() override;

private:
    Size viewSize_;
    Node* container_ = nullptr;  // retained: safe even once taken off the view
    ScrollDirection direction_ = ScrollDirection::Horizontal;
    bool dragging_ = false;
    Touch* dragTouch_ = nullptr;
};

}  // namespace engine
