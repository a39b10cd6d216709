// Sections: Sequence, Spawn, Repeat, RepeatForever.
//
// Composites drive their parts through update(t) from exact elapsed seconds. After each part they
// check that they still have a target: a part may have stopped them (stopAllActions, RemoveSelf).
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Slack in seconds for time comparisons, so that rounding in t * duration cannot leave a part a
// hair short of its end.
constexpr double kEps = ActionInterval::kTimeEpsilon;

// An empty list is refused as well as a null entry, so the init() methods can read every pointer
// without further checks.
bool allPresent(const std::vector<FiniteTimeAction*>& actions, const char* what) {
    const bool ok = !actions.empty() && std::find(actions.begin(), actions.end(), nullptr) == actions.end();
    if (!ok) log("Assert failed: %s needs a list of actions without null entries", what);
    return ok;
}

// Turns seconds since a part began into its progress. The exact 1 is the signal on which the
// callers stop the part. A zero duration returns 1 at the first test, before the division, and a
// start time that is early by up to kEps is clamped to 0. Example: 0.5 s into a 2 s part gives
// 0.25.
float localProgress(double seconds, double duration) {
    if (seconds + kEps >= duration) return 1;
    return std::clamp(static_cast<float>(seconds / duration), 0.0f, 1.0f);
}

}  // namespace

// --- Sequence --------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createRef<Sequence>(actions);
}

// Start times are running sums of the durations: parts of 1, 0.5 and 2 s get starts 0, 1 and 1.5,
// and the whole lasts 3.5 s.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!allPresent(actions, "Sequence")) return false;
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

// No part starts here. Each one is started by applyElapsed() when its turn comes, so that a
// relative action such as MoveBy reads the position its predecessor left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Only the running part needs stopping: earlier ones were stopped as they finished and later ones
// have not started. Clearing the flag keeps a second stop() from reaching the part again.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// At t >= 1 the full duration is passed without multiplying, so progress beyond 1 from an easing
// also counts as the end.
void Sequence::update(float t) {
    applyElapsed(t >= 1 ? getDuration() : static_cast<double>(t) * getDuration());
}

// One call may finish several parts, so a long frame skips none. With starts 0, 1 and 1.5 and
// durations 1, 0.5 and 2, a first call at 1.6 s gives the first two parts their final update(1)
// and the third 0.1 / 2 = 0.05.
void Sequence::applyElapsed(double seconds) {
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        const double start = starts_[current_];
        // The same slack as in localProgress(), so a part that ended up to kEps early hands over
        // to the next one in the same call.
        if (seconds + kEps < start) return;
        if (!currentStarted_) {
            part->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const float t = localProgress(seconds - start, part->getDuration());
        part->update(t);
        // This test must come before part->stop(): if the update stopped the sequence,
        // Sequence::stop() has already stopped this part.
        if (!getTarget()) return;
        if (t < 1) return;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// --- Spawn -----------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createRef<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!allPresent(actions, "Spawn")) return false;
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

// All parts start before any is updated, so each reads the target as it was before the group
// changed it.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& part : actions_) part->startWithTarget(target);
}

// The bound on finished_ covers a stop() before any start, when that list is still empty. Marking
// all parts finished afterwards keeps a repeated stop() from reaching them twice.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    applyElapsed(t >= 1 ? getDuration() : static_cast<double>(t) * getDuration());
}

// Parts share one clock but end at their own durations. With parts of 0.5 and 2 s, a call at 1 s
// gives the first its final update(1) and stops it, and gives the second 0.5. A finished part is
// skipped from then on.
void Spawn::applyElapsed(double seconds) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const float t = localProgress(seconds, actions_[i]->getDuration());
        actions_[i]->update(t);
        if (!getTarget()) return;
        if (t < 1) continue;
        actions_[i]->stop();
        finished_[i] = true;
    }
}

// --- Repeat ----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createRef<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) {
        log("Assert failed: %s", "Repeat needs an action and a count of at least 1");
        return false;
    }
    inner_.reset(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

// The inner action is started anew for each round in applyElapsed(), so a MoveBy of 10 repeated
// three times moves 30 in total.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    applyElapsed(t >= 1 ? getDuration() : static_cast<double>(t) * getDuration());
}

// Catches up on all rounds that are due. With a cycle of 0.5 s and three rounds, a first call at
// 1.2 s completes two rounds and leaves the third at 0.2 / 0.5 = 0.4.
void Repeat::applyElapsed(double seconds) {
    const double cycle = inner_->getDuration();
    while (completed_ < times_) {
        // Multiplied out from the round number instead of summed, so rounding errors do not build
        // up over many rounds.
        const double start = cycle * completed_;
        if (seconds + kEps < start) return;
        if (!innerRunning_) {
            inner_->startWithTarget(getTarget());
            innerRunning_ = true;
        }
        // A zero-length inner action completes all its remaining rounds in one call; times_ bounds
        // the loop.
        const float t = cycle > 0 ? localProgress(seconds - start, cycle) : 1.0f;
        inner_->update(t);
        if (!getTarget()) return;
        if (t < 1) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

// --- RepeatForever ---------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createRef<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("Assert failed: %s", "RepeatForever needs an action");
        return false;
    }
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// The inner action keeps the time here; this class only passes dt on and restarts it. An inner
// step may stop this action, so the loop tests the target before each restart.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A zero-length inner action runs once per frame; a longer one carries the time past its end
    // into the next round (a few rounds at most for one frame).
    for (int round = 0; getTarget() && inner_->isDone() && round < 64; ++round) {
        // Read before the restart, while the inner action still holds the old round's time. At 0.7
        // s elapsed of 0.5 s, the new round is stepped by 0.2 s.
        const double over = inner_->getElapsed() - inner_->getDuration();
        Node* target = getTarget();
        inner_->stop();
        inner_->startWithTarget(target);
        if (inner_->getDuration() <= 0) return;
        inner_->step(static_cast<float>(std::max(over, 0.0)));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

}  // namespace engine
