/*
 * Keeps one list of observers and calls those registered under a posted name, in the order they
 * were added. Owner and name together identify a registration, while a numeric id tracks it during
 * delivery.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, std::function<void(Ref*)> fn) {
    for (const Observer& o : observers_) {
        // A repeated owner and name keeps the first callback and drops the new one.
        if (o.owner == owner && o.name == name) return;
    }
    observers_.push_back({owner, name, std::move(fn), nextId_++});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (postObserver_) postObserver_(name);
    std::vector<unsigned> ids;
    for (const Observer& o : observers_) {
        if (o.name == name) ids.push_back(o.id);
    }
    // Observers may add or remove observers while they run.
    for (unsigned id : ids) {
        // Looked up again by id because an earlier callback may have erased this observer or moved
        // the vector's storage. One added during the post waits for the next, as ids is already
        // filled.
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        // The copy keeps the callable alive if it removes its own observer.
        std::function<void(Ref*)> fn = it->fn;
        fn(object);
    }
}

void NotificationCenter::reset() { observers_.clear(); }

}  // namespace engine
