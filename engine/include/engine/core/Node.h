#pragma once
// Scene-graph node: transform, children, z order, tags, actions and timers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;
class Node;

using SEL_SCHEDULE = void (Node::*)(float);
using SEL_CallFunc = void (Node::*)();
using SEL_CallFuncN = void (Node::*)(Node*);

// Tag of a node nobody tagged.
constexpr int kNodeTagInvalid = -1;
// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = 0xfffffffe;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Transform -------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
    void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
    void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; dirty_ = true; }
    float getRotation() const { return rotation_; }

    // Look ------------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0..255, compared exactly by callers.
    virtual void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    // Tree ------------------------------------------------------------------
    // A null child logs a line and is ignored.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Does nothing when `child` is not a child of this node. With cleanup the
    // child's actions and timers are dropped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    Node* getParent() const { return parent_; }
    // Changing z counts as a new arrival among siblings of that z.
    void reorderChild(Node* child, int zOrder);
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Children sorted by (z, arrival): the draw and visit order (the children
    // are kept in it).
    const std::vector<Node*>& sortedChildren() const { return children_; }

    // Geometry --------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Axis-aligned box, in the parent's space, of the content rectangle under
    // this node's transform; independent of visibility and opacity.
    Rect boundingBox() const;

    // Actions ---------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    int numberOfRunningActions() const;
    int getNumberOfRunningActions() const { return numberOfRunningActions(); }

    // Timers ----------------------------------------------------------------
    // Per-frame `update(dt)`.
    void scheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Repeating timer: `repeat` extra firings after the first (kRepeatForever
    // for endless), first firing after `delay`. A request for a timer that is
    // still pending keeps its deadline and only updates the interval.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(fn), 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleSelector(static_cast<SEL_SCHEDULE>(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isSelectorScheduled(static_cast<SEL_SCHEDULE>(fn));
    }
    // Same rules with a lambda identified by `key`.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    void scheduleSelector(SEL_SCHEDULE sel, float interval, unsigned repeat, float delay);
    void unscheduleSelector(SEL_SCHEDULE sel);
    bool isSelectorScheduled(SEL_SCHEDULE sel) const;

    // Pauses or resumes this node's timers and actions.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Life cycle ------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Drops actions and timers, recursively.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing ---------------------------------------------------------------
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; `toWorld` maps content space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) { (void)renderer; (void)toWorld; }

    // Counts this node and its descendants.
    int countNodes() const;

protected:
    Node();

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;  // layers and scenes: placed by their lower-left corner
    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    int tag_ = kNodeTagInvalid;
    bool running_ = false;
    mutable bool dirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace engine
