/*
 * Shows the maintenance notice and, when a positive time is given, counts it down once a second.
 * init stores the seconds, builds the labels and starts the timer; tick lowers the count and
 * rewrites the label until it stops itself. Either button goes through closeAction, which stops
 * the timer, ends the game and dismisses the dialog.
 */
#include "dialogs/MaintenanceDialog.h"

#include "app/Util.h"
#include "dialogs/DialogParts.h"
#include "engine/nodes/LabelTTF.h"

namespace {

constexpr const char* kCountdownKey = "countdown";

}  // namespace

MaintenanceDialog* MaintenanceDialog::create(int seconds) {
    return engine::createRef<MaintenanceDialog>(seconds);
}

bool MaintenanceDialog::init(int seconds) {
    if (!Dialog::init()) return false;
    seconds_ = seconds;
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    if (engine::LabelTTF* title = dialog_parts::addLabel(panel.node, kTitle, "Arial", 40,
                                                         engine::Vec2(s.width / 2, s.height - 51))) {
        title->enableStroke(engine::Color3B::WHITE, 1);
    }
    const bool counting = seconds >= 1;
    // The message moves up by 30 when the countdown needs the space below it.
    dialog_parts::addMessage(panel.node, kMessage, 32, engine::Size(600, 250),
                             engine::Vec2(s.width / 2, s.height / 2 + (counting ? 30 : 0)));
    if (counting) {
        countdown_ = dialog_parts::addLabel(panel.node, Util::formatTimeout(seconds), "fonts/Bebas Neue.ttf",
                                            40, engine::Vec2(s.width / 2, s.height / 2 - 50));
        if (countdown_) countdown_->setColor(engine::Color3B(255, 0, 0));
    }
    dialog_parts::addButton(panel.node, "exit_btn.png", true, engine::Vec2(s.width - 7, s.height - 18),
                            [this] { closeAction(); });
    dialog_parts::addButton(panel.node, "close_btn.png", true, engine::Vec2(s.width / 2, 50),
                            [this] { closeAction(); });
    // Started without a countdown too; the first tick then finds no label and unschedules itself.
    schedule(
        kCountdownKey, [this](float) { tick(); }, 1.0f);
    return true;
}

void MaintenanceDialog::tick() {
    --seconds_;
    // From 3 seconds the label shows the texts for 3, 2 and 1; the third tick reaches 0, stops the
    // timer and leaves the last text standing.
    if (seconds_ <= 0 || !countdown_) {
        unschedule(kCountdownKey);
        return;
    }
    countdown_->setString(Util::formatTimeout(seconds_));
}

void MaintenanceDialog::closeAction() {
    unschedule(kCountdownKey);
    Util::gameExit();
    dismiss();
}
