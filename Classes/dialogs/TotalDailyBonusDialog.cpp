// Sections: creation; picking; revealing; collecting.
#include "dialogs/TotalDailyBonusDialog.h"

#include <functional>
#include <optional>
#include <string>

#include "data/DataCenter.h"
#include "dialogs/CollectDailyBonusDialog.h"
#include "dialogs/DialogParts.h"
#include "dialogs/LabelLine.h"
#include "dialogs/PrizeDraw.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Layer.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"
#include "ui/RandomSource.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kPrizeFont = "fonts/Bebas Neue.ttf";
const engine::Color3B kText{184, 188, 224};
const engine::Color3B kNumber{247, 197, 25};
const engine::Size kCupArea{740, 320};

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

// The amount under a revealed cup: its plate and "$ %d".
engine::LabelTTF* addPrize(engine::Sprite* cup, const char* plate, int amount) {
    const engine::Size s = cup->getContentSize();
    dialog_parts::addPicture(cup, plate, true, engine::Vec2(s.width / 2, s.height / 2 - 50));
    // The label is added after the plate and returned, so that showEmptyCup can recolour it for a
    // missed prize.
    return dialog_parts::addLabel(cup, engine::formatText("$ %d", amount), kPrizeFont, 32,
                                  engine::Vec2(s.width / 2, s.height / 2 - 52));
}

