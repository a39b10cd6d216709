// ActionInterval: the base of actions that last a duration and apply a progress t from 0 to 1.
//
// Time is kept in double precision and compared with a small tolerance, so a 1 s action stepped by
// sixty 1/60 s frames finishes on the sixtieth frame, at exactly t = 1.
//
// A custom interval action:
//     class Blink : public ActionInterval {
//     public:
//         static Blink* create(float d) { return createRef<Blink>(d); }
//         bool init(float d) { return initWithDuration(d); }
//         void update(float t) override { getTarget()->setVisible(t < 0.5f); }
//     };
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
  public:
    // Time tolerance in seconds of every end and boundary comparison.
    static constexpr double kTimeEpsilon = 1e-6;

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    bool initWithDuration(float duration);
    // Applies `seconds` of elapsed time (clamped to the duration); by default update(seconds / d).
    // Composites override it to place their parts on exact times.
    virtual void applyElapsed(double seconds);

  private:
    double elapsed_ = 0;
};

}  // namespace engine
