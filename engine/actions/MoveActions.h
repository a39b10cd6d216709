// Actions that move a node: DelayTime (waits), MoveTo/By, JumpTo/By, BezierTo/By.
// "By" actions move relative to where the node is when they start; "To" actions to a point.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 start_;
    Vec2 delta_;
    Vec2 end_;  // reached exactly at t = 1
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 point_;
};

// `jumps` arcs of the given height while moving by delta.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 start_;
    Vec2 delta_;
    Vec2 end_;  // reached exactly at t = 1
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

  private:
    Vec2 point_;
};

// A cubic Bezier curve from the start position through two control points to the end point.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Control points and end relative to the start position.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 start_;
    BezierConfig config_;  // relative to start_ while running
    Vec2 end_;             // reached exactly at t = 1
};

// Control points and end in the parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

  private:
    BezierConfig absolute_;
};

}  // namespace engine
