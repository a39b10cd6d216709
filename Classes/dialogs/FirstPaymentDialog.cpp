/*
 * Shows one randomly picked first-payment offer as a large advert that is itself the buy button.
 * Init picks the offer and loads its artwork. A tap on the advert starts the purchase after a
 * short delay and leaves the dialog open. The dialog closes on a payment notification, which it
 * listens for once its entry animation has ended, or on the exit button.
 */
#include "dialogs/FirstPaymentDialog.h"

#include "app/PlatformAPI.h"
#include "data/DataCenter.h"
#include "dialogs/DialogParts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"
#include "ui/RandomSource.h"
#include "ui/SoundManager.h"

namespace {

constexpr const char* kPayment = "PAYMENT";

void playClick() {
    Singleton<SoundManager>::getInstance()->playSound("sound/click", false);
}

}  // namespace

FirstPaymentDialog* FirstPaymentDialog::create() {
    return engine::createRef<FirstPaymentDialog>();
}

FirstPaymentDialog::~FirstPaymentDialog() {
    // The observer captures this object, so it must not stay registered after the object is gone.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool FirstPaymentDialog::init() {
    if (!Dialog::init()) return false;
    // Picked before any artwork is loaded, so with no offer available init fails without touching
    // the sprite cache.
    const int offer = randomPayInfo(Singleton<DataCenter>::getInstance()->getFirstPaymentList());
    if (offer < 0) return false;
    // Loaded before the buttons and pictures below, which look their frames up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/dialog/firstpayment.plist",
                                                                     "ui/dialog/firstpayment.pvr.ccz");
    KVButton* advert = dialog_parts::addButton(m_container, "firstpayment_bg.png", true,
                                               engine::Vec2(480, 320), [this] { buyAction(); });
    if (!advert) return false;
    dialog_parts::addButton(m_container, "exit_btn.png", true, engine::Vec2(940, 590),
                            [this] { closeAction(); });
    const float width = advert->getContentSize().width;
    // The offer's list index selects the artwork: index 2 uses "fp_coin_2.png" and
    // "fp_price_2.png". Both are children of the advert and use its coordinates.
    dialog_parts::addPicture(advert, engine::formatText("fp_coin_%d.png", offer), true,
                             engine::Vec2(width / 2 + 35, 365));
    dialog_parts::addPicture(advert, engine::formatText("fp_price_%d.png", offer), true,
                             engine::Vec2(width / 2, 240));
    return true;
}

void FirstPaymentDialog::dialogDidAppear() {
    Dialog::dialogDidAppear();
    engine::NotificationCenter::getInstance()->addObserver(this, kPayment,
                                                           [this](engine::Ref*) { onPaymentSucceed(); });
}

void FirstPaymentDialog::onExit() {
    // Stops payment reports from reaching a dialog that has left the scene.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Dialog::onExit();
}

int FirstPaymentDialog::randomPayInfo(const std::vector<std::string>& list) {
    std::vector<int> open;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::log("%s", list[i].c_str());
        // Empty entries are not on offer, but positions are kept because they also number the
        // images.
        if (!list[i].empty()) open.push_back(static_cast<int>(i));
    }
    if (open.empty()) return -1;
    // Picks among the open positions, not the whole list: for {"a", "", "c"} open is {0, 2}, and a
    // random 5 gives 5 % 2 = 1, so position 2.
    const int chosen = open[RandomSource::next() % open.size()];
    m_productId = list[static_cast<size_t>(chosen)];
    return chosen;
}

void FirstPaymentDialog::buyAction() {
    playClick();
    // A copy, so the delayed call buys the product that was current at the tap.
    const std::string productId = m_productId;
    runAction(engine::Sequence::create(engine::DelayTime::create(kBuyDelaySeconds),
                                       engine::CallFunc::create([this, productId] { delayBuy(productId); })));
}

void FirstPaymentDialog::delayBuy(const std::string& productId) {
    engine::log("payId = %s", productId.c_str());
    PlatformAPI::buyItem(productId, Singleton<DataCenter>::getInstance()->getPlayerId());
}

void FirstPaymentDialog::onPaymentSucceed() {
    // Once: a second purchase report must not replay the exit.
    engine::NotificationCenter::getInstance()->removeObserver(this, kPayment);
    dismiss();
}

void FirstPaymentDialog::closeAction() {
    playClick();
    // Unsubscribes first, so a payment report arriving during the exit does not dismiss the dialog
    // again.
    engine::NotificationCenter::getInstance()->removeObserver(this, kPayment);
    dismiss();
}
