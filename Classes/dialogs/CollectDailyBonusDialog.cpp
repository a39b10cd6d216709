/*
 * Shows the total won from the daily bonus and how many picks wait tomorrow, then hands control
 * back to the parent dialog on closing. The total is passed in by the caller, while the number of
 * picks is the one the login put in the data centre. Nothing is credited here; the parent's
 * onCollect is called once the dialog is dismissed.
 */
#include "dialogs/CollectDailyBonusDialog.h"

#include "data/DataCenter.h"
#include "dialogs/DialogParts.h"
#include "dialogs/LabelLine.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "ui/SoundManager.h"

namespace {

const engine::Color3B kText{184, 188, 224};
const engine::Color3B kNumber{247, 197, 25};

}  // namespace

CollectDailyBonusDialog* CollectDailyBonusDialog::create(TotalDailyBonusDialog* parent, long long total) {
    return engine::createRef<CollectDailyBonusDialog>(parent, total);
}

bool CollectDailyBonusDialog::init(TotalDailyBonusDialog* parent, long long total) {
    if (!Dialog::init()) return false;
    m_parent.reset(parent);
    const dialog_parts::Panel panel = dialog_parts::atlasPanel(m_container);
    const engine::Size& s = panel.size;
    dialog_parts::addPicture(panel.node, "total_daily_bonus_label.png", true,
                             engine::Vec2(s.width / 2, s.height - 51));
    // The button is the one part whose absence makes init fail, because closeAction is reached
    // through it.
    if (!dialog_parts::addButton(panel.node, "close_btn.png", true, engine::Vec2(s.width / 2, 50),
                                 [this] { closeAction(); }))
        return false;
    const int tomorrow = Singleton<DataCenter>::getInstance()->dailyBonusNextCount;
    label_line::add(
        panel.node, s.width, s.height - 190,
        {{"COME BACK TOMORROW FOR ", kText}, {std::to_string(tomorrow), kNumber}, {" PICKS", kText}},
        "COME BACK TOMORROW FOR 10 PICKS", "Arial", 32);
    engine::Sprite* money = dialog_parts::addPicture(panel.node, "total_daily_bonus_money_bg.png", true,
                                                     engine::Vec2(s.width / 2, s.height - 290));
    // If the background picture could not be added, the amount goes straight on the panel at the
    // same height: 290 for the picture plus the 2 of its inner offset gives 292.
    engine::Node* amountParent = money ? static_cast<engine::Node*>(money) : panel.node;
    const engine::Vec2 centre =
        money ? engine::Vec2(money->getContentSize().width / 2, money->getContentSize().height / 2 - 2)
              : engine::Vec2(s.width / 2, s.height - 292);
    if (engine::LabelTTF* amount = dialog_parts::addLabel(amountParent, engine::formatText("$  %lld", total),
                                                          "fonts/Bebas Neue.ttf", 55, centre)) {
        amount->setColor(engine::Color3B{249, 199, 39});
    }
    return true;
}

void CollectDailyBonusDialog::closeAction() {
    // A second tap may come before the dialog is gone; without this guard the parent would be told
    // to collect twice.
    if (m_closed) return;
    m_closed = true;
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
    if (m_parent) m_parent->onCollect();
}
