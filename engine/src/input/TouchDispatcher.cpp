#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/input/Layer.h"

namespace engine {

namespace {
TouchDispatcher* g_touchDispatcher = nullptr;
KeypadDispatcher* g_keypadDispatcher = nullptr;

// Removes every element equal to value and does nothing if there is none.
template <class V, class T>
void eraseValue(V& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}
template <class V, class T>
bool containsValue(const V& v, const T& value) {
    return std::find(v.begin(), v.end(), value) != v.end();
}
}  // namespace

TouchDispatcher& TouchDispatcher::instance() {
    if (!g_touchDispatcher) g_touchDispatcher = new TouchDispatcher();
    return *g_touchDispatcher;
}

TouchDispatcher* TouchDispatcher::instanceIfExists() { return g_touchDispatcher; }

// Gone before its destructor runs: what is freed meanwhile finds none.
void TouchDispatcher::dropInstance() { delete std::exchange(g_touchDispatcher, nullptr); }

// Fingers still down at this point have a Touch in the map whose reference must be dropped here.
TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    for (auto& entry : touches_) entry.second->release();
}

void TouchDispatcher::addStandardDelegate(Layer* layer, int priority) { add(layer, priority, false, false); }

void TouchDispatcher::addTargetedDelegate(Layer* layer, int priority, bool swallows) {
    add(layer, priority, true, swallows);
}

// A layer has at most one live handler, so registering it again does not change its priority; it
// has to be removed first.
void TouchDispatcher::add(Layer* layer, int priority, bool targeted, bool swallows) {
    if (!layer || isRegistered(layer)) return;
    auto* h = new Handler{layer, priority, targeted, swallows, nextOrder_++, {}};
    // handlers_ is being walked during a dispatch, and growing it could invalidate that loop's
    // iterators. A layer added now gets its first event after the outermost dispatch has finished.
    if (dispatching_ > 0) {
        pendingAdds_.push_back(h);
    } else {
        handlers_.push_back(h);
    }
}

// During a dispatch the handler is only marked, since the running loops still hold pointers to it.
// The layer can be added again at once, because isRegistered ignores marked handlers.
void TouchDispatcher::removeDelegate(Layer* layer) {
    for (Handler* h : handlers_) {
        if (h->layer == layer && !h->removed) {
            h->removed = true;
            h->claimed.clear();
        }
    }
    // Waiting handlers can be deleted right away: the dispatch lists are built from handlers_
    // alone.
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                      [layer](Handler* h) {
                                          if (h->layer != layer) return false;
                                          delete h;
                                          return true;
                                      }),
                       pendingAdds_.end());
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* h : handlers_) {
        h->removed = true;
        h->claimed.clear();
    }
    for (Handler* h : pendingAdds_) delete h;
    pendingAdds_.clear();
    if (dispatching_ == 0) applyPending();
}

bool TouchDispatcher::isRegistered(const Layer* layer) const {
    for (const Handler* h : handlers_) {
        if (h->layer == layer && !h->removed) return true;
    }
    for (const Handler* h : pendingAdds_) {
        if (h->layer == layer) return true;
    }
    return false;
}

// Must run only when no dispatch is active, as it deletes handlers that the targeted and standard
// lists may point to.
void TouchDispatcher::applyPending() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](Handler* h) {
                                       if (!h->removed) return false;
                                       delete h;
                                       return true;
                                   }),
                    handlers_.end());
    handlers_.insert(handlers_.end(), pendingAdds_.begin(), pendingAdds_.end());
    pendingAdds_.clear();
}

// With priorities -1, 0 and 0 registered in that order, the result is the -1 handler, then the
// third, then the second.
void TouchDispatcher::ordered(bool targeted, std::vector<Handler*>& out) const {
    out.clear();
    for (Handler* h : handlers_) {
        if (h->targeted == targeted && !h->removed) out.push_back(h);
    }
    // Lower priority first; among equals the later registration first.
    std::sort(out.begin(), out.end(), [](const Handler* a, const Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points,
                               const std::vector<Vec2>& viewPoints) {
    if (dispatching_ == 0) {
        dispatchWith(scratch_, phase, ids, points, viewPoints);
    } else {
        // An event sent from inside a handler.
        Scratch nested;
        dispatchWith(nested, phase, ids, points, viewPoints);
    }
}

void TouchDispatcher::dispatchWith(Scratch& s, TouchPhase phase, const std::vector<int>& ids,
                                   const std::vector<Vec2>& points, const std::vector<Vec2>& viewPoints) {
    collect(s, phase, ids, points, viewPoints);
    if (s.set.empty()) return;
    ++dispatching_;
    for (const TouchSet* touches : {&s.set, &s.restarted}) {
        for (Touch* t : *touches) {
            t->retain();
            held_.push_back(t);
        }
    }
    ordered(true, s.targeted);
    ordered(false, s.standard);
    // Handlers stay alive through their own callbacks.
    s.alive.clear();
    for (Handler* h : s.targeted) s.alive.push_back(h->layer);
    for (Handler* h : s.standard) s.alive.push_back(h->layer);
    for (Layer* l : s.alive) l->retain();

    // The fingers down again are cancelled before the event: their new touches
    // are already down, so what a handler of the cancel sends meets them.
    if (!s.restarted.empty()) {
        for (Touch* t : s.restarted) offerTargeted(s.targeted, TouchPhase::Cancelled, t);
        offerStandard(s, TouchPhase::Cancelled, s.restarted);
        for (Touch* t : s.restarted) forget(t);
    }
    for (Touch* t : s.set) offerTargeted(s.targeted, phase, t);
    offerStandard(s, phase, s.set);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (Touch* t : s.set) forget(t);
    }

    for (Layer* l : s.alive) l->release();
    s.alive.clear();
    if (--dispatching_ > 0) return;
    applyPending();
    // Nothing a handler sent frees a touch of an event still being handed on.
    for (Touch* t : held_) t->release();
    held_.clear();
}

void TouchDispatcher::collect(Scratch& s, TouchPhase phase, const std::vector<int>& ids,
                              const std::vector<Vec2>& points, const std::vector<Vec2>& viewPoints) {
    TouchSet& set = s.set;
    set.clear();
    s.restarted.clear();
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        Vec2 view = i < viewPoints.size() ? viewPoints[i] : Vec2();
        auto it = touches_.find(ids[i]);
        Touch* t = nullptr;
        if (phase == TouchPhase::Began) {
            if (it != touches_.end() && containsValue(set, it->second)) continue;  // given twice
            // A finger that never came up: cancelled where it was, and a new one starts.
            if (it != touches_.end()) {
                it->second->setTouchInfo(it->second->getLocation(), it->second->getLocationInView(), false);
                s.restarted.push_back(it->second);
            }
            t = new Touch(ids[i]);
            touches_[ids[i]] = t;
            t->setTouchInfo(points[i], view, true);
        } else {
            if (it == touches_.end()) continue;  // unknown finger
            t = it->second;
            t->setTouchInfo(points[i], view, false);
            // Ending from now on: a down for its id sent meanwhile is a new finger.
            if (ending) touches_.erase(it);
        }
        if (!containsValue(set, t)) set.push_back(t);
    }
}

