/*
 * Builds the resume-or-quit prompt and keeps a class-wide flag that limits it to one at a time.
 * create reads the flag, dialogWillAppear sets it, and both dialogDidDisappear and onExit clear
 * it. The buttons lead to resumeAction, which dismisses the dialog, or quitAction, which ends the
 * game.
 */
#include "dialogs/GameExitDialog.h"

#include "app/Util.h"
#include "data/Singleton.h"
#include "dialogs/DialogParts.h"
#include "ui/SoundManager.h"

bool GameExitDialog::s_bIsShown = false;

GameExitDialog* GameExitDialog::create() {
    if (s_bIsShown) return nullptr;
    return engine::createRef<GameExitDialog>();
}

bool GameExitDialog::init() {
    if (!Dialog::init()) return false;
    const dialog_parts::Panel panel = dialog_parts::reskinnedPanel(m_container);
    dialog_parts::addPicture(panel.node, "ui/reskin/dlg_message_title.png", false, engine::Vec2(480, 506));
    dialog_parts::addMessage(panel.node, kMessage, 35, engine::Size(520, 200), engine::Vec2(480, 316));
    dialog_parts::addButton(panel.node, "ui/reskin/dlg_resume_btn.png", false, engine::Vec2(330, 155),
                            [this] { resumeAction(); });
    dialog_parts::addButton(panel.node, "ui/reskin/dlg_quit_btn.png", false, engine::Vec2(630, 155),
                            [this] { quitAction(); });
    return true;
}

void GameExitDialog::resumeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
}

void GameExitDialog::quitAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    Util::gameExit();
}

void GameExitDialog::dialogWillAppear() {
    // Set before the base class does its part, so a create call made during the entry already gets
    // null.
    s_bIsShown = true;
    Dialog::dialogWillAppear();
}

void GameExitDialog::dialogDidDisappear() {
    s_bIsShown = false;
    Dialog::dialogDidDisappear();
}

void GameExitDialog::onExit() {
    // Covers a dialog removed with its scene; a flag left true would make create return null from
    // then on.
    s_bIsShown = false;
    Dialog::onExit();
}
