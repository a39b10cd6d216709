// Sections: layout; actions.
#include "dialogs/SettingsDialog.h"

#include "app/AppIdentity.h"
#include "app/PlatformAPI.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "dialogs/DialogParts.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "engine/nodes/LabelTTF.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

constexpr engine::Color3B kCaptionStroke{176, 179, 241};
constexpr engine::Color3B kFooterKey{215, 215, 215};
constexpr engine::Color3B kFooterValue{176, 179, 241};
constexpr engine::Color3B kPolicyColor{255, 255, 0};

DataCenter& data() {
    return *Singleton<DataCenter>::getInstance();
}

// One footer text with the shared font, size and white outline; keys and values differ only in
// colour. Null when the label cannot be made.
engine::LabelTTF* footerLabel(engine::Node* panel, const std::string& text, const engine::Color3B& color,
                              const engine::Vec2& position) {
    engine::LabelTTF* label = dialog_parts::addLabel(panel, text, "Arial", 26, position);
    if (!label) return nullptr;
    label->setFontFillColor(color);
    label->enableStroke(engine::Color3B::WHITE, 1);
    return label;
}

}  // namespace

// --- layout --------------------------------------------------------------------------------------

SettingsDialog* SettingsDialog::create() {
    return engine::createRef<SettingsDialog>();
}

std::string SettingsDialog::versionText(int versionCode) {
    std::string text;
    for (char digit : std::to_string(versionCode)) {
        if (!text.empty()) text += '.';
        text += digit;
    }
    return text;
}

bool SettingsDialog::init() {
    if (!Dialog::init()) return false;
    // Read before addRows, which picks the connect or logout picture from it. facebookAction tests
    // the same stored value, so a press does what the picture shows even if the account state has
    // changed since.
    facebookUser_ = data().isFacebookUser();
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addPicture(panel.node, "option_label.png", true, engine::Vec2(s.width / 2, s.height - 51));
    dialog_parts::addButton(panel.node, "exit_btn.png", true, engine::Vec2(s.width - 7, s.height - 18),
                            [this] { closeAction(); });
    addRows(panel.node, s);
    addPrivacyLink(panel.node, s);
    addFooter(panel.node, s);
    return true;
}

void SettingsDialog::addRows(engine::Node* panel, const engine::Size& s) {
    // One option: a caption on the left, a button on the right and the method the button calls.
    // fromAtlas goes on to addButton and is false for the picture given by a path.
    struct Row {
        const char* caption;
        float captionY;
        std::string image;
        bool fromAtlas;
        float buttonY;
        void (SettingsDialog::*action)();
    };
    const Row rows[] = {
        {"FEEDBACK", 308, "option_support_btn.png", true, 310, &SettingsDialog::feedbackAction},
        {"RATE US", 235, "ui/reskin/option_rate_btn.png", false, 237, &SettingsDialog::rateAction},
        {"FACEBOOK", 162, facebookUser_ ? "facebook_logout_btn.png" : "facebook_connect_btn.png", true, 164,
         &SettingsDialog::facebookAction},
    };
    for (const Row& row : rows) {
        if (engine::LabelTTF* caption =
                dialog_parts::addLabel(panel, row.caption, "Arial", 32, engine::Vec2(140, row.captionY))) {
            caption->enableStroke(kCaptionStroke, 2);
        }
        // Copied out of the row because the table is local to addRows and gone by the time a
        // button is pressed; capturing row by reference would dangle.
        auto action = row.action;
        dialog_parts::addButton(panel, row.image, row.fromAtlas, engine::Vec2(s.width - 140, row.buttonY),
                                [this, action] { (this->*action)(); });
    }
}

void SettingsDialog::addPrivacyLink(engine::Node* panel, const engine::Size& s) {
    KVButton* link = KVButton::create();
    if (!link) return;
    // The caption sits at (100, 25), the middle of this 200 by 50 area, so a new size needs a new
    // caption position.
    link->setPreferredSize(engine::Size(200, 50));
    link->setPosition(s.width / 2, 101);
    link->addTargetWithActionForControlEvents(
        link, [this](engine::Ref*, engine::Control::EventType) { policyAction(); },
        engine::Control::TouchUpInside);
    panel->addChild(link);
    engine::LabelTTF* caption =
        dialog_parts::addLabel(link, "Privacy Policy", "Arial", 27, engine::Vec2(100, 25));
    if (!caption) return;
    caption->setFontFillColor(kPolicyColor);
    const engine::Size captionSize = caption->getContentSize();
    // The underline is a single "_" made a child of the caption, so its position is in the
    // caption's own coordinates and it moves with the text.
    engine::LabelTTF* underline = dialog_parts::addLabel(
        caption, "_", "Arial", 27, engine::Vec2(captionSize.width / 2, captionSize.height / 2 - 3));
    // The width is a divisor below, so an underline without one is left unscaled.
    if (!underline || underline->getContentSize().width <= 0) return;
    underline->setFontFillColor(kPolicyColor);
    // A caption 150 wide over a "_" 15 wide gives a scale of 10.
    underline->setScaleX(captionSize.width / underline->getContentSize().width);
}

// The user id is placed from the left edge and the version from the right, so a wider panel only
// widens the gap between the two pairs.
void SettingsDialog::addFooter(engine::Node* panel, const engine::Size& s) {
    footerLabel(panel, "USER ID:", kFooterKey, engine::Vec2(80, 40));
    footerLabel(panel, data().playerId, kFooterValue, engine::Vec2(200, 40));
    footerLabel(panel, "VERSION:", kFooterKey, engine::Vec2(s.width - 185, 40));
    footerLabel(panel, versionText(app_identity::kVersionCode), kFooterValue, engine::Vec2(s.width - 65, 40));
}

// --- actions -------------------------------------------------------------------------------------

void SettingsDialog::closeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
}

void SettingsDialog::feedbackAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    PlatformAPI::feedback();
}

void SettingsDialog::rateAction() {
    // The dialog stays open, and the rated mark that RateDialog sets is left alone.
    PlatformAPI::rate();
}

void SettingsDialog::facebookAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    // A login is only started here: the flag is not set, and the dialog closes without looking at
    // a result.
    if (!facebookUser_) {
        PlatformAPI::loginFacebook();
        dismiss();
        return;
    }
    // Cleared before the loading scene is made, so code that runs in the new scene already reads
    // the player as logged out.
    data().setFacebookUser(false);
    PlatformAPI::logoutFacebook();
    Util::replaceScene(makeLoadingScene());
}

void SettingsDialog::policyAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    PlatformAPI::showPolicy();
}