bool TouchDispatcher::isCurrent(TouchPhase phase, const Touch* t) const {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) return true;  // this event ends it
    auto it = touches_.find(t->getID());
    return it != touches_.end() && it->second == t;
}

void TouchDispatcher::offerTargeted(const std::vector<Handler*>& targeted, TouchPhase phase, Touch* t) {
    for (Handler* h : targeted) {
        // Ended by an event sent from a handler: no one else hears of it.
        if (!isCurrent(phase, t)) return;
        if (h->removed) continue;
        if (phase == TouchPhase::Began) {
            const bool claimed = h->layer->ccTouchBegan(t);
            if (!claimed || !isCurrent(phase, t)) continue;
            if (!h->removed) h->claimed.push_back(t);
            if (h->swallows) {
                swallowed_.push_back(t);
                return;
            }
            continue;
        }
        if (!containsValue(h->claimed, t)) continue;
        if (phase == TouchPhase::Moved) {
            h->layer->ccTouchMoved(t);
        } else {
            eraseValue(h->claimed, t);
            if (phase == TouchPhase::Ended) {
                h->layer->ccTouchEnded(t);
            } else {
                h->layer->ccTouchCancelled(t);
            }
        }
        if (h->swallows) return;
    }
}

void TouchDispatcher::offerStandard(Scratch& s, TouchPhase phase, const TouchSet& set) {
    for (Handler* h : s.standard) {
        if (h->removed) continue;
        // A touch swallowed at began, or ended meanwhile, is left out.
        s.rest.clear();
        for (Touch* t : set) {
            if (isCurrent(phase, t) && !containsValue(swallowed_, t)) s.rest.push_back(t);
        }
        if (s.rest.empty()) return;
        switch (phase) {
            case TouchPhase::Began: h->layer->ccTouchesBegan(s.rest); break;
            case TouchPhase::Moved: h->layer->ccTouchesMoved(s.rest); break;
            case TouchPhase::Ended: h->layer->ccTouchesEnded(s.rest); break;
            case TouchPhase::Cancelled: h->layer->ccTouchesCancelled(s.rest); break;
        }
    }
}

void TouchDispatcher::forget(Touch* t) {
    eraseValue(swallowed_, t);
    for (Handler* h : handlers_) eraseValue(h->claimed, t);
    t->release();  // the reference it had while down
}

// Return key ------------------------------------------------------------------

KeypadDispatcher& KeypadDispatcher::instance() {
    if (!g_keypadDispatcher) g_keypadDispatcher = new KeypadDispatcher();
    return *g_keypadDispatcher;
}

KeypadDispatcher* KeypadDispatcher::instanceIfExists() { return g_keypadDispatcher; }

// Gone before its destructor runs: what is freed meanwhile finds none.
void KeypadDispatcher::dropInstance() { delete std::exchange(g_keypadDispatcher, nullptr); }

void KeypadDispatcher::addDelegate(Layer* layer) {
    if (layer && !isRegistered(layer)) delegates_.push_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer) { eraseValue(delegates_, layer); }

bool KeypadDispatcher::isRegistered(const Layer* layer) const { return containsValue(delegates_, layer); }

void KeypadDispatcher::dispatchBack() {
    // Callbacks may change delegates_, so the loop runs over a copy. Layers added meanwhile wait
    // for the next key press, and the retained references keep the pointers valid for the later
    // checks.
    std::vector<Layer*> snapshot = delegates_;
    for (Layer* l : snapshot) l->retain();
    for (Layer* l : snapshot) {
        // Layers switched off by an earlier callback get nothing.
        if (isRegistered(l)) l->keyBackClicked();
    }
    for (Layer* l : snapshot) l->release();
}

}  // namespace engine
