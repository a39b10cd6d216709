/*
 * Places a node according to progress. Each moving action notes the node's position when it
 * starts, and update(t) computes the new position from that fixed start instead of adding to the
 * current one, so uneven frames do not change the path. The "To" classes let their "By" base start
 * first and then replace its offset with the distance to their point. Because positions are set
 * outright, two such actions running on one node overwrite each other.
 */
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

// One axis of the curve. The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so
// 0, 0, 10, 10 gives 5.
float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    return createRef<DelayTime>(duration);
}
// Nothing changes on the node; the duration alone holds back whatever follows in a Sequence.
void DelayTime::update(float) {}

// --- MoveBy / MoveTo -------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createRef<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// The start is read here and not in init(), so the same action can run again from wherever the
// node is by then.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    // The test is t == 1 and not t >= 1, so that an easing can still overshoot: a delta of 100 at
    // t = 1.088 puts the node at 108.8.
    if (Node* node = getTarget()) node->setPosition(t == 1 ? end_ : start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createRef<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    point_ = position;
    // The offset is not known until the start position is, so a default value stands in until
    // startWithTarget().
    return MoveBy::init(duration, Vec2());
}

// The base call must come first because it fills start_. From 30 to 100 the delta becomes 70. end_
// takes the point itself, which avoids the rounding of start + (point - start).
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = point_ - start_;
    end_ = point_;
}

// --- JumpBy / JumpTo -------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createRef<JumpBy>(duration, delta, height, jumps);
}

// A jump count of zero or less makes init() fail.
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return jumps > 0 && initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    if (t == 1) {  // exact at the end; eased progress may pass 1 on the way
        node->setPosition(end_);
        return;
    }
    // Progress within the current arc. With 2 jumps, t = 0.25 gives phase 0.5, the top of the
    // first arc, and t = 0.5 gives 0, back on the line.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // phase * (1 - phase) peaks at 0.25, so the factor 4 makes the top of the arc equal to
    // height_.
    const float lift = height_ * 4 * phase * (1 - phase);
    node->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createRef<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    point_ = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = point_ - start_;
    end_ = point_;
}

// --- BezierBy / BezierTo ---------------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createRef<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + config_.endPosition;
}

void BezierBy::update(float t) {
    Node* node = getTarget();
    if (!node) return;
    if (t == 1) {  // exact at the end; eased progress may pass 1 on the way
        node->setPosition(end_);
        return;
    }
    const BezierConfig& c = config_;
    // The curve is computed relative to the start, hence the 0 as first point; start_ is added
    // below.
    const float x = cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
    const float y = cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
    node->setPosition(start_ + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createRef<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    // The original points are kept apart because config_ is rewritten at every start; a second run
    // must subtract its new start from these and not from the earlier result.
    absolute_ = config;
    return BezierBy::init(duration, config);
}

// The base call fills start_ but derives end_ from a config_ not yet relative to this start, so
// both are set again afterwards.
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_.controlPoint1 = absolute_.controlPoint1 - start_;
    config_.controlPoint2 = absolute_.controlPoint2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
    end_ = absolute_.endPosition;
}

}  // namespace engine
