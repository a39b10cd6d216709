// SettingsDialog: feedback, rating and the Facebook connection, the privacy policy link, and the
// player id and version in the footer.
#pragma once

#include <string>

#include "dialogs/Dialog.h"

class SettingsDialog : public Dialog {
  public:
    static SettingsDialog* create();
    bool init() override;

    void closeAction();
    void feedbackAction();
    void rateAction();
    // Logs a Facebook player out (back to a fresh loading scene) or starts a Facebook login.
    void facebookAction();
    void policyAction();

    // "3.3.2" for version code 332.
    static std::string versionText(int versionCode);

  private:
    void addRows(engine::Node* panel, const engine::Size& size);
    void addPrivacyLink(engine::Node* panel, const engine::Size& size);
    void addFooter(engine::Node* panel, const engine::Size& size);

    bool facebookUser_ = false;
};
