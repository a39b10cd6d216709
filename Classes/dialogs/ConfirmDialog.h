// ConfirmDialog: a generic message with one button, or with a left and a right button; each button
// runs its callback (if any) and closes the dialog.
#pragma once

#include <string>

#include "dialogs/Dialog.h"
#include "dialogs/DialogCallback.h"

class ConfirmDialog : public Dialog {
  public:
    // Button images are image files; callbacks are optional call-function actions.
    static ConfirmDialog* create(const std::string& title, const std::string& message,
                                 const std::string& buttonImage, engine::FiniteTimeAction* callback);
    static ConfirmDialog* create(const std::string& title, const std::string& message,
                                 const std::string& leftImage, const std::string& rightImage,
                                 engine::FiniteTimeAction* leftCallback,
                                 engine::FiniteTimeAction* rightCallback);
    using Dialog::init;
    bool init(const std::string& title, const std::string& message, const std::string& buttonImage,
              engine::FiniteTimeAction* callback);
    bool init(const std::string& title, const std::string& message, const std::string& leftImage,
              const std::string& rightImage, engine::FiniteTimeAction* leftCallback,
              engine::FiniteTimeAction* rightCallback);

    void leftAction();
    void rightAction();

  private:
    DialogCallback left_;  // the single button's callback in the one-button form
    DialogCallback right_;
};
