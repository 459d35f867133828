#pragma once
// Hands touches to layers. Targeted handlers go first (lower priority value
// first; among equal priorities the one registered later first); a touch that
// a swallowing targeted handler claims at began never reaches anyone else.
// Standard handlers follow, later-registered first. A handler added during a
// dispatch hears from the next event on; one removed during it hears nothing
// more; each layer is kept alive through its own callbacks. An event sent from
// inside a handler is handed on at once; a touch it ends reaches no one more
// of the events still being handed on, and stays alive until the outermost
// of them is done. A down for a finger already down cancels its old touch,
// within the same event, after the new one is down.
#include <map>
#include <vector>

#include "engine/core/Touch.h"

namespace engine {

class Layer;

class TouchDispatcher {
public:
    // The process's touch dispatcher, made on first use; the view feeds it.
    static TouchDispatcher& instance();
    // The touch dispatcher if one was made (never makes one).
    static TouchDispatcher* instanceIfExists();
    // Drops the touch dispatcher, its handlers and the fingers down, as a new process starts.
    static void dropInstance();

    void addStandardDelegate(Layer* layer, int priority);
    void addTargetedDelegate(Layer* layer, int priority, bool swallows);
    void removeDelegate(Layer* layer);
    void removeAllDelegates();
    bool isRegistered(const Layer* layer) const;

    // Device input in design-space points (and view pixels), by finger id.
    void dispatch(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points,
                  const std::vector<Vec2>& viewPoints);

    ~TouchDispatcher();

private:
    struct Handler {
        Layer* layer;
        int priority;
        bool targeted;
        bool swallows;
        unsigned order;  // registration order
        std::vector<Touch*> claimed;
        bool removed = false;
    };
    // What one dispatch works with; kept between events so a finger moving
    // every frame allocates nothing.
    struct Scratch {
        TouchSet set, rest;
        TouchSet restarted;  // fingers of a down event that were down already
        std::vector<Handler*> targeted, standard;
        std::vector<Layer*> alive;
    };
    void add(Layer* layer, int priority, bool targeted, bool swallows);
    void dispatchWith(Scratch& s, TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points,
                      const std::vector<Vec2>& viewPoints);
    // The touches of the event, made or updated; an ending one leaves touches_,
    // and one down again is replaced by a new touch, the old one to be cancelled.
    void collect(Scratch& s, TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points,
                 const std::vector<Vec2>& viewPoints);
    // Whether `t` is still the finger down for its id (or is being ended by this event).
    bool isCurrent(TouchPhase phase, const Touch* t) const;
    void offerTargeted(const std::vector<Handler*>& targeted, TouchPhase phase, Touch* t);
    void offerStandard(Scratch& s, TouchPhase phase, const TouchSet& set);
    // An ended touch: out of every claim, and its reference as a finger down let go.
    void forget(Touch* t);
    void applyPending();
    void ordered(bool targeted, std::vector<Handler*>& out) const;

    std::vector<Handler*> handlers_;
    std::vector<Handler*> pendingAdds_;  // registered during a dispatch
    std::map<int, Touch*> touches_;      // fingers down, by id
    std::vector<const Touch*> swallowed_;  // claimed by a swallowing handler at began
    std::vector<Touch*> held_;  // the touches of the events being handed on, retained until the outermost ends
    int dispatching_ = 0;
    unsigned nextOrder_ = 0;
    Scratch scratch_;  // the outermost dispatch's
};

// Hands the return key to the layers that switched it on.
class KeypadDispatcher {
public:
    // The process's key dispatcher, made on first use; the view feeds it.
    static KeypadDispatcher& instance();
    // The key dispatcher if one was made (never makes one).
    static KeypadDispatcher* instanceIfExists();
    // Drops the key dispatcher and its handlers, as a new process starts.
    static void dropInstance();

    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    void dispatchBack();
    bool isRegistered(const Layer* layer) const;
    void removeAllDelegates() { delegates_.clear(); }

private:
    std::vector<Layer*> delegates_;
};

}  // namespace engine
