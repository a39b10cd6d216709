// Slots of a target are only nulled while update() runs and erased afterwards, so indices stay
// valid under re-entrant calls; an action added during update() is marked fresh and first steps in
// the next frame.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

namespace engine {

// Elements live on the heap, so the pointers in index_ and the reference held by stepElement()
// stay valid when elements_ grows.
struct ActionManager::Element {
    struct Slot {
        Action* action;  // retained
        bool fresh;
    };
    Node* target;  // not owned; null once the target's actions were all removed
    std::vector<Slot> actions;
    bool paused;
};

ActionManager* ActionManager::create() {
    return createRef<ActionManager>();
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("Assert failed: %s", "addAction needs an action and a target");
        return;
    }
    // stop() clears the target, so an action that has finished or been removed passes this check
    // and can be added again.
    if (action->getTarget()) {
        log("Assert failed: %s", "an action can run on one node at a time");
        return;
    }
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>(Element{target, {}, paused}));
        element = elements_.back().get();
        index_[target] = element;
    }
    action->retain();
    // The slot exists before the action starts, so code run from startWithTarget() can already
    // find the action by its tag.
    element->actions.push_back({action, updating_});
    action->startWithTarget(target);
}

// Takes the action out of its slot before stop() and release(), so calls made from stop() no
// longer find it. An already emptied slot returns early, which prevents a second release.
void ActionManager::dropSlot(Element& element, size_t index) {
    Action* action = element.actions[index].action;
    if (!action) return;
    if (updating_) {
        element.actions[index].action = nullptr;
        needsCompact_ = true;
    } else {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // A stopped action has a null target, and null is never a key of index_, so removing it again
    // does nothing.
    Element* element = find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action == action) {
            dropSlot(*element, i);
            return;
        }
    }
}

// Removes the first match only; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i].action;
        if (action && action->getTag() == tag) {
            dropSlot(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // The index entry goes first, so an action started on this node from a stop() below gets a new
    // element. The node's paused state is lost with the old one.
    index_.erase(target);
    // The element itself stays in elements_ until compact(), because stepElement() may still hold
    // a reference to it.
    element->target = nullptr;
    needsCompact_ = true;
    std::vector<Element::Slot> slots;
    // The slots move to a local list, so the loop is not disturbed by what stop() does to the
    // manager.
    slots.swap(element->actions);
    for (const Element::Slot& slot : slots) {
        if (!slot.action) continue;
        if (slot.action->getTarget()) slot.action->stop();
        slot.action->release();
    }
}

void ActionManager::removeAllActions() {
    // Targets are collected first because a stop() could start actions on other nodes and grow
    // elements_ during the loop.
    std::vector<Node*> targets;
    for (const auto& element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) return nullptr;
    for (const Element::Slot& slot : element->actions) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    // Slots emptied during update() remain until compact(), so the size of the list could be too
    // high.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Element::Slot& s) { return s.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    Element* element = find(target);
    if (element) {
        element->paused = true;
        return;
    }
    // Kept even while empty, so actions run on it later start paused too.
    elements_.push_back(std::make_unique<Element>(Element{target, {}, true}));
    index_[target] = elements_.back().get();
}

void ActionManager::resumeTarget(Node* target) {
    // An element that was kept only for its pause is now empty and running, so the next compact()
    // drops it.
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    if (updating_) {
        log("Assert failed: %s", "ActionManager::update is not re-entrant");
        return;
    }
    if (needsCompact_) compact();
    updating_ = true;
    // The count is fixed before the loop, so targets added by a running action wait for the next
    // frame.
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element& element = *elements_[i];
        if (element.target && !element.paused) stepElement(element, dt);
    }
    updating_ = false;
    compact();
}

void ActionManager::stepElement(Element& element, float dt) {
    RefPtr<Node> keepTarget(element.target);
    // All three conditions are read again for each slot, since a step may add actions, remove them
    // all or pause the node. A pause takes effect at once: the remaining actions skip this frame.
    for (size_t j = 0; j < element.actions.size() && element.target && !element.paused; ++j) {
        if (element.actions[j].fresh || !element.actions[j].action) continue;
        // Holds the action through its own step, as removing it there would otherwise free it
        // while it runs.
        RefPtr<Action> action(element.actions[j].action);
        action->step(dt);
        // The target is tested first because removing all actions empties the list, and slot j
        // would no longer exist. The pointer test skips an action that was removed during its own
        // step and has already been released.
        if (element.target && element.actions[j].action == action.get() && action->isDone()) {
            dropSlot(element, j);
        }
    }
}

void ActionManager::compact() {
    needsCompact_ = false;
    for (auto& element : elements_) {
        auto& slots = element->actions;
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [](const Element::Slot& s) { return !s.action; }),
            slots.end());
        // Clearing the flag at the end of the frame lets actions added during update() step in the
        // next one.
        for (Element::Slot& slot : slots) slot.fresh = false;
    }
    auto gone = [this](const std::unique_ptr<Element>& element) {
        // This element was taken out of the index when its target was cleared. The node may have a
        // newer element there, which must stay.
        if (!element->target) return true;
        // A paused target is kept even without actions, so that the pause outlives them.
        if (!element->actions.empty() || element->paused) return false;
        index_.erase(element->target);
        return true;
    };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), gone), elements_.end());
}

}  // namespace engine
