/*
 * Builds a message panel in one of two button layouts and handles its taps. Both create functions
 * hand the message and a flag to init, which places either a lone upgrade button or a resume and
 * upgrade pair. Resume only dismisses the dialog. Upgrade calls PlatformAPI::showUpdate first and
 * then dismisses, in the forced form too.
 */
#include "dialogs/UpgradeDialog.h"

#include "app/PlatformAPI.h"
#include "data/Singleton.h"
#include "dialogs/DialogParts.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kUpgradeButton = "ui/reskin/dlg_upgrade_btn.png";

}  // namespace

UpgradeDialog* UpgradeDialog::createForce(const std::string& message) {
    return engine::createRef<UpgradeDialog>(message, true);
}

UpgradeDialog* UpgradeDialog::createSuggest(const std::string& message) {
    return engine::createRef<UpgradeDialog>(message, false);
}

bool UpgradeDialog::init(const std::string& message, bool force) {
    if (!Dialog::init()) return false;
    const dialog_parts::Panel panel = dialog_parts::reskinnedPanel(m_container);
    dialog_parts::addPicture(panel.node, "ui/reskin/dlg_upgrade_title.png", false, engine::Vec2(480, 506));
    dialog_parts::addMessage(panel.node, message, 35, engine::Size(520, 200), engine::Vec2(480, 316));
    if (force) {
        // The lone button sits at x 480, midway between the 330 and 630 of the two-button form.
        KVButton* upgrade = dialog_parts::addButton(panel.node, kUpgradeButton, false, engine::Vec2(480, 155),
                                                    [this] { upgradeAction(); });
        if (upgrade) upgrade->setScale(0.9f);
        return true;
    }
    // Only the suggested form gets this far, since the forced one has already returned.
    dialog_parts::addButton(panel.node, "ui/reskin/dlg_resume_btn.png", false, engine::Vec2(330, 155),
                            [this] { resumeAction(); });
    dialog_parts::addButton(panel.node, kUpgradeButton, false, engine::Vec2(630, 155),
                            [this] { upgradeAction(); });
    return true;
}

void UpgradeDialog::upgradeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    PlatformAPI::showUpdate();
    dismiss();
}

void UpgradeDialog::resumeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
}
