// Sections: creation; rows; buying; closing.
#include "dialogs/StoreDialog.h"

#include <algorithm>
#include <functional>

#include "app/PlatformAPI.h"
#include "data/DataCenter.h"
#include "dialogs/DialogParts.h"
#include "dialogs/FrameLoop.h"
#include "dialogs/StoreFigures.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kFont = "fonts/Bebas Neue.ttf";
constexpr const char* kPayment = "PAYMENT";

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

// Rows go down from the top in steps of 66: on a background 560 high, row 0 is at 400 and row 4 at
// 136. Both kinds of row use it, which puts an offer exactly over its package.
float rowY(const engine::Size& background, int row) {
    return background.height - 160 - 66 * static_cast<float>(row);
}

engine::LabelTTF* addRowLabel(engine::Node* row, const std::string& text, float size,
                              const engine::Vec2& at) {
    return dialog_parts::addLabel(row, text, kFont, size, at);
}

// A buy button tagged with its product's place, calling `pressed` with itself on release inside.
KVButton* addBuyButton(engine::Node* row, const std::string& frame, const engine::Vec2& at, int tag,
                       std::function<void(engine::Node*)> pressed) {
    KVButton* button = KVButton::create(frame, true);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setTag(tag);
    // The handler lives in the button, a descendant of the store it calls.
    button->addTargetWithActionForControlEvents(
        button,
        [button, pressed = std::move(pressed)](engine::Ref*, engine::Control::EventType) { pressed(button); },
        engine::Control::TouchUpInside);
    row->addChild(button);
    return button;
}

// Fully transparent now, opaque after the offer's fade-in.
void fadeIn(engine::Node* node) {
    // Takes null so that callers can pass the result of addPicture without checking it.
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(StoreDialog::kOfferFadeSeconds));
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

StoreDialog* StoreDialog::create() {
    return engine::createRef<StoreDialog>();
}

StoreDialog::~StoreDialog() {
    // The observer's handler holds a plain this pointer, so no registration may outlive the store.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool StoreDialog::init() {
    if (!Dialog::init()) return false;
    // showCoinView parents its rows to this picture and measures it, so init gives up without it.
    m_background = dialog_parts::addPicture(m_container, "big_dialog_bg.png", true, engine::Vec2(480, 320));
    if (!m_background) return false;
    const engine::Size s = m_background->getContentSize();
    dialog_parts::addPicture(m_background, "buy_coins_label.png", true,
                             engine::Vec2(s.width / 2, s.height - 51));
    if (engine::Sprite* items = dialog_parts::addPicture(m_background, "store_items_bg.png", true,
                                                         engine::Vec2(s.width / 2, s.height / 2))) {
        items->setScaleY(0.7f);
    }
    dialog_parts::addButton(m_background, "close_btn.png", true, engine::Vec2(s.width / 2, 60),
                            [this] { closeAction(); });
    dialog_parts::addPicture(m_background, "free_label.png", true, engine::Vec2(269, s.height - 109));
    showCoinView();
    return true;
}

void StoreDialog::onExit() {
    // Once the store has left its scene, a payment report must not start a dismiss on it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Dialog::onExit();
}

// --- rows ----------------------------------------------------------------------------------------

void StoreDialog::showCoinView() {
    // 7 products give 5 rows, 3 give 3, and none leave the list empty.
    const int rows = std::min<int>(static_cast<int>(dataCenter()->storeProducts.size()), kMaxRows);
    // Kept in a member because buyAction looks the offer products up in it, so an offer button
    // buys the product it was built for.
    m_firstPaymentList = dataCenter()->getFirstPaymentList();
    for (int i = 0; i < rows; ++i) {
        KVButton* buy = createNormalPayBtn(i);
        const size_t index = static_cast<size_t>(i);
        // The list runs parallel to the products, with an empty id where no offer is open. {"",
        // "a"} over five rows puts an offer on row 1 alone; rows 2 to 4 lie past its end.
        if (index >= m_firstPaymentList.size() || m_firstPaymentList[index].empty()) continue;
        // The package's own button lies beneath the offer row and must not take the press.
        if (buy) buy->setEnabled(false);
        createFirstPayBtn(i);
    }
}

// Expects row to be below the product count, which the loop in showCoinView ensures. The cell is
// the parent of the row's labels and button, so their positions are relative to it.
KVButton* StoreDialog::createNormalPayBtn(int row) {
    const PayInfo& package = dataCenter()->storeProducts[static_cast<size_t>(row)];
    const engine::Size s = m_background->getContentSize();
    engine::Sprite* cell = dialog_parts::addPicture(m_background, "cotent_bg.png", true,
                                                    engine::Vec2(s.width / 2, rowY(s, row)));
    if (!cell) return nullptr;
    const float h = cell->getContentSize().height;
    addRowLabel(cell, store_figures::coins(package), 38, engine::Vec2(93, h / 2));
    if (engine::LabelTTF* bonus =
            addRowLabel(cell, store_figures::bonusPercent(package), 38, engine::Vec2(240, h / 2))) {
        bonus->setColor(engine::Color3B{63, 31, 4});
    }
    if (engine::LabelTTF* total =
            addRowLabel(cell, store_figures::total(package), 36, engine::Vec2(360, h / 2 - 2))) {
        // Anchored at the left so that totals of different lengths all start at x = 360.
        total->setAnchorPoint(engine::Vec2(0, 0.5f));
    }
    if (engine::LabelTTF* price = addRowLabel(cell, package.cost, 38, engine::Vec2(560, h / 2 - 2))) {
        price->setColor(engine::Color3B{209, 214, 255});
    }
    KVButton* buy = addBuyButton(cell, "dialog_buy_btn.png", engine::Vec2(710, h / 2), kNormalBuyTag + row,
                                 [this](engine::Node* button) { buyAction(button); });
    if (buy) buy->setScale(0.8f);
    return buy;
}

