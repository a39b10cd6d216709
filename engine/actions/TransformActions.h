// Actions on scale and rotation: ScaleTo/By, RotateTo/By, and OrbitCamera as a 2D projection.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the start scale by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns the shorter way round to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float start_ = 0, end_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float start_ = 0, delta_ = 0;
};

// A camera turn seen flat: the node's x scale follows the cosine of the Z angle and its y scale
// the cosine of the X angle (degrees, angle + delta * t), times the scale it had at the start.
// The radius arguments of a camera orbit do not change a flat projection and are kept only so
// callers can pass the usual seven values.
class OrbitCamera : public ActionInterval {
  public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float angleZ_ = 0, deltaAngleZ_ = 0, angleX_ = 0, deltaAngleX_ = 0;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

}  // namespace engine
