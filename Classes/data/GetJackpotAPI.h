// The progressive jackpot shown on the machines, from the game server.
#pragma once

#include "network/BaseNetworkRequest.h"

class GetJackpotAPI : public BaseNetworkRequest {
  public:
    static GetJackpotAPI* create(KVHTTPRequestDelegate* delegate);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
};