void StoreDialog::createFirstPayBtn(int row) {
    const engine::Size s = m_background->getContentSize();
    engine::Sprite* cell =
        dialog_parts::addPicture(m_background, "fp_cell.png", true, engine::Vec2(s.width / 2, rowY(s, row)));
    if (!cell) return;
    // The buy button below gets the same number; buyAction reads it from the button, not from the
    // cell.
    cell->setTag(kOfferTag + row);
    fadeIn(cell);
    const float h = cell->getContentSize().height;
    fadeIn(dialog_parts::addPicture(cell, "store_coin.png", true, engine::Vec2(420, h / 2)));
    fadeIn(dialog_parts::addPicture(cell, engine::formatText("store_fp_count_%d.png", row), true,
                                    engine::Vec2(530, h / 2 - 4)));
    if (engine::Sprite* badge =
            dialog_parts::addPicture(cell, "fp_x3_anim_0.png", true, engine::Vec2(210, h / 2))) {
        // Frames 0 to 13 and then 0 again, so the badge rests on its first picture during the
        // pause. 15 frames at 0.1 s plus 1.0 s make a round of 2.5 s.
        std::vector<int> frames = frame_loop::upTo(14);
        frames.push_back(0);
        if (engine::Action* loop = frame_loop::create({"fp_x3_anim_", frames, 0.1f, 0, 1.0f}))
            badge->runAction(loop);
        fadeIn(badge);
    }
    KVButton* buy =
        addBuyButton(cell, engine::formatText("store_fp_btn_%d.png", row), engine::Vec2(725, h / 2),
                     kOfferTag + row, [this](engine::Node* button) { buyAction(button); });
    if (!buy) return;
    fadeIn(buy);
    const engine::Size b = buy->getContentSize();
    if (engine::Sprite* shine = dialog_parts::addPicture(buy, "fp_btn_light_anim_0.png", true,
                                                         engine::Vec2(b.width / 2, b.height / 2))) {
        // 1.3 s of waiting, 10 frames at 0.1 s and 0.2 s after them also make 2.5 s, so with all
        // frames present shine and badge repeat in step. Changing one timing alone would let them
        // drift apart.
        if (engine::Action* loop =
                frame_loop::create({"fp_btn_light_anim_", frame_loop::upTo(10), 0.1f, 1.3f, 0.2f}))
            shine->runAction(loop);
        fadeIn(shine);
    }
}

// --- buying --------------------------------------------------------------------------------------

void StoreDialog::buyAction(engine::Node* button) {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    // Comes before the product lookup, so it also runs for a press that names no product.
    m_buyCallback.run(this);
    const int tag = button->getTag();
    std::string productId;
    const std::vector<PayInfo>& products = dataCenter()->storeProducts;
    // The two tag ranges do not meet: package tags go from 33304 to 33308, offer tags start at
    // 39184. Tag 33306 is product 2, tag 39186 entry 2 of the offer list.
    if (tag < kOfferTag) {
        const int index = tag - kNormalBuyTag;
        // The products are read afresh here and may have become fewer since the rows were built,
        // so the index is checked again.
        if (index >= 0 && index < static_cast<int>(products.size()))
            productId = products[static_cast<size_t>(index)].id;
    } else {
        const int index = tag - kOfferTag;
        if (index < static_cast<int>(m_firstPaymentList.size()))
            productId = m_firstPaymentList[static_cast<size_t>(index)];
    }
    if (productId.empty()) {
        engine::log("store: button %d names no product", tag);
        return;
    }
    // productId is captured by value because the local is gone when the 0.1 s delay ends.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBuyDelaySeconds),
                                       engine::CallFunc::create([this, productId] { delayBuy(productId); })));
}

void StoreDialog::delayBuy(const std::string& productId) {
    engine::log("payId = %s", productId.c_str());
    // Registered before buyItem so that a purchase reported during that call is not missed.
    engine::NotificationCenter::getInstance()->addObserver(this, kPayment,
                                                           [this](engine::Ref*) { onPaymentSucceed(); });
    PlatformAPI::buyItem(productId, dataCenter()->getPlayerId());
}

void StoreDialog::onPaymentSucceed() {
    // Once: a second purchase report must not replay the exit.
    engine::NotificationCenter::getInstance()->removeObserver(this, kPayment);
    dismiss();
}

void StoreDialog::setBuyCallBack(engine::FiniteTimeAction* callback) {
    m_buyCallback.reset(callback);
}

// --- closing -------------------------------------------------------------------------------------

void StoreDialog::closeAction() {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
    // A payment reported after this must not dismiss the store a second time.
    engine::NotificationCenter::getInstance()->removeObserver(this, kPayment);
    dismiss();
    // Runs on this path alone: a store closed by a payment does not run the close callback.
    m_closeCallback.runOnce(this);
}

void StoreDialog::setCloseCallBack(engine::FiniteTimeAction* callback) {
    m_closeCallback.reset(callback);
}
