/*
 * Offers a login button and a close button on the atlas panel, each with its own stored callback.
 * Both handlers run their callback on the dialog first and then dismiss it.
 */
#include "dialogs/FacebookDialog.h"

#include "dialogs/DialogParts.h"

FacebookDialog* FacebookDialog::create(engine::FiniteTimeAction* loginCallback,
                                       engine::FiniteTimeAction* closeCallback) {
    return engine::createRef<FacebookDialog>(loginCallback, closeCallback);
}

bool FacebookDialog::init(engine::FiniteTimeAction* loginCallback, engine::FiniteTimeAction* closeCallback) {
    if (!Dialog::init()) return false;
    // Each slot may be empty; its button then just closes the dialog.
    login_.reset(loginCallback);
    close_.reset(closeCallback);
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addLabel(panel.node, kTitle, "Arial", 40, engine::Vec2(s.width / 2, s.height / 2 - 51));
    // Positions are relative to the panel's middle, here 40 units above it.
    dialog_parts::addButton(panel.node, "facebook_connect_btn.png", true,
                            engine::Vec2(s.width / 2, s.height / 2 + 40), [this] { loginAction(); });
    dialog_parts::addButton(panel.node, "close_btn.png", true, engine::Vec2(s.width / 2, 50),
                            [this] { closeAction(); });
    return true;
}

void FacebookDialog::loginAction() {
    // The slot is emptied as it runs, so another tap during the exit cannot start a second login.
    login_.runOnce(this);
    dismiss();
}

void FacebookDialog::closeAction() {
    close_.runOnce(this);
    dismiss();
}
