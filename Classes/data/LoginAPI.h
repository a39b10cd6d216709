// The login: creates or resumes the account on the lobby server (guest by device id, or Facebook
// by access token) and fills the data centre from the answer.
#pragma once

#include <string>

#include "network/BaseNetworkRequest.h"

class LoginAPI : public BaseNetworkRequest {
  public:
    enum Type { kTypeGuest = 0, kTypeFacebook = 1 };

    static LoginAPI* createGuest(KVHTTPRequestDelegate* delegate);
    static LoginAPI* createFacebook(KVHTTPRequestDelegate* delegate, const std::string& accessToken);

    int getType() const { return loginType; }

  protected:
    void decodeAnswer(const Json::Value& root, const std::string& body) override;

  private:
    void decodeAccount(const Json::Value& root);
    void decodeDailyBonus(const Json::Value& root);
    void decodeServers(const Json::Value& root);
    void decodePurchases(const Json::Value& root);

    int loginType = kTypeGuest;
};
