// ActionManager: keeps the running actions of every node and steps them once per frame.
//
// Actions are retained while they run and released when they finish or are removed. While an
// action steps, it and its node are kept alive, so an action may stop actions, remove its own node
// from the tree or start new actions (which first step in the next frame).
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    static ActionManager* create();
    bool init() { return true; }
    ~ActionManager() override;

    // Starts the action on the target; `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    void dropSlot(Element& element, size_t index);
    void stepElement(Element& element, float dt);
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;  // in order of each target's first action
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
