// Collects the daily bonus on the lobby server (sent by the daily-bonus dialog).
#pragma once

#include "network/BaseNetworkRequest.h"

namespace QLV_API {

class CollectDailyBonusAPI : public BaseNetworkRequest {
  public:
    static CollectDailyBonusAPI* create(KVHTTPRequestDelegate* delegate);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
};

}  // namespace QLV_API
