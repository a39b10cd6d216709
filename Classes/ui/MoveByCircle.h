// MoveByCircle: one clockwise turn around a centre while the distance to it and the scale fall
// linearly to 0. The start position, radius and scale are taken on the first frame of the first
// run and kept for every later run of the same action.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class MoveByCircle : public engine::ActionInterval {
  public:
    static MoveByCircle* create(float duration, const engine::Vec2& centre);
    bool init(float duration, const engine::Vec2& centre);
    void update(float t) override;

    // The angle of the start position seen from the centre (radians, counter-clockwise from +x).
    static float startAngle(const engine::Vec2& start, const engine::Vec2& centre);

  private:
    engine::Vec2 centre_;
    bool firstFrame_ = true;
    engine::Vec2 start_;
    float radius_ = 0;
    float startScale_ = 1;
};
