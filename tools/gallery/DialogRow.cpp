/*
 * Builds a row of buttons that open the game's message dialogs, and offers the same openers as
 * free functions for other gallery code. A press runs the entry's function, which creates the
 * dialog and passes it to one helper that logs and shows it. The connection error is the
 * exception: its opener comes from the caller, because its restart action belongs to the screen
 * that owns the session.
 */
#include "DialogRow.h"

#include <string>
#include <vector>

#include "GalleryButton.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/MaintenanceDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "ui/KVButton.h"

namespace gallery {

namespace {

constexpr const char* kButtonFrame = "daily_btn.png";
constexpr float kSpacing = 150;
// Narrower than the spacing of 150, which leaves a gap of 14 between neighbours.
const engine::Size kButtonSize{136, 40};
// One hour, a sample value for the button; a real maintenance notice passes the server's time
// instead.
constexpr int kMaintenanceSeconds = 3600;

// The log line is written just when a dialog really appears, so a press that creates none leaves
// no trace.
void showLogged(Dialog* dialog, const char* name) {
    if (!dialog) return;  // one of its kind is already shown
    engine::log("gallery: showing %s dialog", name);
    dialog->show();
}

}  // namespace

void showExitDialog() {
    showLogged(GameExitDialog::create(), "exit");
}

void showRateDialog() {
    showLogged(RateDialog::create(), "rate");
}

void showSettingsDialog() {
    showLogged(SettingsDialog::create(), "settings");
}

void showMaintenanceDialog(int seconds) {
    showLogged(MaintenanceDialog::create(seconds), "maintenance");
}

void showUpgradeDialog() {
    showLogged(UpgradeDialog::createSuggest("A new version is ready."), "upgrade");
}

DialogRow* DialogRow::create(std::function<void()> openConnectionError) {
    return engine::createRef<DialogRow>(std::move(openConnectionError));
}

// A missing button fails the whole row, so create's caller must be ready for null.
bool DialogRow::init(std::function<void()> openConnectionError) {
    if (!Node::init()) return false;
    struct Entry {
        const char* title;
        std::function<void()> open;
    };
    // The order here is the order on screen, left to right.
    const std::vector<Entry> entries = {
        {"EXIT", showExitDialog},
        {"RATE", showRateDialog},
        {"SETTINGS", showSettingsDialog},
        {"MAINTENANCE", [] { showMaintenanceDialog(kMaintenanceSeconds); }},
        {"NO SERVER", std::move(openConnectionError)},
        {"UPGRADE", showUpgradeDialog},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        // Relative to the row's own position: the first button is at 0, the sixth at 750.
        const engine::Vec2 position(kSpacing * static_cast<float>(i), 0);
        // The button gets its own copy of the function, so it still works after this local list is
        // gone.
        KVButton* button = addButton(this, entries[i].title, 15, kButtonFrame, position, entries[i].open);
        if (!button) return false;
        // The frame is narrower than the longest titles: widen it and centre the title again.
        button->setPreferredSize(kButtonSize);
        // Each state can have its own title label, so both are centred; a state without one is
        // skipped.
        for (auto state : {engine::Control::State::Normal, engine::Control::State::Highlighted}) {
            if (engine::LabelTTF* title = button->getTitleLabelForState(state)) {
                title->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
            }
        }
    }
    return true;
}

}  // namespace gallery
