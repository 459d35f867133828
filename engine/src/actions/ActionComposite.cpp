// Sequence, Spawn, Repeat and RepeatForever. A composite retains its children
// and stops as soon as a child's call-back stops or restarts it (runId_ moves).
#include <algorithm>
#include <cmath>

#include "core/ActionTime.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Keeps the order and drops nulls, so the composites' loops call their children without a null
// check. An action listed twice is retained twice, and releaseAll releases it twice.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions, const char* owner) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("%s: null action skipped", owner);
            continue;
        }
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

// Takes no reference to the copies. The create call that receives them does the retaining through
// retainAll, so the result has to be handed on at once.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions) copies.push_back(a->clone());
    return copies;
}
}  // namespace

// Sequence -------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->actions_ = retainAll(actions, "Sequence");
    float total = 0;
    for (FiniteTimeAction* a : s->actions_) {
        total += a->getDuration();
        // ends_[k] is the time at which child k is over, counted from the start of the sequence:
        // lengths 1, 0 and 2 give 1, 1 and 3.
        s->ends_.push_back(total);
    }
    s->initWithDuration(total);
    s->autorelease();
    return s;
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no child has started. The first update starts child 0, so its start values are
    // read then and not here.
    current_ = -1;
    lastDone_ = false;
}

void Sequence::stop() {
    // Only the current child needs a stop: update has already stopped the earlier ones, and the
    // later ones never started.
    if (target_ && current_ >= 0 && current_ < static_cast<int>(actions_.size())) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_ || actions_.empty()) return;
    // A child's call-back may stop or restart this sequence. After that current_ belongs to
    // another run, so every child call in the loop is followed by a check against this copy.
    const unsigned run = runId_;
    const double time = static_cast<double>(t) * duration_;
    const int last = static_cast<int>(actions_.size()) - 1;
    // At t >= 1 every child counts as ended, whatever rounding did to the sums, so the last update
    // leaves none unstarted.
    auto ended = [&](int k) { return t >= 1.0f || timeReached(time, ends_[k]); };

    // Finish every action whose end has passed; start the next one at once so
    // it takes its start values where the previous one left the node.
    while (current_ < last) {
        // With ends 1, 1, 3 and a time of 1.5, one update finishes child 0, starts and finishes
        // child 1, and starts child 2, which then gets (1.5 - 1) / 2 = 0.25.
        if (current_ >= 0) {
            if (!ended(current_)) break;
            FiniteTimeAction* done = actions_[current_];
            // A frame can jump past the child's end, so it is brought to its final state before it
            // is stopped.
            done->update(1);
            if (run != runId_) return;
            done->stop();
            if (run != runId_) return;
        }
        // Moved on before the start, so that a stop() called from inside it reaches the child
        // being started.
        ++current_;
        actions_[current_]->startWithTarget(target_);
        if (run != runId_) return;
    }

    // current_ is at least 0 here: the list is not empty, and the loop can't break before child 0
    // has started.
    FiniteTimeAction* a = actions_[current_];
    const double d = a->getDuration();
    if (d <= 0) {
        // Only the last action gets here with no length: it runs once.
        if (lastDone_) return;
        // Set before the call: if the call restarts the sequence, startWithTarget clears the flag,
        // and setting it afterwards would make the new run skip its last action.
        lastDone_ = true;
        a->update(1);
        return;
    }
    const double start = current_ > 0 ? ends_[current_ - 1] : 0.0;
    double local = (time - start) / d;
    // Gives the last child an exact 1 where the division might round. An eased t above 1 is let
    // through: with ends 1 and 3, t = 1.1 gives a time of 3.3 and a local time of 1.15.
    if (current_ == last && t == 1.0f) local = 1;
    // Eased time may run before the start only while the first action runs.
    if (current_ > 0) local = std::max(0.0, local);
    a->update(static_cast<float>(local));
}

FiniteTimeAction* Sequence::clone() const { return create(cloneAll(actions_)); }

// Spawn ----------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->actions_ = retainAll(actions, "Spawn");
    float longest = 0;
    // The spawn lasts as long as its longest child; an empty list gives 0.
    for (FiniteTimeAction* a : s->actions_) longest = std::max(longest, a->getDuration());
    s->finished_.assign(s->actions_.size(), false);
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = runId_;
    // Cleared at each start, or the shorter children would stay finished in the next round of a
    // Repeat.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) {
        a->startWithTarget(target);
        if (run != runId_) return;
    }
}

