// DialogCallback: a call-function action handed to a dialog, retained until it runs or is dropped.
#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class DialogCallback {
  public:
    DialogCallback();
    ~DialogCallback();
    DialogCallback(const DialogCallback&) = delete;
    DialogCallback& operator=(const DialogCallback&) = delete;

    // Holds `action` (null drops what was held).
    void reset(engine::FiniteTimeAction* action = nullptr);
    bool isSet() const { return static_cast<bool>(action_); }
    // Runs the action on `node` as a sequence reaching it would, then drops it: it runs at most once.
    void runOnce(engine::Node* node);
    // The same, but keeps the action for the next time.
    void run(engine::Node* node);

  private:
    engine::RefPtr<engine::FiniteTimeAction> action_;
};
