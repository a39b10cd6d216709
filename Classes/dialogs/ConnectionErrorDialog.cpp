/*
 * Shows an error picture, a fixed message and two buttons, all placed on the atlas panel. Both
 * button handlers begin the dismissal first and then do their work, so the exit animation is
 * already under way when the callback or the feedback call runs.
 */
#include "dialogs/ConnectionErrorDialog.h"

#include "app/PlatformAPI.h"
#include "dialogs/DialogParts.h"

ConnectionErrorDialog* ConnectionErrorDialog::create(engine::FiniteTimeAction* callback) {
    return engine::createRef<ConnectionErrorDialog>(callback);
}

bool ConnectionErrorDialog::init(engine::FiniteTimeAction* callback) {
    if (!Dialog::init()) return false;
    // Stored for restartAction(); a null callback leaves the slot empty, and the restart button
    // then only dismisses.
    callback_.reset(callback);
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addPicture(panel.node, "error.png", true, engine::Vec2(s.width / 2, s.height - 51));
    dialog_parts::addMessage(panel.node, kMessage, 35, engine::Size(520, 200),
                             engine::Vec2(s.width / 2, s.height / 2));
    // Both buttons come from atlas frames, 120 units either side of the panel's middle.
    dialog_parts::addButton(panel.node, "restart_btn.png", true, engine::Vec2(s.width / 2 - 120, 51),
                            [this] { restartAction(); });
    dialog_parts::addButton(panel.node, "feedback_btn.png", true, engine::Vec2(s.width / 2 + 120, 51),
                            [this] { feedbackAction(); });
    return true;
}

void ConnectionErrorDialog::restartAction() {
    dismiss();
    // Once: a second tap during the exit animation must not start a second retry.
    callback_.runOnce(this);
}

void ConnectionErrorDialog::feedbackAction() {
    dismiss();
    PlatformAPI::feedback();
}
