// Composition: Sequence (one after another), Spawn (together), Repeat (n times), RepeatForever.
//
// A null part makes create() fail (log line, null result), like any failed create.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    void applyElapsed(double seconds) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each part
    size_t current_ = 0;          // the first part not finished
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    void applyElapsed(double seconds) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    void applyElapsed(double seconds) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Restarts the inner action whenever it ends, carrying over the time past its end.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
