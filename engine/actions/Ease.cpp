/*
 * Reshapes the progress of an inner interval action. The wrapper takes over the inner duration,
 * and its update() sends t through the ease() of the concrete class and hands the result to the
 * inner action's update(). Start and stop are passed on as well, so both work on the same target.
 * The back and elastic curves leave the range 0 to 1 on the way, so an inner action must accept
 * such values.
 */
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

// --- ActionEase ------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        log("Assert failed: %s", "an easing needs an inner action");
        return false;
    }
    inner_.reset(inner);
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The inner action is driven through update() alone; its step() is not called here.
void ActionEase::update(float t) {
    inner_->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* inner, float rate) {
    rate_ = rate;
    return initWithAction(inner);
}

bool EaseElastic::init(ActionInterval* inner, float period) {
    // A zero or negative period falls back to 0.3, because the elastic curves divide by it.
    period_ = period > 0 ? period : 0.3f;
    return initWithAction(inner);
}

// --- curves ----------------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    return createRef<EaseIn>(inner, rate);
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return createRef<EaseOut>(inner, rate);
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return createRef<EaseInOut>(inner, rate);
}
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1 - 0.5f * std::pow(2 - t, rate_);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return createRef<EaseSineOut>(inner);
}
// The end is returned as an exact 1, since the move actions compare t == 1 to place the node on
// its end point.
float EaseSineOut::ease(float t) const {
    return t >= 1 ? 1 : std::sin(t * kPi / 2);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    return createRef<EaseBackOut>(inner);
}
// With t shifted to -1..0, the cubic starts at 0 and rises past 1 before settling: t = 0.5 gives
// about 1.088.
float EaseBackOut::ease(float t) const {
    if (t >= 1) return 1;
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    return createRef<EaseElasticIn>(inner, period);
}
// The mirror image of EaseElasticOut, 1 - out(1 - t): swings grow towards the end, and values dip
// below 0 on the way.
float EaseElasticIn::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return createRef<EaseElasticOut>(inner, period);
}
// A decaying sine around 1. The quarter-period shift s makes it begin at 0; the early return pins
// the end, where a small remainder of the swing would be left. With period 0.3, t = 0.15 gives
// about 1.354 and t = 0.3 gives 0.875.
float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

}  // namespace engine
