/*
 * Blends a property of the node between a start and an end value as update() receives progress.
 * init() fixes the end. FadeTo, TintTo and ProgressTo read the start from the node in
 * startWithTarget(), so in a sequence they continue from what the previous action left. FadeIn and
 * FadeOut reuse FadeTo with a fixed start passed through initFromTo().
 */
#include "engine/actions/ColorActions.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/PercentageHolder.h"

namespace engine {
namespace {

// Bytes cannot overshoot: eased progress outside 0..1 is clamped.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    if (t >= 1) return b;
    if (t <= 0) return a;
    // Rounds to the nearest byte instead of cutting off: from 0 to 255 at t = 0.5 gives 127.5,
    // which becomes 128.
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

}  // namespace

// --- FadeTo / FadeIn / FadeOut ---------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createRef<FadeTo>(duration, opacity);
}
bool FadeTo::init(float duration, uint8_t opacity) {
    // -1 lies outside the byte range, so it cannot be confused with a real start opacity of 0.
    return initFromTo(duration, -1, opacity);
}

bool FadeTo::initFromTo(float duration, int from, uint8_t to) {
    from_ = from;
    end_ = to;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The target is used without a null check, so the action must be started on a node.
    start_ = from_ < 0 ? target->getOpacity() : static_cast<uint8_t>(from_);
}

void FadeTo::update(float t) {
    if (Node* node = getTarget()) node->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    return createRef<FadeIn>(duration);
}
FadeOut* FadeOut::create(float duration) {
    return createRef<FadeOut>(duration);
}

// --- TintTo ----------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createRef<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (Node* node = getTarget()) {
        node->setColor(Color3B(lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                               lerpByte(start_.b, end_.b, t)));
    }
}

// --- ProgressFromTo / ProgressTo -------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createRef<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (auto* holder = dynamic_cast<PercentageHolder*>(getTarget())) {
        // The end value is assigned directly at t = 1, so float rounding cannot leave the fill
        // just short. Eased progress beyond 1 is passed on unclamped: 20 to 80 at t = 1.1 gives
        // 86.
        holder->setPercentage(t == 1 ? to_ : from_ + (to_ - from_) * t);
    }
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createRef<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    // The 0 is a placeholder that startWithTarget() replaces with the node's own percentage.
    return ProgressFromTo::init(duration, 0, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* holder = dynamic_cast<PercentageHolder*>(target);
    from_ = holder ? holder->getPercentage() : 0;
}

}  // namespace engine
