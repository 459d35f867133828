/*
 * Calls nodes back once per frame or at intervals. An update first serves the per-frame targets,
 * then the timers that have come due. Callbacks may change both lists: while an update runs,
 * removal only flags an entry, and compact erases it when the outermost update ends. Entries added
 * meanwhile are marked fresh and skipped until then. Removed timers go to a spare list and are
 * reused.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Null again after dropInstance, so the next instance() call builds a new scheduler.
Scheduler* g_scheduler = nullptr;

// Sums of float frame times land a hair under round deadlines.
constexpr double kEpsilon = 1e-6;

// A timer with only a function may have no target, so null is skipped here and in releaseTarget.
void retainTarget(Node* n) {
    if (n) n->retain();
}
void releaseTarget(Node* n) {
    if (n) n->release();
}
}  // namespace

Scheduler& Scheduler::instance() {
    if (!g_scheduler) g_scheduler = new Scheduler();
    return *g_scheduler;
}

Scheduler* Scheduler::instanceIfExists() { return g_scheduler; }

// Gone before its destructor runs: what is freed meanwhile finds none.
void Scheduler::dropInstance() { delete std::exchange(g_scheduler, nullptr); }

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
    for (Timer* t : spare_) delete t;
}

// With a selector the key is ignored; without one the key decides, among timers that have no
// selector. Removed timers don't match, so one can be requested again while its old entry still
// awaits compact.
Scheduler::Timer* Scheduler::find(const Node* target, SEL_SCHEDULE sel, const std::string& key) const {
    for (Timer* t : timers_) {
        if (t->removed || t->target != target) continue;
        if (sel ? t->sel == sel : (!t->sel && t->key == key)) return t;
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE sel, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (Timer* t = find(target, sel, key)) {
        // Still pending: keep its deadline.
        t->interval = std::max(0.0f, interval);
        return;
    }
    Timer* t = nullptr;
    if (spare_.empty()) {
        t = new Timer{};
    } else {
        t = spare_.back();
        spare_.pop_back();
    }
    t->target = target;
    t->sel = sel;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = std::max(0.0f, delay);
    // A positive delay replaces the interval for the first firing only: interval 1 with delay 3
    // fires at 3, 4 and 5 seconds.
    t->useDelay = delay > 0;
    t->elapsed = 0;
    t->timesFired = 0;
    t->removed = false;
    // Needed besides the fixed count in update: a timer added by a per-frame target is already
    // listed when the timer pass takes its count.
    t->fresh = frameActive_ || updating_;
    // Recorded per target because resumeTarget does nothing for a target that isn't in this set.
    if (paused && target) paused_.insert(target);
    t->paused = paused || (target && paused_.count(target));
    timers_.push_back(t);
}

void Scheduler::unschedule(Node* target, SEL_SCHEDULE sel, const std::string& key) {
    if (Timer* t = find(target, sel, key)) {
        t->removed = true;
        needsCompact_ = true;
        if (!updating_) compact();
    }
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE sel, const std::string& key) const {
    return find(target, sel, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer* t : timers_) {
        if (t->target == target && !t->removed) {
            t->removed = true;
            needsCompact_ = true;
        }
    }
    for (UpdateEntry& e : updates_) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            needsCompact_ = true;
        }
    }
    // Forgets the pause too, so a later entry for this target starts running unless asked
    // otherwise.
    paused_.erase(target);
    if (!updating_ && needsCompact_) compact();
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (const UpdateEntry& e : updates_) {
        if (e.target == target && !e.removed) return;
    }
    UpdateEntry e{target};
    e.fresh = frameActive_ || updating_;
    if (paused && target) paused_.insert(target);
    e.paused = paused || (target && paused_.count(target));
    updates_.push_back(e);
}

void Scheduler::pauseTarget(Node* target) {
    paused_.insert(target);
    for (Timer* t : timers_) {
        if (t->target == target) t->paused = true;
    }
    for (UpdateEntry& e : updates_) {
        if (e.target == target) e.paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    if (paused_.erase(target) == 0) return;
    for (Timer* t : timers_) {
        if (t->target == target) t->paused = false;
    }
    for (UpdateEntry& e : updates_) {
        if (e.target == target) e.paused = false;
    }
}

void Scheduler::fire(Timer* t, float elapsed) {
    Node* target = t->target;
    // The callback may drop the last other reference to its node, so the node is held during the
    // call.
    retainTarget(target);
    if (t->sel) {
        (target->*(t->sel))(elapsed);
    } else if (t->fn) {
        // Timers are only flagged during an update, never freed, so fn stays valid.
        t->fn(elapsed);
    }
    releaseTarget(target);
}

void Scheduler::update(float dt) {
    // A callback may call update again; only the outermost call clears the fresh marks and
    // compacts, since the outer loops still index the lists.
    bool outer = !updating_;
    updating_ = true;

    // Per-frame updates first; entries added meanwhile wait for the next frame.
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, since a callback that schedules an update can grow the list and move its
        // elements.
        const UpdateEntry e = updates_[i];
        if (e.removed || e.paused || e.fresh || !e.target) continue;
        e.target->retain();
        e.target->update(dt);
        e.target->release();
    }

    n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->paused || t->fresh) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kEpsilon < due) continue;
        float passed = static_cast<float>(t->elapsed);
        // repeat counts the firings after the first: with repeat 2, the third firing finds
        // timesFired at 2 and is the last.
        bool last = t->repeat != kRepeatForever && t->timesFired >= t->repeat;
        // The excess carries over: interval 0.5 with frames of 0.2 fires at 0.6 and keeps 0.1, so
        // the next firing comes two frames later.
        t->elapsed -= due;
        t->useDelay = false;
        // At most one firing per frame, no catch-up.
        if (t->elapsed < 0 || t->elapsed + kEpsilon >= t->interval) t->elapsed = 0;
        ++t->timesFired;
        if (last) {
            // Gone before its callback runs, so the callback may request it anew.
            t->removed = true;
            needsCompact_ = true;
        }
        fire(t, passed);
    }

    if (outer) {
        for (Timer* t : timers_) t->fresh = false;
        for (UpdateEntry& e : updates_) e.fresh = false;
        updating_ = false;
        if (needsCompact_) compact();
    }
}

void Scheduler::compact() {
    needsCompact_ = false;
    const size_t firstSpare = spare_.size();
    auto end = std::remove_if(timers_.begin(), timers_.end(), [this](Timer* t) {
        if (!t->removed) return false;
        spare_.push_back(t);
        return true;
    });
    timers_.erase(end, timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    // Dropping a call-back may release what it captured, which may come back
    // here: only once the lists are consistent again.
    for (size_t i = firstSpare; i < spare_.size(); ++i) {
        std::function<void(float)> dropped;
        dropped.swap(spare_[i]->fn);
    }
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->removed = true;
    for (UpdateEntry& e : updates_) e.removed = true;
    paused_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const Timer* t : timers_) n += t->removed ? 0 : 1;
    return n;
}

}  // namespace engine
