/*
 * Accumulates frame time and turns it into progress for update(), with both isDone() and
 * applyElapsed() treating the last microsecond as the end.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    // NaN, infinite and negative durations become 0, so the action ends at its first step.
    setDuration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= getDuration();
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(dt, 0.0f);
    applyElapsed(std::min<double>(elapsed_, getDuration()));
}

void ActionInterval::applyElapsed(double seconds) {
    const double duration = getDuration();
    float t = 1;
    // A zero duration never gets here, which avoids dividing by zero.
    if (seconds + kTimeEpsilon < duration) t = std::clamp(static_cast<float>(seconds / duration), 0.0f, 1.0f);
    update(t);
}

}  // namespace engine
