#include "dialogs/DialogCallback.h"

#include "engine/actions/Action.h"

DialogCallback::DialogCallback() = default;
DialogCallback::~DialogCallback() = default;

void DialogCallback::reset(engine::FiniteTimeAction* action) {
    action_.reset(action);
}

namespace {

void runAction(engine::FiniteTimeAction* action, engine::Node* node) {
    action->startWithTarget(node);
    action->update(1.0f);
    action->stop();
}

}  // namespace

void DialogCallback::runOnce(engine::Node* node) {
    // Taken out first: the callback may hand the dialog a new one, or end the dialog.
    engine::RefPtr<engine::FiniteTimeAction> action = action_;
    action_.reset();
    if (action) runAction(action.get(), node);
}

void DialogCallback::run(engine::Node* node) {
    // Held for the call: the callback may replace itself.
    engine::RefPtr<engine::FiniteTimeAction> action = action_;
    if (action) runAction(action.get(), node);
}
