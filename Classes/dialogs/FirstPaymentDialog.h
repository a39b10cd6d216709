// FirstPaymentDialog: the full-screen advertisement of the one first-purchase offer not bought yet.
// The whole picture is the buy button; from the end of its entry a "PAYMENT" notification (a
// completed purchase) closes it. Without an open offer there is no dialog.
#pragma once

#include <string>
#include <vector>

#include "dialogs/Dialog.h"

class FirstPaymentDialog : public Dialog {
  public:
    static constexpr float kBuyDelaySeconds = 0.1f;

    // Null when no first-purchase offer is open.
    static FirstPaymentDialog* create();
    ~FirstPaymentDialog() override;
    bool init() override;
    void dialogDidAppear() override;
    void onExit() override;

    // Logs the entries and picks one of the non-empty ones at random; its index, or -1 when none.
    int randomPayInfo(const std::vector<std::string>& list);
    void buyAction();
    void delayBuy(const std::string& productId);
    void onPaymentSucceed();
    void closeAction();

    const std::string& getProductId() const { return m_productId; }

  private:
    std::string m_productId;
};
