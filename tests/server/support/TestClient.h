// A plain HTTP client for the server's protocol, written from the client's side of the protocol:
// it builds URLs, form bodies and request keys itself (MD5 straight from OpenSSL).
#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace slotsrv::test {

// The development API secret both sides use by default.
extern const char* const kTestSecret;

struct Answer {
    int status = 0;  // 0: the transfer failed
    std::string body;
    Json::Value json;  // null when the body is not JSON
    bool isJson = false;
};

struct Player {
    std::string id;  // decimal text
    std::string token;
    Json::Value login;
};

std::string md5HexOf(const std::string& text);
std::string urlEncode(const std::string& text);

class TestClient {
  public:
    explicit TestClient(int port, std::string secret = kTestSecret);
    ~TestClient();

    Answer get(const std::string& target);
    Answer postForm(const std::string& path, const std::string& body);
    std::string key(const std::string& signedText) const;

    Answer guestLogin(const std::string& deviceUid);
    Answer facebookLogin(const std::string& accessToken);
    // Logs a guest in; fails the test when that does not work.
    Player guest(const std::string& deviceUid);
    Answer spin(const Player& p, char type, int bet, int lines);
    Answer jackpot(const Player& p);
    Answer lobby(const Player& p);
    Answer userInfo(const Player& p);
    // The player's balance as the user-info request reports it (-1 when that fails).
    int64_t credits(const Player& p);
    Answer signedPlayerCall(const std::string& path, const Player& p);  // bonus calls
    Answer googlePurchase(const Player& p, const std::string& data, const std::string& signature);
    Answer amazonPurchase(const Player& p, const std::string& data, const std::string& userId);
    Answer rankInfo(const std::string& uid, bool fast = true);

  private:
    std::unique_ptr<httplib::Client> http_;
    std::string secret_;
};

}  // namespace slotsrv::test
