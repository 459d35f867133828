#pragma once
// Post by name with an optional object; observers by owner and name.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Adding the same owner and name twice keeps the first. An observer removed
// during a post is not called afterwards; one added during a post waits for the next.
class NotificationCenter {
public:
    static NotificationCenter& instance();
    void addObserver(const void* owner, const std::string& name, std::function<void(Ref*)> fn);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Sees every post (trace).
    void setPostObserver(std::function<void(const std::string&)> o) { postObserver_ = std::move(o); }
    void reset();  // drops the observers; the post observer stays

private:
    struct Observer { const void* owner; std::string name; std::function<void(Ref*)> fn; unsigned id = 0; };
    std::vector<Observer> observers_;
    unsigned nextId_ = 1;
    std::function<void(const std::string&)> postObserver_;
};

}  // namespace engine
