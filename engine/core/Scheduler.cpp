// Entries are only marked dead while update() runs and erased afterwards; entries added meanwhile
// wait in pending_ until the frame's callbacks are done.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Repeated subtraction of frame times leaves rounding error; a timer with no more than this many
// seconds left counts as due instead of waiting another frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Serves both per-frame updates, ordered by priority, and keyed timers; isUpdate tells which
// fields matter.
struct Scheduler::Entry {
    Ref* target;  // not owned
    bool isUpdate;
    int priority;
    std::string key;
    Callback fn;
    double interval;
    unsigned repeat;
    double remaining;  // seconds until the next call
    double sinceLast;  // seconds since the previous call
    unsigned calls;
    bool dead;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// liveEntries_ counts the entries of a target that are not dead, pending ones included.
// upper_bound keeps updates_ sorted with equal priorities in order of scheduling: a new 0 among 0,
// 0, 5 goes third.
void Scheduler::add(std::unique_ptr<Entry> entry) {
    ++liveEntries_[entry->target];
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else if (entry->isUpdate) {
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                   [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
        updates_.insert(at, std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

// Accepts null, so callers can pass a find result straight in. The dead check keeps the live count
// from dropping twice. Outside update() the entry is freed before this returns.
void Scheduler::kill(Entry* entry) {
    if (!entry || entry->dead) return;
    entry->dead = true;
    hasDead_ = true;
    auto it = liveEntries_.find(entry->target);
    if (it != liveEntries_.end() && --it->second == 0) liveEntries_.erase(it);
    if (!updating_) compact();
}

Scheduler::Entry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
    // Pending entries are searched too, so a callback can replace or cancel what was scheduled
    // earlier in the same frame.
    for (const auto* list : {&timers_, &pending_}) {
        for (const auto& e : *list) {
            if (!e->dead && !e->isUpdate && e->target == target && e->key == key) return e.get();
        }
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findUpdate(const Ref* target) const {
    for (const auto* list : {&updates_, &pending_}) {
        for (const auto& e : *list) {
            if (!e->dead && e->isUpdate && e->target == target) return e.get();
        }
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback fn, bool paused) {
    if (!target || !fn) {
        log("Assert failed: %s", "scheduleUpdate needs a target and a callback");
        return;
    }
    kill(findUpdate(target));
    // Pausing is per target: this also halts its other entries, while passing false does not
    // resume a target already paused.
    if (paused) pauseTarget(target);
    add(std::make_unique<Entry>(
        Entry{target, true, priority, {}, std::move(fn), 0, kRepeatForever, 0, 0, 0, false}));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    kill(findUpdate(target));
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target || !fn) {
        log("Assert failed: %s", "schedule needs a target and a callback");
        return;
    }
    kill(findTimer(target, key));
    if (paused) pauseTarget(target);
    const double every = std::max(interval, 0.0f);
    // With interval 2, a delay of 0.5 gives calls at 0.5, 2.5, 4.5 seconds; a delay of 0 gives 2,
    // 4, 6.
    const double first = delay > 0 ? delay : every;
    add(std::make_unique<Entry>(
        Entry{target, false, 0, key, std::move(fn), every, repeat, first, 0, 0, false}));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback fn, float delay, bool paused) {
    schedule(target, key, std::move(fn), 0, 0, delay, paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    kill(findTimer(target, key));
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    // Done before the early return, so a target without entries loses its paused mark too.
    paused_.erase(target);
    if (liveEntries_.find(target) == liveEntries_.end()) return;
    const bool wasUpdating = updating_;
    // Otherwise kill() would erase from the list the loop is walking. Restoring the old value
    // leaves the erasing to update() when a callback got here.
    updating_ = true;  // defer compaction to one pass
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) {
            if (e->target == target) kill(e.get());
        }
    }
    updating_ = wasUpdating;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    const bool wasUpdating = updating_;
    updating_ = true;
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) kill(e.get());
    }
    updating_ = wasUpdating;
    paused_.clear();
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(Ref* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
    if (updating_) {
        log("Assert failed: %s", "Scheduler::update is not re-entrant");
        return;
    }
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    // Must be cleared before compact(), which merges pending_ only when no update is running.
    updating_ = false;
    compact();
}

void Scheduler::runUpdates(float dt) {
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry& e = *updates_[i];
        // Checked per entry, so a callback that kills or pauses a later target takes effect within
        // the same frame.
        if (e.dead || (!paused_.empty() && paused_.count(e.target))) continue;
        e.fn(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry& e = *timers_[i];
        // Skipped before any time is counted, so a paused timer keeps its remaining delay.
        if (e.dead || (!paused_.empty() && paused_.count(e.target))) continue;
        e.sinceLast += dt;
        e.remaining -= dt;
        if (e.remaining > kTimeEpsilon) continue;
        const float elapsed = static_cast<float>(e.sinceLast);
        e.sinceLast = 0;
        ++e.calls;
        // Killed before the call, so the callback may schedule the same key again.
        if (e.repeat != kRepeatForever && e.calls > e.repeat) {
            kill(&e);
        } else {
            // Carries the overshoot to stay on schedule: interval 1 reached 0.2 late leaves 0.8 to
            // wait. A timer fires at most once per update, so after a long frame it catches up
            // over the following ones.
            e.remaining = e.interval > 0 ? e.remaining + e.interval : 0;
        }
        e.fn(elapsed);  // the entry outlives the call: erasing waits for the end of update()
    }
}

void Scheduler::compact() {
    if (hasDead_) {
        auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
        for (auto* list : {&updates_, &timers_, &pending_}) {
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        }
        hasDead_ = false;
    }
    if (updating_ || pending_.empty()) return;
    std::vector<std::unique_ptr<Entry>> incoming;
    // Only live entries remain here, since dead ones were erased above. With updating_ false,
    // add() files each into its proper list; it first runs or counts time in the next update().
    incoming.swap(pending_);
    for (auto& e : incoming) {
        --liveEntries_[e->target];  // add() counts it again
        add(std::move(e));
    }
}

}  // namespace engine
