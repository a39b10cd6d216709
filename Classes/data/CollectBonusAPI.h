// Collects the timed bonus on the lobby server; the answer sets the next bonus time and balances.
#pragma once

#include "network/BaseNetworkRequest.h"

namespace QLV_API {

class CollectBonusAPI : public BaseNetworkRequest {
  public:
    static CollectBonusAPI* create(KVHTTPRequestDelegate* delegate);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
};

}  // namespace QLV_API
