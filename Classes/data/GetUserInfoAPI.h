// Refreshes the player's id, name and coins from the lobby server (used by the tournament dialog).
#pragma once

#include "network/BaseNetworkRequest.h"

class GetUserInfoAPI : public BaseNetworkRequest {
  public:
    static GetUserInfoAPI* create(KVHTTPRequestDelegate* delegate);

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
    const char* decodeFailureLog() const override { return "GetUserInfoAPI decode failed"; }
};
