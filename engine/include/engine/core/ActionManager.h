#pragma once
// Runs actions. A node's actions step in the order they were started; targets
// in the order they first got an action. Actions started during an update
// take their first step on the next one.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // The process's action manager, made on first use; the director runs it.
    static ActionManager& instance();
    // The action manager if one was made (never makes one).
    static ActionManager* instanceIfExists();
    // Drops the action manager and its actions, as a new process starts.
    static void dropInstance();
    ~ActionManager();
    // Retains the action and starts it on `target`.
    void addAction(Action* action, Node* target, bool paused);
    // The remove calls stop what they remove, so a composite caught half way
    // (a call-back stopping its own sequence) runs none of its later steps.
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    // Drops the target's actions without stopping them: the target is going away.
    void dropAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void removeAllActions();
    size_t actionCount() const;

private:
    struct Item {
        Action* action;
        bool fresh = true;  // started during this update: first step next time
        bool removed = false;
    };
    struct Element {
        Node* target;
        std::vector<Item> items;
        bool paused = false;
        bool removed = false;
    };
    Element* element(const Node* target) const;
    void removeItem(Item& item, bool stop);
    void removeTarget(Node* target, bool stop);
    void compact();

    std::vector<Element*> elements_;
    std::vector<Action*> released_;  // scratch of compact()
    std::unordered_map<const Node*, Element*> byTarget_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
