#pragma once
// Runs actions. A node's actions step in the order they were started; targets
// in the order they first got an action.
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void removeAllActions();
    size_t actionCount() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool fresh = true;  // started during this tick: first step next tick
        bool removed = false;
    };
    void compact();
    std::vector<Entry> entries_;
    std::vector<const Node*> paused_;
    bool updating_ = false;
};

}  // namespace engine
