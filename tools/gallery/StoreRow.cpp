/*
 * Stacks three buttons, each bound to a plain function that logs what is on offer and opens a
 * dialog. The functions keep no state and read products, offers and bonuses from DataCenter at the
 * moment of the press. Separately, while the row is entered, it listens for "PAYMENT"
 * notifications and passes them to the owner's callback.
 */
#include "StoreRow.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "GalleryButton.h"
#include "data/DataCenter.h"
#include "dialogs/FirstPaymentDialog.h"
#include "dialogs/StoreDialog.h"
#include "dialogs/TotalDailyBonusDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/services/NotificationCenter.h"
#include "ui/KVButton.h"

namespace gallery {

namespace {

constexpr const char* kButtonFrame = "daily_btn.png";
// Step from one button to the next, downwards: the buttons sit at y 0, -45 and -90, which leaves 5
// units between buttons 40 high.
constexpr float kSpacing = 45;
const engine::Size kButtonSize{136, 40};

DataCenter* dataCenter() {
    return Singleton<DataCenter>::getInstance();
}

void showStore() {
    const std::vector<PayInfo>& products = dataCenter()->storeProducts;
    // Logs no more rows than the dialog's row limit, or fewer when the product list is shorter.
    const size_t rows = std::min<size_t>(products.size(), StoreDialog::kMaxRows);
    for (size_t i = 0; i < rows; ++i) {
        engine::log("gallery: store row %zu is %s, %d coins + %d bonus", i, products[i].id.c_str(),
                    products[i].coin, products[i].bonus);
    }
    StoreDialog* store = StoreDialog::create();
    if (!store) return;
    store->setCloseCallBack(engine::CallFunc::create([] { engine::log("gallery: store closed"); }));
    engine::log("gallery: showing store dialog");
    store->show();
}

// A null dialog is treated as no offer being open, which is logged and not handled as an error.
void showOffer() {
    FirstPaymentDialog* offer = FirstPaymentDialog::create();
    if (!offer) {
        engine::log("gallery: no first-purchase offer open");
        return;
    }
    // The search serves the log alone. If no offer has the dialog's product id, the dialog is
    // shown without that line.
    for (const PayInfo& p : dataCenter()->firstPurchaseOffers) {
        if (p.id != offer->getProductId()) continue;
        engine::log("gallery: showing first-purchase offer %s, %d coins + %d bonus", p.id.c_str(), p.coin,
                    p.bonus);
    }
    offer->show();
}

void showDailyBonus() {
    const DataCenter* data = dataCenter();
    if (data->canDailyBonus <= 0) {
        engine::log("gallery: no daily bonus today");
        return;
    }
    TotalDailyBonusDialog* game = TotalDailyBonusDialog::create();
    if (!game) return;
    // The 0LL start value makes the sum run in long long. A list of 100, 200 and 300 is logged as
    // 3 picks worth 600.
    const long long worth = std::accumulate(data->dayBonusList.begin(), data->dayBonusList.end(), 0LL);
    engine::log("gallery: showing daily bonus, %zu picks worth %lld", data->dayBonusList.size(), worth);
    game->show();
}

}  // namespace

StoreRow* StoreRow::create(std::function<void()> balanceChanged) {
    return engine::createRef<StoreRow>(std::move(balanceChanged));
}

// Repeats the removal done in onExit(), because the observer captures this and must not outlive
// the node.
StoreRow::~StoreRow() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool StoreRow::init(std::function<void()> balanceChanged) {
    if (!Node::init()) return false;
    balanceChanged_ = std::move(balanceChanged);
    struct Entry {
        const char* title;
        void (*open)();
    };
    const Entry entries[] = {{"STORE", showStore}, {"OFFER", showOffer}, {"DAILY BONUS", showDailyBonus}};
    float y = 0;
    for (const Entry& entry : entries) {
        // One button that cannot be built fails the whole row.
        KVButton* button = addButton(this, entry.title, 15, kButtonFrame, engine::Vec2(0, y), entry.open);
        if (!button) return false;
        // The frame is narrower than the titles: widen it and centre the title again.
        button->setPreferredSize(kButtonSize);
        // The title label is looked up per state, so both states are centred, at (68, 20); a state
        // without a label is skipped.
        for (auto state : {engine::Control::State::Normal, engine::Control::State::Highlighted}) {
            if (engine::LabelTTF* title = button->getTitleLabelForState(state)) {
                title->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
            }
        }
        y -= kSpacing;
    }
    return true;
}

// Registering here and removing in onExit() keeps one observer per stay on stage. Payments made
// while the row is off stage are not reported.
void StoreRow::onEnter() {
    Node::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, "PAYMENT", [this](engine::Ref*) {
        engine::log("gallery: payment, balance %lld", dataCenter()->getCoin());
        // The callback is optional; an empty function is skipped after the balance has been
        // logged.
        if (balanceChanged_) balanceChanged_();
    });
}

void StoreRow::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Node::onExit();
}

}  // namespace gallery
