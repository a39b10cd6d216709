// Easing: wraps an interval action and reshapes its progress curve.
//
// Rate-based: EaseIn (t^rate), EaseOut (t^(1/rate)), EaseInOut. Fixed: EaseSineOut, EaseBackOut
// (overshoots, then settles). Elastic with a period (default 0.3): EaseElasticIn, EaseElasticOut.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Base of the easings. A subclass supplies only the curve in ease(); this class holds the inner
// action and forwards start, stop and update to it. The inner action must be set through
// initWithAction() before the easing starts, since it is used without a null check.
class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    // Maps linear progress to eased progress. It is const and depends on t and the curve's
    // settings alone, so frames may be skipped without changing later values.
    virtual float ease(float t) const = 0;

  private:
    RefPtr<ActionInterval> inner_;
};

// Stores the exponent shared by the power curves; at rate 1 all three of them are linear.
class EaseRateAction : public ActionEase {
  public:
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

  protected:
    float rate_ = 1;
};

// Slow start for rates above 1: with rate 2, t = 0.5 gives 0.25.
class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
};

// Fast start for rates above 1: with rate 2, t = 0.5 gives about 0.707.
class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* inner);
    bool init(ActionInterval* inner) { return initWithAction(inner); }

  protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner);
    bool init(ActionInterval* inner) { return initWithAction(inner); }

  protected:
    float ease(float t) const override;
};

// Holds the length of one swing, measured in progress and not in seconds: 0.3 means a full swing
// takes 30% of the duration.
class EaseElastic : public ActionEase {
  public:
    bool init(ActionInterval* inner, float period);
    float getPeriod() const { return period_; }

  protected:
    float period_ = 0.3f;
};

class EaseElasticIn : public EaseElastic {
  public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);

  protected:
    float ease(float t) const override;
};

class EaseElasticOut : public EaseElastic {
  public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

  protected:
    float ease(float t) const override;
};

}  // namespace engine
