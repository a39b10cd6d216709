// Purchase verification (lobby server): Google and Amazon, each signed by the request key.
#pragma once

#include "api/RequestKey.h"
#include "game/Accounts.h"
#include "game/Purchases.h"
#include "http/Router.h"

namespace slotsrv {

class PurchaseApi {
  public:
    PurchaseApi(Accounts& accounts, Purchases& purchases, const RequestKey& key);
    void addRoutes(Router& router);

  private:
    Reply verifyGoogle(const ApiRequest& request);
    Reply verifyAmazon(const ApiRequest& request);
    Reply answer(const Result<PurchaseResult>& result);

    Accounts& accounts_;
    Purchases& purchases_;
    const RequestKey& key_;
};

}  // namespace slotsrv
