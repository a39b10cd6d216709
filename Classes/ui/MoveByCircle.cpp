/*
 * Computes a node's position and scale from the progress t and the recorded start values, not from
 * the previous frame, so uneven frame times add up to no drift. The first update() with a target
 * records those values, and startAngle() supplies the angle to which the turn is added.
 */
#include "ui/MoveByCircle.h"

#include <cmath>

#include "engine/core/Node.h"

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

MoveByCircle* MoveByCircle::create(float duration, const engine::Vec2& centre) {
    return engine::createRef<MoveByCircle>(duration, centre);
}

bool MoveByCircle::init(float duration, const engine::Vec2& centre) {
    centre_ = centre;
    return initWithDuration(duration);
}

float MoveByCircle::startAngle(const engine::Vec2& start, const engine::Vec2& centre) {
    const float dx = start.x - centre.x;
    const float dy = start.y - centre.y;
    // Offsets under one point count as on an axis, so the exact quadrant angles need no division.
    if (static_cast<int>(dy) == 0) return start.x > centre.x ? 0.0f : kPi;
    if (static_cast<int>(dx) == 0) return start.y > centre.y ? kPi / 2 : 4.712389f;
    float angle = std::atan(dy / dx);
    // atan covers just the right half-plane, so the left half needs a half turn more: dx = -10, dy
    // = 10 gives -pi/4 + pi = 3pi/4, the upper left.
    if (dx < 0) angle += kPi;
    return angle;
}

void MoveByCircle::update(float t) {
    engine::Node* node = getTarget();
    if (!node) return;
    if (firstFrame_) {
        firstFrame_ = false;
        start_ = node->getPosition();
        const double dx = start_.x - centre_.x;
        const double dy = start_.y - centre_.y;
        radius_ = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        startScale_ = node->getScale();
    }
    const float turned = startAngle(start_, centre_) + 2 * kPi * t;
    const float angle = -turned - kPi;
    // With a radius of 100, t = 0.25 is a quarter turn at distance 75 and three quarters of the
    // start scale.
    const float distance = (1 - t) * radius_;
    node->setPosition(centre_.x + std::cos(angle) * distance, centre_.y + std::sin(angle) * distance);
    node->setScale((1 - t) * startScale_);
}
