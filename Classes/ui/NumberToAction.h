// NumberToAction: moves a NumberLabel's value linearly from its target at the start to an end
// value, showing each frame's value at once. Any other node is left alone.
#pragma once

#include "engine/actions/ActionInterval.h"

class NumberLabel;

class NumberToAction : public engine::ActionInterval {
  public:
    static NumberToAction* create(float duration, long long endValue);
    bool init(float duration, long long endValue);
    // A new action with the same duration and end value.
    NumberToAction* clone() const;

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

  private:
    NumberLabel* label() const;

    long long endValue_ = 0;
    long long startValue_ = 0;
};
