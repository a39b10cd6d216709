// Verifies an app-store receipt of the game's other store platform (no screen here sends it).
#pragma once

#include <string>

#include "network/BaseNetworkRequest.h"

class VerifyPayRollAPI : public BaseNetworkRequest {
  public:
    // `receipt` is the raw receipt bytes; they travel Base64-encoded.
    static VerifyPayRollAPI* createIOS(KVHTTPRequestDelegate* delegate, const std::string& receipt);

    long long getReward() const { return reward; }
    int getStopIndex() const { return stopIndex; }

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;

  private:
    long long reward = 0;
    int stopIndex = 0;
};
