// UpgradeDialog: tells the player about a new version. The forced form has only the upgrade
// button; the suggested form can be resumed.
#pragma once

#include <string>

#include "dialogs/Dialog.h"

class UpgradeDialog : public Dialog {
  public:
    static UpgradeDialog* createForce(const std::string& message);
    static UpgradeDialog* createSuggest(const std::string& message);
    using Dialog::init;
    bool init(const std::string& message, bool force);

    void upgradeAction();
    void resumeAction();
};
