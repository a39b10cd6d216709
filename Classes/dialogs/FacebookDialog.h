// FacebookDialog: "FACEBOOK LOGIN" with a login button (runs the login callback) and a close button
// (runs the close callback); either closes the dialog.
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/DialogCallback.h"

class FacebookDialog : public Dialog {
  public:
    static constexpr const char* kTitle = "FACEBOOK LOGIN";

    // Callbacks are optional call-function actions.
    static FacebookDialog* create(engine::FiniteTimeAction* loginCallback,
                                  engine::FiniteTimeAction* closeCallback);
    using Dialog::init;
    bool init(engine::FiniteTimeAction* loginCallback, engine::FiniteTimeAction* closeCallback);

    void loginAction();
    void closeAction();

  private:
    DialogCallback login_;
    DialogCallback close_;
};
