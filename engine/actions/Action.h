// Action: something a node does over time, run by Node::runAction through the ActionManager.
//
// Life of an action: startWithTarget(node) when it starts, step(dt) once per frame (from the frame
// after it starts) until isDone(), then stop(). A stopped action has no target. An action runs on one
// node at a time; make a new one for each node.
//
// Writing your own: derive from ActionInstant (override update, called once with 1) or from
// ActionInterval (call initWithDuration in init, override startWithTarget to record the start
// state and update(t) to apply progress t in 0..1); see ActionInterval.h.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action early or after it is done; clears the target.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds of the action's own time.
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end); composites and easings call it directly.
    virtual void update(float t) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  private:
    Node* target_ = nullptr;  // not owned: the target keeps its actions, not the reverse
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (instants last 0 s).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    void setDuration(float duration) { duration_ = duration; }

  private:
    float duration_ = 0;
};

}  // namespace engine
