// ConnectionErrorDialog: "Unable to reach game server" with a restart button that runs the
// caller's continuation and a feedback button.
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/DialogCallback.h"

class ConnectionErrorDialog : public Dialog {
  public:
    static constexpr const char* kMessage =
        "Unable to reach game server.\nplease check your network\nand try again.";

    // `callback` (a call-function action, optional) runs after the restart button.
    static ConnectionErrorDialog* create(engine::FiniteTimeAction* callback = nullptr);
    using Dialog::init;
    bool init(engine::FiniteTimeAction* callback);

    void restartAction();
    void feedbackAction();

  private:
    DialogCallback callback_;
};
