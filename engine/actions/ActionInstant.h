// Instant actions: done at the first step (or at the moment a sequence reaches them).
//
// Show, Hide, RemoveSelf, Place, CallFunc, CallFuncN, CallFuncO. A custom one overrides update(float),
// which is called once with 1.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

  private:
    bool done_ = false;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

// Removes the node from its parent (with cleanup by default, which also stops this action).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;

  private:
    bool cleanup_ = true;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;

  private:
    Vec2 position_;
};

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;

  private:
    std::function<void()> fn_;
};

// Calls fn with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    void update(float t) override;

  private:
    std::function<void(Node*)> fn_;
};

// Calls fn with `object`, which the action retains until it is destroyed.
class CallFuncO : public ActionInstant {
  public:
    static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);
    bool init(std::function<void(Ref*)> fn, Ref* object);
    void update(float t) override;
    Ref* getObject() const { return object_.get(); }

  private:
    std::function<void(Ref*)> fn_;
    RefPtr<Ref> object_;
};

}  // namespace engine
