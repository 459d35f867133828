#pragma once
// Timers per target. Actions are stepped before timers within one frame; both
// start counting on the tick after they were requested (a delay of 0 fires on
// the next tick).
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Scheduler {
public:
    // The process's scheduler, made on first use; the director runs it.
    static Scheduler& instance();
    // The scheduler if one was made (never makes one).
    static Scheduler* instanceIfExists();
    // Drops the scheduler and its timers, as a new process starts.
    static void dropInstance();
    ~Scheduler();

    // Timer identified by (target, sel) or, when sel is null, (target, key).
    // `repeat` counts the firings after the first; kRepeatForever never stops.
    // Without a delay the first firing comes after `interval`.
    void schedule(Node* target, SEL_SCHEDULE sel, const std::string& key, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, SEL_SCHEDULE sel, const std::string& key);
    bool isScheduled(const Node* target, SEL_SCHEDULE sel, const std::string& key) const;
    void unscheduleAllForTarget(Node* target);

    void scheduleUpdate(Node* target, bool paused);

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // While a frame runs, new timers wait for the next frame's update.
    void setFrameActive(bool active) { frameActive_ = active; }
    void update(float dt);
    void unscheduleAll();
    size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        SEL_SCHEDULE sel;
        std::string key;
        std::function<void(float)> fn;
        float interval;
        unsigned repeat;
        float delay;
        bool useDelay;
        double elapsed = 0;
        unsigned timesFired = 0;
        bool fresh = true;  // requested during this frame
        bool removed = false;
        bool paused = false;
    };
    struct UpdateEntry {
        Node* target;
        bool fresh = true;
        bool removed = false;
        bool paused = false;
    };
    Timer* find(const Node* target, SEL_SCHEDULE sel, const std::string& key) const;
    void fire(Timer* t, float elapsed);
    void compact();

    std::vector<Timer*> timers_;
    std::vector<Timer*> spare_;  // removed timers kept for reuse: re-arming allocates nothing
    std::vector<UpdateEntry> updates_;
    std::unordered_set<const Node*> paused_;
    bool updating_ = false;
    bool frameActive_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
