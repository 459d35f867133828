#include "engine/core/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
ActionManager* g_actionManager = nullptr;
}

ActionManager& ActionManager::instance() {
    if (!g_actionManager) g_actionManager = new ActionManager();
    return *g_actionManager;
}

ActionManager* ActionManager::instanceIfExists() { return g_actionManager; }

// Gone before its destructor runs: what is freed meanwhile finds none.
void ActionManager::dropInstance() { delete std::exchange(g_actionManager, nullptr); }

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::element(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("addAction: null action or target ignored");
        return;
    }
    Element* el = element(target);
    if (!el) {
        el = new Element{target, {}, paused};
        elements_.push_back(el);
        byTarget_[target] = el;
    }
    for (const Item& item : el->items) {
        if (item.action == action && !item.removed) {
            log("addAction: action already running on this node, ignored");
            return;
        }
    }
    action->retain();
    el->items.push_back(Item{action, updating_});
    action->startWithTarget(target);
}

// The action is released by compact(), once the lists are consistent again:
// freeing it may free what it holds, which may call back in here.
void ActionManager::removeItem(Item& item, bool stop) {
    if (item.removed) return;
    item.removed = true;
    needsCompact_ = true;
    if (stop) item.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* el : elements_) {
        if (el->removed) continue;
        for (Item& item : el->items) {
            if (item.action == action && !item.removed) {
                removeItem(item, true);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) { removeTarget(target, true); }

void ActionManager::dropAllActionsFromTarget(Node* target) { removeTarget(target, false); }

void ActionManager::removeTarget(Node* target, bool stop) {
    Element* el = element(target);
    if (!el) return;
    el->removed = true;
    for (Item& item : el->items) removeItem(item, stop);
    byTarget_.erase(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* el = element(target);
    if (!el) return;
    for (Item& item : el->items) {
        if (!item.removed && item.action->getTag() == tag) {
            removeItem(item, true);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* el = element(target);
    if (!el) return nullptr;
    for (const Item& item : el->items) {
        if (!item.removed && item.action->getTag() == tag) return item.action;
    }
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* el = element(target);
    if (!el) return 0;
    int n = 0;
    for (const Item& item : el->items) n += item.removed ? 0 : 1;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* el = element(target)) el->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* el = element(target)) el->paused = false;
}

void ActionManager::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    size_t n = elements_.size();
    for (size_t i = 0; i < n; ++i) {
        Element* el = elements_[i];
        if (el->removed || el->paused) continue;
        Node* target = el->target;
        // A callback may release the node or drop its actions: keep both alive.
        target->retain();
        for (size_t j = 0; j < el->items.size() && !el->removed; ++j) {
            if (el->items[j].removed || el->items[j].fresh) continue;
            Action* action = el->items[j].action;
            action->retain();
            action->step(dt);
            if (!el->items[j].removed && action->isDone()) {
                action->stop();
                // stop() may have dropped it already.
                if (!el->items[j].removed) removeItem(el->items[j], false);
            }
            action->release();
        }
        target->release();
    }
    if (outer) {
        updating_ = false;
        for (Element* el : elements_) {
            for (Item& item : el->items) item.fresh = false;
        }
        if (needsCompact_) compact();
    }
}

void ActionManager::compact() {
    needsCompact_ = false;
    std::vector<Action*> released;
    released.swap(released_);
    auto end = std::remove_if(elements_.begin(), elements_.end(), [this, &released](Element* el) {
        el->items.erase(std::remove_if(el->items.begin(), el->items.end(),
                                       [&released](const Item& it) {
                                           if (it.removed) released.push_back(it.action);
                                           return it.removed;
                                       }),
                        el->items.end());
        if (!el->removed && !el->items.empty()) return false;
        auto it = byTarget_.find(el->target);
        if (it != byTarget_.end() && it->second == el) byTarget_.erase(it);
        delete el;
        return true;
    });
    elements_.erase(end, elements_.end());
    for (Action* action : released) action->release();
    released.clear();
    if (released_.empty()) released.swap(released_);  // keeps its room for next time
}

void ActionManager::removeAllActions() {
    for (Element* el : elements_) {
        for (Item& item : el->items) removeItem(item, false);
        el->removed = true;
    }
    byTarget_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

size_t ActionManager::actionCount() const {
    size_t n = 0;
    for (const Element* el : elements_) {
        for (const Item& item : el->items) n += item.removed ? 0 : 1;
    }
    return n;
}

}  // namespace engine
