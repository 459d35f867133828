#pragma once
// Post by name with an optional object; observers by owner and name.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter& instance();
    void addObserver(const void* owner, const std::string& name, std::function<void(Ref*)> fn);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Sees every post (trace).
    void setPostObserver(std::function<void(const std::string&)> o) { postObserver_ = std::move(o); }
    void reset();

private:
    struct Observer { const void* owner; std::string name; std::function<void(Ref*)> fn; };
    std::vector<Observer> observers_;
    std::function<void(const std::string&)> postObserver_;
};

}  // namespace engine
