/*
 * Asks for a rating and hands control on once the dialog is gone. Both buttons dismiss it;
 * rateAction also calls setRated and then the platform's rate function. The flag that create
 * checks is set in dialogDidAppear and cleared in dialogDidDisappear, which then runs the stored
 * continuation.
 */
#include "dialogs/RateDialog.h"

#include "app/PlatformAPI.h"
#include "data/DataCenter.h"
#include "dialogs/DialogParts.h"
#include "ui/SoundManager.h"

bool RateDialog::s_isShown = false;

RateDialog* RateDialog::create() {
    if (s_isShown) return nullptr;
    return engine::createRef<RateDialog>();
}

bool RateDialog::init() {
    if (!Dialog::init()) return false;
    const dialog_parts::Panel panel = dialog_parts::reskinnedPanel(m_container);
    dialog_parts::addPicture(panel.node, "ui/reskin/dlg_message_title.png", false, engine::Vec2(480, 506));
    dialog_parts::addMessage(panel.node, kMessage, 35, engine::Size(520, 200), engine::Vec2(480, 316));
    dialog_parts::addButton(panel.node, "ui/reskin/dlg_resume_btn.png", false, engine::Vec2(330, 166),
                            [this] { resumeAction(); });
    dialog_parts::addButton(panel.node, "ui/reskin/dlg_rate_btn.png", false, engine::Vec2(630, 166),
                            [this] { rateAction(); });
    return true;
}

void RateDialog::resumeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
}

void RateDialog::rateAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
    // Marked as soon as the button is pressed; what the player does afterwards is not checked
    // here.
    Singleton<DataCenter>::getInstance()->setRated();
    PlatformAPI::rate();
}

void RateDialog::dialogDidAppear() {
    s_isShown = true;
    Dialog::dialogDidAppear();
}

void RateDialog::dialogDidDisappear() {
    s_isShown = false;
    Dialog::dialogDidDisappear();
    // Comes last, after the flag is cleared, so a continuation that creates another RateDialog
    // does not get null.
    callback_.runOnce(this);
}

void RateDialog::onExit() {
    // Gone with its scene: the continuation is dropped unrun, and the next prompt may show.
    callback_.reset();
    s_isShown = false;
    Dialog::onExit();
}