// Builds a one-shot delayed call: a wait followed by `fn`. The callers run it on the dialog
// itself, whose members their lambdas use.
engine::FiniteTimeAction* after(float seconds, std::function<void()> fn) {
    return engine::Sequence::create(engine::DelayTime::create(seconds),
                                    engine::CallFunc::create(std::move(fn)));
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

TotalDailyBonusDialog* TotalDailyBonusDialog::create() {
    return engine::createRef<TotalDailyBonusDialog>();
}

bool TotalDailyBonusDialog::init() {
    if (!Dialog::init()) return false;
    const DataCenter* data = dataCenter();
    // The number of picks is fixed here. collectAction counts this copy down and does not read the
    // list size again, while the list itself is handed to prize_draw::take on each pick.
    m_picksLeft = static_cast<int>(data->dayBonusList.size());
    engine::Sprite* background =
        dialog_parts::addPicture(m_container, "big_dialog_bg.png", true, engine::Vec2(480, 320));
    if (!background) return false;
    const engine::Size s = background->getContentSize();
    dialog_parts::addPicture(background, "welcome_back_label.png", true,
                             engine::Vec2(s.width / 2, s.height - 51));
    label_line::add(background, s.width, s.height - 125,
                    {{"YOU'VE LOGGED IN FOR ", kText},
                     {std::to_string(data->dailyBonusDay), kNumber},
                     {" CONSECUTIVE DAYS", kText}},
                    "YOU'VE LOGGED IN FOR 10 CONSECUTIVE DAYS", "Arial", 32);
    label_line::add(background, s.width, s.height - 164,
                    {{"PICKS", kText}, {std::to_string(m_picksLeft), kNumber}, {" PRIZES NOW", kText}},
                    "PICKS 10 PRIZES NOW", "Arial", 32);
    m_cupLayer = engine::Layer::create();
    if (!m_cupLayer) return false;
    m_cupLayer->setContentSize(kCupArea);
    // The position below is meant for the middle of the cup area, so the anchor must be centred
    // and must count. The area then covers the band from 220 to 540 below the top edge of the
    // background.
    m_cupLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_cupLayer->ignoreAnchorPointForPosition(false);
    m_cupLayer->setPosition(s.width / 2, s.height - 380);
    background->addChild(m_cupLayer);
    // setCup adds its buttons to m_cupLayer and dereferences it unchecked, so the layer has to
    // exist by now.
    setCup();
    // Nothing to pick: straight to the reveal, so the summary still comes and can be closed.
    if (m_picksLeft == 0) runAction(after(kRevealDelaySeconds, [this] { StartShowEmptyCup(); }));
    return true;
}

void TotalDailyBonusDialog::setCup() {
    m_picked.fill(false);
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("disable_cup.png");
    // Without the frame a stand-by size keeps the layout arithmetic defined.
    const engine::Size cup = frame ? frame->getOriginalSize() : engine::Size(110, 130);
    // What remains after a margin of 60 on both sides and five cups is shared by the four gaps. At
    // a cup width of 110 that is (740 - 120 - 550) / 4 = 17.5.
    const float gap = (kCupArea.width - 120 - kCupsPerRow * cup.width) / (kCupsPerRow - 1);
    for (int k = 0; k < kCups; ++k) {
        const int row = k / kCupsPerRow;
        const int column = k % kCupsPerRow;
        // These are cup centres. With cups of 110 by 130, k = 7 is row 1, column 2: x = 55 + 60 +
        // 2 * 127.5 = 370, the middle of the area, and y = 65 + 20 + 140 = 225.
        const engine::Vec2 at(cup.width / 2 + 60 + static_cast<float>(column) * (gap + cup.width),
                              cup.height / 2 + 20 + static_cast<float>(row) * (cup.height + 10));
        KVButton* button = KVButton::create("disable_cup.png", true);
        if (!button) continue;
        button->setPosition(at);
        // The tag is the only link from a button back to its index: collectAction subtracts
        // kCupTag, and replaceCup looks the button up by it.
        button->setTag(kCupTag + k);
        button->addTargetWithActionForControlEvents(
            button, [this, button](engine::Ref*, engine::Control::EventType) { collectAction(button); },
            engine::Control::TouchUpInside);
        m_cupLayer->addChild(button);
    }
}

void TotalDailyBonusDialog::onExit() {
    // The request has this dialog as its delegate, so it is cancelled before the reference to it
    // is dropped and the dialog leaves.
    if (m_collectDailyBonusAPI) m_collectDailyBonusAPI->cancel();
    m_collectDailyBonusAPI.reset();
    Dialog::onExit();
}

// --- picking -------------------------------------------------------------------------------------

bool TotalDailyBonusDialog::isPicked(int cup) const {
    // The range is tested first, because the array access that follows is unchecked.
    return cup >= 0 && cup < kCups && m_picked[static_cast<size_t>(cup)];
}

void TotalDailyBonusDialog::collectAction(engine::Node* cup) {
    Singleton<SoundManager>::getInstance()->playClick();
    // Unpicked buttons stay visible between the last pick and their reveal, so a tap can still
    // arrive here. It must not draw another prize or push the count below zero.
    if (m_picksLeft <= 0) return;
    const int k = cup->getTag() - kCupTag;
    engine::log("collect index:%d", k);
    // A second tap on the same cup would otherwise use up a pick and add another prize to the
    // total.
    if (k < 0 || k >= kCups || m_picked[static_cast<size_t>(k)]) return;
    // StartShowEmptyCup reads this flag to leave the cup out of the missed ones.
    m_picked[static_cast<size_t>(k)] = true;
    engine::Sprite* revealed = replaceCup(k, "enable_cup.png");
    const std::optional<int> prize = prize_draw::take(dataCenter()->dayBonusList, RandomSource::next());
    // A draw without a result counts as 0 but still uses up the pick, so the countdown goes on
    // towards the reveal.
    const int value = prize.value_or(0);
    m_total += value;
    if (revealed) addPrize(revealed, "daily_btn.png", value);
    // Together with the guard at the top, the count reaches zero on one pick only, so the reveal
    // is scheduled once.
    if (--m_picksLeft == 0) runAction(after(kRevealDelaySeconds, [this] { StartShowEmptyCup(); }));
}

engine::Sprite* TotalDailyBonusDialog::replaceCup(int k, const char* frame) {
    engine::Node* button = m_cupLayer->getChildByTag(kCupTag + k);
    if (!button) return nullptr;
    // The button is hidden, not removed: collectAction calls this from the button's own handler,
    // and the position is still read below.
    button->setVisible(false);
    return dialog_parts::addPicture(m_cupLayer, frame, true, button->getPosition());
}

// --- revealing -----------------------------------------------------------------------------------

void TotalDailyBonusDialog::StartShowEmptyCup() {
    for (int k = 0; k < kCups; ++k) {
        if (m_picked[static_cast<size_t>(k)]) continue;
        // The delay follows the cup's index, not its place among the unpicked cups. If cups 0 and
        // 1 were picked, cup 2 still waits 0.2 s and leads the reveal.
        runAction(after(static_cast<float>(k) * kRevealStepSeconds, [this, k] { showEmptyCup(k); }));
    }
    // Counted from the same moment as the cups. The latest possible cup, index 9, appears at 0.9
    // s, which leaves 2.1 s to look at the result.
    runAction(after(kSummaryDelaySeconds, [this] { showCollectDialog(); }));
}

void TotalDailyBonusDialog::showEmptyCup(int index) {
    engine::log("********index: %d", index);
    engine::Sprite* cup = replaceCup(index, "disable_cup.png");
    const std::optional<int> missed = prize_draw::take(dataCenter()->dayMissBonusList, RandomSource::next());
    // A list shorter than the cups left shows the cup without an amount.
    if (!cup || !missed) return;
    // Missed amounts use the greyed plate and text and are not added to m_total.
    if (engine::LabelTTF* label = addPrize(cup, "daily_btn_disable.png", *missed)) {
        label->setColor(engine::Color3B{204, 202, 202});
        label->enableStroke(engine::Color3B{67, 67, 67}, 2);
    }
}

void TotalDailyBonusDialog::showCollectDialog() {
    if (CollectDailyBonusDialog* summary = CollectDailyBonusDialog::create(this, m_total)) summary->show();
}

// --- collecting ----------------------------------------------------------------------------------

void TotalDailyBonusDialog::onCollect() {
    // At most one collection is pending: an earlier one is cancelled and replaced, and the
    // callbacks ignore any request other than the stored one.
    if (m_collectDailyBonusAPI) m_collectDailyBonusAPI->cancel();
    m_collectDailyBonusAPI.reset(QLV_API::CollectDailyBonusAPI::create(this));
    // Started only after it is stored, so that even an answer arriving during start() matches
    // m_collectDailyBonusAPI.
    if (m_collectDailyBonusAPI) m_collectDailyBonusAPI->start();
}

void TotalDailyBonusDialog::closeAction() {
    Singleton<SoundManager>::getInstance()->playClick();
    dismiss();
}

void TotalDailyBonusDialog::requestFinished(KVHTTPRequest* request) {
    if (request != m_collectDailyBonusAPI.get()) return;
    if (m_collectDailyBonusAPI->decodeOk) {
        engine::log("m_collectDailyBonusAPI successful");
        engine::NotificationCenter::getInstance()->postNotification("PAYMENT");
    } else {
        engine::log("m_collectDailyBonusAPI not successful");
    }
    // Both branches end here, after decodeOk has been read. An answer that could not be decoded
    // closes the dialog as well; the summary returns only through requestFailed.
    m_collectDailyBonusAPI.reset();
    delayDismiss(kCloseDelaySeconds);
}

void TotalDailyBonusDialog::requestFailed(KVHTTPRequest* request) {
    if (request != m_collectDailyBonusAPI.get()) return;
    // Cleared before the summary returns, so a retry through onCollect begins with no pending
    // request. m_total is untouched, so the summary is given the same amount.
    m_collectDailyBonusAPI.reset();
    engine::log("m_collectDailyBonusAPI failed");
    // The summary again: its close is the retry, so the player is never left with nothing to press.
    showCollectDialog();
}
