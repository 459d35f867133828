#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
Scheduler& scheduler() { return Scheduler::instance(); }
ActionManager& actionManager() { return ActionManager::instance(); }

// Keeps every node of a snapshot alive while callbacks may change the tree.
struct RetainedList {
    explicit RetainedList(const std::vector<Node*>& nodes) : list(nodes) {
        for (Node* n : list) n->retain();
    }
    ~RetainedList() {
        for (Node* n : list) n->release();
    }
    std::vector<Node*> list;
};
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (Scheduler* s = Scheduler::instanceIfExists()) s->unscheduleAllForTarget(this);
    if (ActionManager* a = ActionManager::instanceIfExists()) a->dropAllActionsFromTarget(this);
}

// Transform -----------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    dirty_ = true;
}

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    dirty_ = true;
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
    dirty_ = true;
}

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

// Cached until a setter marks it dirty. The cache covers only the step to the parent, so moving a
// parent doesn't invalidate its children.
AffineTransform Node::nodeToParentTransform() const {
    if (!dirty_) return transform_;
    // T(position [+ anchor when ignored]) * R(clockwise) * S * T(-anchor)
    Vec2 ap = getAnchorPointInPoints();
    Vec2 p = ignoreAnchor_ ? position_ + ap : position_;
    float c = 1, s = 0;
    // An unrotated node skips the trigonometry and keeps exact values.
    if (rotation_ != 0) {
        double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        c = static_cast<float>(std::cos(rad));
        s = static_cast<float>(std::sin(rad));
    }
    AffineTransform t;
    // At 90 degrees and scale 1, a = 0, b = -1, c = 1 and d = 0, so the point (1, 0) turns to (0,
    // -1): clockwise with y pointing up.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor point lands on p. A 40 by 20 node anchored at its centre and
    // placed at (100, 50) gets the offset (80, 40); with ignoreAnchor_ set it is (100, 50).
    t.tx = p.x - (t.a * ap.x + t.c * ap.y);
    t.ty = p.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    dirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own step is applied first, then each ancestor's, out to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) return {};
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    // The result is in the parent's space; for a rotated node it is the upright box around the
    // turned corners.
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Tree ----------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    // A node has one parent at a time: to move it, remove it from the old parent first.
    if (child == this || child->parent_) {
        log("addChild: node already has a parent, ignored");
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Under a running parent the child enters at once. The links are already in place, so its
    // callbacks can use the tree.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    // Kept sorted by (z, arrival): a new arrival goes after every sibling of its z.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Node* n) { return zz < n->zOrder_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Exit comes first, then cleanup if asked for, and only then is the link cut, so the child's
// callbacks still see their parent.
void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Held for the length of the call, since a callback may drop the other references.
    child->retain();
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Callbacks may have moved it already.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        // This gives up the parent's reference; the release below ends the temporary one.
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Can delete this node when the parent held the last reference, so callers shouldn't touch it
// afterwards unless they retain it.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RetainedList kids(children_);
    for (Node* child : kids.list) {
        // A callback of an earlier child may already have moved this one elsewhere.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

// Looks at direct children only; where tags repeat, the first in draw order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// Moves the child behind all siblings of the new z, even if its z hasn't changed, because it gets
// a new arrival number. It neither exits nor enters, and the parent's reference stays as it is.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// Actions -------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    // Off stage, the action is added paused and waits for onEnter() to resume it. The timers below
    // follow the same rule.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return actionManager().getActionByTag(tag, this); }

int Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// Timers --------------------------------------------------------------------

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, !running_); }

// The key names the timer within this node. Scheduling a key that is still pending changes its
// interval and keeps the earlier callback.
void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(this, nullptr, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
    // Repeat 0 means a single firing; without a delay it comes at the next scheduler update that
    // reaches it.
    scheduler().schedule(this, nullptr, key, std::move(fn), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, nullptr, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, nullptr, key); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::scheduleSelector(SEL_SCHEDULE sel, float interval, unsigned repeat, float delay) {
    if (!sel) {
        log("schedule: null selector ignored");
        return;
    }
    scheduler().schedule(this, sel, std::string(), nullptr, interval, repeat, delay, !running_);
}

void Node::unscheduleSelector(SEL_SCHEDULE sel) {
    if (sel) scheduler().unschedule(this, sel, std::string());
}

bool Node::isSelectorScheduled(SEL_SCHEDULE sel) const {
    return sel && scheduler().isScheduled(this, sel, std::string());
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// Life cycle ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so one added by a callback is entered by addChild(); the
    // running_ test below keeps a child from entering twice.
    running_ = true;
    RetainedList kids(children_);
    for (Node* child : kids.list) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // A child's callback may have taken this node off stage again; its timers then stay paused.
    if (running_) resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    RetainedList kids(children_);
    for (Node* child : kids.list) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // The node's own timers and actions stop before the children's callbacks run.
    pauseSchedulerAndActions();
    running_ = false;
    RetainedList kids(children_);
    for (Node* child : kids.list) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Drops the timers and actions of the whole subtree for good, whereas onExit() only pauses them.
// The tree itself stays intact.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    RetainedList kids(children_);
    for (Node* child : kids.list) child->cleanup();
}

// Drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree.
    if (!visible_) return;
    AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    size_t i = 0;
    // Children are sorted by z, so one index splits them: negative ones are drawn behind this
    // node, the rest over it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

int Node::countNodes() const {
    // Counts the node itself: one with two leaf children gives 3.
    int n = 1;
    for (const Node* child : children_) n += child->countNodes();
    return n;
}

}  // namespace engine
