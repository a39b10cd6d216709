// Asks the lobby server how long until the timed bonus; anchors the countdown on the device clock.
#pragma once

#include "network/BaseNetworkRequest.h"

namespace QLV_API {

class GetNextBonusTimeAPI : public BaseNetworkRequest {
  public:
    static GetNextBonusTimeAPI* create(KVHTTPRequestDelegate* delegate);

    // The answer's "seconds"; the lobby asks for a reminder when it exceeds 60.
    int secondsUntilBonus = 0;

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
};

}  // namespace QLV_API
