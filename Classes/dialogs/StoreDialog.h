// StoreDialog: the coin store. Up to five packages of the lobby configuration, one row each (coins,
// bonus percentage, total, price, buy button); the row of an open first-purchase offer is covered by
// an animated offer row with a buy button of its own. A buy press hands the product id to the host
// store; from the first press on, a "PAYMENT" notification (a completed purchase) closes the store.
//
// Sections: creation; rows; buying; closing.
#pragma once

#include <string>
#include <vector>

#include "dialogs/Dialog.h"
#include "dialogs/DialogCallback.h"

namespace engine {
class Sprite;
}
class KVButton;

class StoreDialog : public Dialog {
  public:
    static constexpr int kMaxRows = 5;
    // Buy button of row i: kNormalBuyTag + i; offer row of row i and its buy button: kOfferTag + i.
    static constexpr int kNormalBuyTag = 33304;
    static constexpr int kOfferTag = 39184;
    static constexpr float kOfferFadeSeconds = 1.5f;
    static constexpr float kBuyDelaySeconds = 0.1f;

    // --- creation ---------------------------------------------------------------------------------
    static StoreDialog* create();
    ~StoreDialog() override;
    bool init() override;
    void onExit() override;

    // --- rows -------------------------------------------------------------------------------------
    void showCoinView();
    // The row's buy button (null when its frame is missing).
    KVButton* createNormalPayBtn(int row);
    void createFirstPayBtn(int row);

    // --- buying -----------------------------------------------------------------------------------
    // Every buy button of the store; the button's tag names the product.
    void buyAction(engine::Node* button);
    void delayBuy(const std::string& productId);
    void onPaymentSucceed();
    // Run on every buy press (a call-function action, retained; optional).
    void setBuyCallBack(engine::FiniteTimeAction* callback);

    // --- closing ----------------------------------------------------------------------------------
    void closeAction();
    // Run after the close button has started the dismiss (a call-function action, retained; optional).
    void setCloseCallBack(engine::FiniteTimeAction* callback);

    engine::Sprite* getBackground() const { return m_background; }

  private:
    engine::Sprite* m_background = nullptr;       // owned as a child of the panel
    std::vector<std::string> m_firstPaymentList;  // as taken when the store was built
    DialogCallback m_buyCallback;
    DialogCallback m_closeCallback;
};
