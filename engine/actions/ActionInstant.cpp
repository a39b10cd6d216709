/*
 * Runs a one-time effect on a node. The base step() marks the action done and calls update(1),
 * where each subclass acts on its target. Parameters are stored by init() and stay unchanged, so
 * an action can be started again after it ends. With no target, which is the state after stop(),
 * update() does nothing.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/core/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Reset here so that a second start, as in a repeat, runs the effect again.
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so code called from the effect already sees isDone() as true.
    done_ = true;
    update(1);
}

Show* Show::create() {
    return createRef<Show>();
}
void Show::update(float) {
    if (Node* node = getTarget()) node->setVisible(true);
}

Hide* Hide::create() {
    return createRef<Hide>();
}
void Hide::update(float) {
    if (Node* node = getTarget()) node->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createRef<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}
void RemoveSelf::update(float) {
    if (Node* node = getTarget()) node->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
    return createRef<Place>(position);
}
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::update(float) {
    if (Node* node = getTarget()) node->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createRef<CallFunc>(std::move(fn));
}
bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    // An empty function makes init() report failure, because calling one in update() would throw
    // std::bad_function_call.
    return static_cast<bool>(fn_);
}
void CallFunc::update(float) {
    if (getTarget()) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createRef<CallFuncN>(std::move(fn));
}
bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return static_cast<bool>(fn_);
}
void CallFuncN::update(float) {
    if (Node* node = getTarget()) fn_(node);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
    return createRef<CallFuncO>(std::move(fn), object);
}
bool CallFuncO::init(std::function<void(Ref*)> fn, Ref* object) {
    fn_ = std::move(fn);
    object_.reset(object);
    return static_cast<bool>(fn_);
}
void CallFuncO::update(float) {
    if (getTarget()) fn_(object_.get());
}

}  // namespace engine
