/*
 * Plays the game client against a server on the local machine. Each request method puts together a
 * URL or form body, adds an MD5 key or the player's token where the request carries one, and sends
 * it through get or postForm, which turn the transfer into an Answer. A Player from guest supplies
 * the id and token that the later calls need. Keys are computed over the raw values, while free
 * text such as tokens and receipts is percent-encoded for sending.
 */
#include "support/TestClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <openssl/evp.h>

#include <cctype>

namespace slotsrv::test {

const char* const kTestSecret = "W7XRAqmYF66lvnHZuneR8YftAGI1ihSo";

std::string md5HexOf(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High four bits first, so the byte 0x3a becomes "3a" and an MD5 digest gives 32
        // characters.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string urlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: isalnum is undefined for negative values, and c >> 4 must stay
    // within 0 to 15 to index hex. A slash, 0x2F, comes out as %2F.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

namespace {

Answer toAnswer(const httplib::Result& result) {
    Answer a;
    // Without a response the Answer keeps its defaults, so status 0 tells a failed transfer from
    // an HTTP error.
    if (!result) return a;
    a.status = result->status;
    a.body = result->body;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    a.isJson = reader->parse(a.body.data(), a.body.data() + a.body.size(), &a.json, &errors);
    // Drops whatever a failed parse left behind, so that json is null whenever isJson is false.
    if (!a.isJson) a.json = Json::Value();
    return a;
}

}  // namespace

TestClient::TestClient(int port, std::string secret)
    : http_(new httplib::Client("127.0.0.1", port)), secret_(std::move(secret)) {
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(20, 0);
    http_->set_connection_timeout(5, 0);
}

TestClient::~TestClient() = default;

Answer TestClient::get(const std::string& target) {
    return toAnswer(http_->Get(target.c_str()));
}

Answer TestClient::postForm(const std::string& path, const std::string& body) {
    return toAnswer(http_->Post(path.c_str(), body, "application/x-www-form-urlencoded"));
}

std::string TestClient::key(const std::string& signedText) const {
    return md5HexOf(secret_ + signedText);
}

Answer TestClient::guestLogin(const std::string& uid) {
    // The signed text starts with a comma and has a fixed order of fields; adid and appId are sent
    // but not signed. A uid of "a b" is signed as it stands and sent as a%20b.
    const std::string k = key(",uid=" + uid + ",appVer=332,device=1");
    const std::string body = "adid=" + urlEncode("ad-0001") +
                             "&appId=quorvelmarigan&appVer=332&device=1&key=" + k + "&uid=" + urlEncode(uid) +
                             "&";
    return postForm("/player/create", body);
}

Answer TestClient::facebookLogin(const std::string& token) {
    // Neither the access token nor the uid is part of the signed text here.
    const std::string k = key(",appVer=332,device=1");
    return get("/player/login_facebook_mobile?at=" + urlEncode(token) +
               "&uid=quorvelmariganD1&device=1&appVer=332&key=" + k + "&appId=quorvelmarigan");
}

Player TestClient::guest(const std::string& uid) {
    Answer a = guestLogin(uid);
    Player p;
    // EXPECT lets the function go on after a failed login. Missing JSON fields then read as 0 and
    // empty text, so the caller gets a Player with id "0" and no token.
    EXPECT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.json["status"].asString(), "ok") << a.body;
    p.id = std::to_string(a.json["playerId"].asInt64());
    p.token = a.json["token"].asString();
    p.login = a.json;
    return p;
}

Answer TestClient::spin(const Player& p, char type, int bet, int lines) {
    return get(std::string("/app/quorvelType") + type + ".spin?bet=" + std::to_string(bet) +
               "&lineCount=" + std::to_string(lines) + "&uid=" + p.id + "&token=" + p.token + "&device=1");
}

Answer TestClient::jackpot(const Player& p) {
    return get("/app/GetJackpot.jackpot?skin=ZUT3&uid=" + p.id + "&token=" + p.token + "&device=1");
}

Answer TestClient::lobby(const Player& p) {
    return get("/app/lobbyConfigure.reskin?skin=200&token=" + p.token + "&version=332&device=1");
}

Answer TestClient::userInfo(const Player& p) {
    return get("//user/getUserInfo/playerId/" + p.id + "/token/" + p.token);
}

int64_t TestClient::credits(const Player& p) {
    Answer a = userInfo(p);
    // A body that is not JSON leaves json null, its status reads as empty text, and the result is
    // -1.
    return a.json["status"].asString() == "ok" ? a.json["credits"].asInt64() : -1;
}

Answer TestClient::signedPlayerCall(const std::string& path, const Player& p) {
    return get(path + "?playerId=" + p.id + "&key=" + key(",playerId=" + p.id));
}

Answer TestClient::googlePurchase(const Player& p, const std::string& data, const std::string& signature) {
    // The signature is signed as raw Base64 but must be encoded in the URL, where a bare '+' would
    // commonly be read as a space; it is sent as %2B.
    const std::string k = key(",playerId=" + p.id + ",data=" + data + ",signature=" + signature);
    return get("/pay/verifyGooglePayReskin?playerId=" + p.id + "&data=" + urlEncode(data) +
               "&signature=" + urlEncode(signature) + "&key=" + k + "&appId=quorvelmarigan");
}

Answer TestClient::amazonPurchase(const Player& p, const std::string& data, const std::string& userId) {
    // The signed order is playerId, userId, data, although the URL carries data before userId.
    const std::string k = key(",playerId=" + p.id + ",userId=" + userId + ",data=" + data);
    return get("/pay/verifyAmazonPayReskin2?playerId=" + p.id + "&data=" + urlEncode(data) +
               "&userId=" + urlEncode(userId) + "&key=" + k + "&appId=quorvelmarigan&sandbox=true");
}

Answer TestClient::rankInfo(const std::string& uid, bool fast) {
    return get(std::string("/app/") + (fast ? "fastMatch" : "match") + ".getRankInfo?uid=" + uid);
}

}  // namespace slotsrv::test
