// RateDialog: asks for a rating, then runs the caller's continuation once when it has closed. At
// most one is shown at a time; torn down with its scene it drops the continuation unrun.
#pragma once

#include "dialogs/Dialog.h"
#include "dialogs/DialogCallback.h"

class RateDialog : public Dialog {
  public:
    static constexpr const char* kMessage =
        "We hope you are enjoying the\n game as much as we are.\nplease rate us!";
    // True from the end of the entry animation until the dialog has gone.
    static bool s_isShown;

    // Null while another rate dialog is shown.
    static RateDialog* create();
    bool init() override;
    // Replaces the continuation (a call-function action, typically with an object).
    void setCallBack(engine::FiniteTimeAction* callback) { callback_.reset(callback); }
    bool hasCallBack() const { return callback_.isSet(); }

    void resumeAction();
    void rateAction();

    void dialogDidAppear() override;
    void dialogDidDisappear() override;
    void onExit() override;

  private:
    DialogCallback callback_;
};
