// MaintenanceDialog: "SERVER MAINTENACE" with a countdown to the end of the maintenance (when it is
// known). Both of its buttons end the game.
#pragma once

#include "dialogs/Dialog.h"

namespace engine {
class LabelTTF;
}

class MaintenanceDialog : public Dialog {
  public:
    static constexpr const char* kTitle = "SERVER MAINTENACE";
    static constexpr const char* kMessage = "Server is down for maintenance,\nplease try again later.";

    // Seconds until the maintenance ends; 0 or less shows no countdown.
    static MaintenanceDialog* create(int seconds);
    using Dialog::init;
    bool init(int seconds);

    void closeAction();
    int getSeconds() const { return seconds_; }
    // Null without a countdown.
    engine::LabelTTF* getCountdownLabel() const { return countdown_; }

  private:
    void tick();

    int seconds_ = 0;
    engine::LabelTTF* countdown_ = nullptr;  // owned by the panel
};
