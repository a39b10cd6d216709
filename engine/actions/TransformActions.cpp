/*
 * Animates a node's scale and rotation. Each action captures the node's current value in
 * startWithTarget() and update(t) computes the new value from that capture, so nothing accumulates
 * from frame to frame. The relative scale action turns its factors into an end scale at start and
 * then reuses the absolute one's update. As with any action here that reads its target at start,
 * the target must not be null.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

float lerp(float a, float b, float t) {
    return t == 1 ? b : a + (b - a) * t;  // exact at the end; eased progress may pass 1
}
// std::cos takes radians, so the angle is converted first: 60 degrees gives 0.5.
float cosDegrees(float degrees) {
    return std::cos(degrees * static_cast<float>(M_PI) / 180.0f);
}

}  // namespace

// --- ScaleTo / ScaleBy -----------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createRef<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = getTarget()) node->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createRef<ScaleBy>(duration, scale, scale);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    factorX_ = scaleX;
    factorY_ = scaleY;
    // The factors go in as end scales only to satisfy the base init(); startWithTarget() replaces
    // them with the real end values.
    return ScaleTo::init(duration, scaleX, scaleY);
}

// Needs the start scale, so the base runs first. A start of 2 with factor 1.5 ends at 3, and a
// second run goes on from there to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- RotateTo / RotateBy ---------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createRef<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

// fmod keeps the sign, so the difference lies between -360 and 360 and one correction brings it
// within -180..180. From 350 to 10 the difference is -340, which becomes +20, and the node ends at
// 370, the same angle as 10. An exact half turn keeps its sign.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped from the start, so a node at 725 degrees continues from 5, which
    // looks the same.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (Node* node = getTarget()) node->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createRef<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

// Unlike RotateTo, nothing is reduced to one turn: a delta of 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* node = getTarget()) node->setRotation(start_ + delta_ * t);
}

// --- OrbitCamera -----------------------------------------------------------------------------------

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createRef<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float, float, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return initWithDuration(duration);
}

// The scale is captured once, so each frame multiplies the original scale and not the already
// flattened one.
void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    baseScaleX_ = target->getScaleX();
    baseScaleY_ = target->getScaleY();
}

void OrbitCamera::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    const float z = angleZ_ + deltaAngleZ_ * t;
    const float x = angleX_ + deltaAngleX_ * t;
    // At 60 degrees of Z the width is halved, at 90 it is close to nothing, and at 180 the scale
    // is negated, which mirrors the node.
    node->setScale(baseScaleX_ * cosDegrees(z), baseScaleY_ * cosDegrees(x));
}

}  // namespace engine
