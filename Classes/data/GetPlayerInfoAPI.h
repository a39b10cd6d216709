// Refreshes the account's balances and level for one machine (no screen sends it).
#pragma once

#include "network/BaseNetworkRequest.h"

struct GameInfo;

class GetPlayerInfoAPI : public BaseNetworkRequest {
  public:
    static GetPlayerInfoAPI* create(KVHTTPRequestDelegate* delegate, const GameInfo& game);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
};
