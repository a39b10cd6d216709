// The tournament standings of one kind from the game server, decoded into its QuickMatchCenter.
#pragma once

#include "network/BaseNetworkRequest.h"
#include "tournament/MatchType.h"

class GetMatchAPI : public BaseNetworkRequest {
  public:
    static GetMatchAPI* createZUTMatch(KVHTTPRequestDelegate* delegate);
    static GetMatchAPI* createBrekMatch(KVHTTPRequestDelegate* delegate);

    int getMatchType() const { return matchType; }

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;
    const char* decodeFailureLog() const override { return "GetMatchAPI decode failed"; }

  private:
    static GetMatchAPI* createMatch(KVHTTPRequestDelegate* delegate, int type, const char* path);

    int matchType = MatchTypeZUT;
};
