// GameExitDialog: "Wanna take a break?" with resume and quit. At most one is shown at a time.
#pragma once

#include "dialogs/Dialog.h"

class GameExitDialog : public Dialog {
  public:
    static constexpr const char* kMessage = "Wanna take a break?";
    // True from the start of showing until the dialog has gone (or left with its scene).
    static bool s_bIsShown;

    // Null while another exit dialog is shown.
    static GameExitDialog* create();
    bool init() override;

    void resumeAction();
    void quitAction();

    void dialogWillAppear() override;
    void dialogDidDisappear() override;
    void onExit() override;
};
