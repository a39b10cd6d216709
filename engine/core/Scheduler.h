// Scheduler: per-frame updates and keyed timers for any Ref target, driven by Director frames.
//
// Targets are not retained: a target unschedules itself before it dies (Node does so in cleanup()
// and in its destructor). Any callback may schedule or unschedule anything, itself included: an
// entry removed during a frame is skipped from then on, an entry added during a frame first runs
// in the next frame. Pause is per target and covers its update and all its timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
  public:
    using Callback = std::function<void(float elapsed)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Runs before every other update (the action manager uses it).
    static constexpr int kPrioritySystem = -2147483647 - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every frame with the frame's dt; lower priorities first, equal ones in order of scheduling.
    // Scheduling again replaces the target's update. paused = true pauses the target.
    void scheduleUpdate(Ref* target, int priority, Callback fn, bool paused = false);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // A keyed timer: the first call after `delay` seconds (after `interval` when delay is 0), then
    // every `interval` seconds (0: every frame), repeat + 1 calls in all; at most one call per
    // frame. The callback gets the time elapsed since its previous call (or since scheduling).
    // Scheduling an existing key of the target replaces that timer.
    void schedule(Ref* target, const std::string& key, Callback fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void scheduleOnce(Ref* target, const std::string& key, Callback fn, float delay, bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;

    // Removes the target's update and timers and forgets its pause state.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every entry by dt seconds (not re-entrant: a nested call is refused and logged).
    void update(float dt);

  private:
    struct Entry;
    void add(std::unique_ptr<Entry> entry);
    Entry* findTimer(const Ref* target, const std::string& key) const;
    Entry* findUpdate(const Ref* target) const;
    void kill(Entry* entry);
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> updates_;  // sorted by priority, then arrival
    std::vector<std::unique_ptr<Entry>> timers_;   // in arrival order
    std::vector<std::unique_ptr<Entry>> pending_;  // added during update(), merged after it
    std::unordered_map<const Ref*, int> liveEntries_;
    std::unordered_set<const Ref*> paused_;
    bool updating_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