void Spawn::stop() {
    // update never stops a child that has reached its end, so the finished ones get their stop
    // here together with the rest.
    if (target_)
        for (FiniteTimeAction* a : actions_) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = runId_;
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        // A child as long as the spawn takes t unchanged, with any overshoot from easing. In a
        // spawn of 2, a child of 0.5 gets 0.4 / 0.5 = 0.8 at t = 0.2, and at t = 0.3 it is past
        // its end and gets 1.
        double local = t;
        if (d < duration_) {
            // Shorter ones stop at their own end and stay there.
            local = d > 0 ? time / d : 1.0;
            if (t >= 1.0f || timeReached(time, d)) {
                local = 1;
                // Marked before the update below, so that a restart from its call-back finds its
                // freshly cleared flags untouched.
                finished_[i] = true;
            }
        }
        a->update(static_cast<float>(local));
        if (run != runId_) return;
    }
}

FiniteTimeAction* Spawn::clone() const { return create(cloneAll(actions_)); }

// Repeat ---------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    if (!action) log("Repeat: null action, nothing to repeat");
    r->inner_ = action;
    if (action) action->retain();
    r->times_ = times;
    r->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    // The first round starts at once, unlike a Sequence's first child. With times_ at 0 the action
    // never starts, and stop() tests the same condition.
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (target_ && inner_ && times_ > 0) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || !inner_ || times_ == 0) return;
    const unsigned run = runId_;
    // Progress counted in rounds: t = 0.5 of 3 rounds is 1.5, so the loop closes round 0 and the
    // second round gets 0.5. From t = 1 on it is exactly times_, which cuts off any overshoot.
    const double rounds = t >= 1.0f ? times_ : static_cast<double>(t) * times_;
    // Each finished round ends at 1; the next starts afresh from there.
    while (total_ + 1 < times_ && timeReached(rounds, total_ + 1)) {
        inner_->update(1);
        if (run != runId_) return;
        inner_->stop();
        if (run != runId_) return;
        ++total_;
        inner_->startWithTarget(target_);
        if (run != runId_) return;
    }
    double local = rounds - total_;
    // The last round is never closed in the loop; it is brought to 1 here and stays started until
    // stop(). A round without length has no middle, so it gets 1 as well.
    if (total_ + 1 == times_ && (t == 1.0f || inner_->getDuration() <= 0)) local = 1;
    // Eased time below 0 reaches the action only in the first round; later ones hold at their
    // start.
    if (total_ > 0) local = std::max(0.0, local);
    inner_->update(static_cast<float>(local));
}

FiniteTimeAction* Repeat::clone() const { return create(inner_ ? inner_->clone() : nullptr, times_); }

// RepeatForever --------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever();
    if (!action) log("RepeatForever: null action, nothing to repeat");
    r->inner_ = action;
    if (action) action->retain();
    r->initWithDuration(action ? action->getDuration() : 0);
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_ && inner_) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_ || !inner_) return;
    const unsigned run = runId_;
    // The child runs on its own clock, fed with dt directly, rather than on a share of this
    // action's duration.
    inner_->step(dt);
    if (run != runId_) return;
    // Carry the time past a round's end into the next round; a round without
    // length runs once a tick.
    for (int rounds = 0; inner_->isDone() && rounds < 1000; ++rounds) {
        // Time beyond the round's end, read before the stop and restart: a child of length 1 at
        // 1.25 passes 0.25 on. A child that is no ActionInterval leaves 0. The loop's cap limits
        // one call to 1000 restarts.
        double leftover = 0;
        if (auto* interval = dynamic_cast<ActionInterval*>(inner_))
            leftover = static_cast<double>(interval->getElapsed()) - interval->getDuration();
        inner_->stop();
        if (run != runId_) return;
        inner_->startWithTarget(target_);
        if (run != runId_) return;
        if (inner_->getDuration() <= 0 || leftover <= 0) return;
        inner_->step(static_cast<float>(leftover));
        if (run != runId_) return;
    }
}

FiniteTimeAction* RepeatForever::clone() const {
    auto* r = create(inner_ ? inner_->clone() : nullptr);
    return r;
}

}  // namespace engine
