// Store purchases: the purchase data names the product and the order; an order is credited once
// (a second delivery of the same order id, blanks around it ignored, is refused) and a
// first-purchase offer once per player. With a store public key configured, Google
// purchase data must carry a valid signature. Amazon receipts cannot be checked offline: they are
// credited only while `amazon_trust_receipts` is on.
//
// Purchase data, as JSON text: Google {"orderId", "productId", "purchaseState" (optional, 0 =
// purchased)}; Amazon {"receiptId", "sku"}.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "store/Database.h"
#include "util/Clock.h"

namespace slotsrv {

struct PurchaseResult {
    std::string productId;
    std::string orderId;
    int64_t credits = 0;  // balances after the credit
    int64_t gems = 0;
    int64_t tickets = 0;
};

class Purchases {
  public:
    Purchases(Database& db, const Clock& clock, const Settings& settings);

    Result<PurchaseResult> creditGoogle(int64_t playerId, const std::string& data,
                                        const std::string& signature);
    Result<PurchaseResult> creditAmazon(int64_t playerId, const std::string& data, const std::string& userId);
    // Product ids the player has bought, oldest first.
    Result<std::vector<std::string>> bought(int64_t playerId);

  private:
    Result<PurchaseResult> credit(int64_t playerId, const std::string& store, const std::string& orderId,
                                  const std::string& productId);

    Database& db_;
    const Clock& clock_;
    std::string publicKey_;
    bool trustAmazon_;
};

}  // namespace slotsrv
