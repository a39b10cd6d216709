/*
 * Builds a message panel with one or two buttons and ties each button to a stored callback. Both
 * init overloads run the base setup first, store the callbacks, then lay the title, message and
 * buttons out on the atlas panel in that panel's own coordinates. A release on a button goes to
 * leftAction() or rightAction(), which runs its callback on the dialog and then starts the
 * dismissal.
 */
#include "dialogs/ConfirmDialog.h"

#include "dialogs/DialogParts.h"

ConfirmDialog* ConfirmDialog::create(const std::string& title, const std::string& message,
                                     const std::string& buttonImage, engine::FiniteTimeAction* callback) {
    return engine::createRef<ConfirmDialog>(title, message, buttonImage, callback);
}

ConfirmDialog* ConfirmDialog::create(const std::string& title, const std::string& message,
                                     const std::string& leftImage, const std::string& rightImage,
                                     engine::FiniteTimeAction* leftCallback,
                                     engine::FiniteTimeAction* rightCallback) {
    return engine::createRef<ConfirmDialog>(title, message, leftImage, rightImage, leftCallback,
                                            rightCallback);
}

bool ConfirmDialog::init(const std::string& title, const std::string& message, const std::string& buttonImage,
                         engine::FiniteTimeAction* callback) {
    // The base init creates m_container, so it has to succeed before anything is placed on the
    // panel.
    if (!Dialog::init()) return false;
    // The single button shares the left slot and leftAction(); right_ stays empty in this form.
    left_.reset(callback);
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addLabel(panel.node, title, "Arial", 40, engine::Vec2(s.width / 2, s.height - 51));
    dialog_parts::addMessage(panel.node, message, 32, engine::Size(600, 250),
                             engine::Vec2(s.width / 2, s.height / 2 + 30));
    dialog_parts::addButton(panel.node, buttonImage, false, engine::Vec2(s.width / 2, 51),
                            [this] { leftAction(); });
    return true;
}

bool ConfirmDialog::init(const std::string& title, const std::string& message, const std::string& leftImage,
                         const std::string& rightImage, engine::FiniteTimeAction* leftCallback,
                         engine::FiniteTimeAction* rightCallback) {
    if (!Dialog::init()) return false;
    left_.reset(leftCallback);
    right_.reset(rightCallback);
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addLabel(panel.node, title, "Arial", 40, engine::Vec2(s.width / 2, s.height / 2 - 51));
    dialog_parts::addMessage(panel.node, message, 32, engine::Size(600, 250),
                             engine::Vec2(s.width / 2, s.height / 2));
    // The two buttons sit 125 units either side of the panel's middle, so their centres are 250
    // apart.
    dialog_parts::addButton(panel.node, leftImage, false, engine::Vec2(s.width / 2 - 125, 51),
                            [this] { leftAction(); });
    dialog_parts::addButton(panel.node, rightImage, false, engine::Vec2(s.width / 2 + 125, 51),
                            [this] { rightAction(); });
    return true;
}

void ConfirmDialog::leftAction() {
    // The callback runs to completion inside this call, before the exit begins. An empty slot is
    // skipped, so a button without a callback just closes the dialog.
    left_.runOnce(this);
    dismiss();
}

void ConfirmDialog::rightAction() {
    right_.runOnce(this);
    dismiss();
}
