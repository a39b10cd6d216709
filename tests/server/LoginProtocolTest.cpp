// Logins and account requests in the exact formats the client sends and reads.
#include <cctype>
#include <set>
#include <thread>
#include <vector>

#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Sends login and account requests over HTTP to a test server and checks status, error code and
// the members of the JSON answer. Logins are signed with a key made from a shared secret, and they
// hand out the token that user info and the jackpot then require. Player info is signed as well
// but carries no token. The refusal tests change one part of a request that would otherwise pass,
// so the code returned shows which check caught it: 1001 for the key, 1002 for the token.
class LoginProtocol : public test::ProtocolFixture {};

// Takes the type test as a pointer to a Json::Value member function, so one helper serves
// integers, strings, arrays and objects. A missing member reads as null, which is neither integral
// nor a string; the message prints the whole answer to show what was there.
void expectMembers(const Json::Value& v, std::initializer_list<const char*> names,
                   bool (Json::Value::*is)() const) {
    for (const char* name : names) EXPECT_TRUE((v[name].*is)()) << name << " in " << v.toStyledString();
}

TEST_F(LoginProtocol, GuestLoginAnswersEveryMemberTheClientReads) {
    Answer a = client_->guestLogin("quorvelmariganDEVICE-1");
    ASSERT_EQ(a.status, 200) << a.body;
    const Json::Value& v = a.json;
    EXPECT_EQ(v["status"].asString(), "ok");
    expectMembers(v,
                  {"playerId", "credits", "gems", "experience", "level_max_xp", "level",
                   "total_lifetime_spins", "like", "tickets", "invite_verified", "can_day_bonus2",
                   "day_next_bonus_cnt", "daily_bonus", "day_level2", "applovin_rate"},
                  &Json::Value::isIntegral);
    expectMembers(v,
                  {"name", "token", "avatar", "invite_code", "avatar_view_srv", "avatar_upload_srv",
                   "classic_slots_api", "classic_slots_api_secure"},
                  &Json::Value::isString);
    expectMembers(v, {"day_bonus2", "day_miss_bonus", "pays"}, &Json::Value::isArray);
    expectMembers(v, {"app", "rate_config", "config"}, &Json::Value::isObject);
    EXPECT_EQ(v["credits"].asInt64(), 200000);
    EXPECT_EQ(v["level"].asInt(), 1);
    EXPECT_EQ(v["app"]["version_available"].asInt(), 332);
    // The lowest accepted version may not exceed 332, the version these requests send.
    EXPECT_LE(v["app"]["version_must_last"].asInt(), 332);
    EXPECT_TRUE(v["config"]["applovin_interval"].isIntegral());
    EXPECT_TRUE(v["rate_config"]["rate_type"].isIntegral());
    // Both addresses must carry the port this server really listens on, which is known only once
    // it runs.
    const std::string url = "http://127.0.0.1:" + std::to_string(app_->port());
    EXPECT_EQ(v["classic_slots_api"].asString(), url);
    EXPECT_EQ(v["classic_slots_api_secure"].asString(), url);
    EXPECT_GE(v["token"].asString().size(), 32u);
}

TEST_F(LoginProtocol, SameDeviceSameAccountNewTokenEveryLogin) {
    Player first = client_->guest("quorvelmariganA");
    Player again = client_->guest("quorvelmariganA");
    Player other = client_->guest("quorvelmariganB");
    // The device id alone decides the account, while the token is new at each login.
    EXPECT_EQ(first.id, again.id);
    EXPECT_NE(first.token, again.token);
    EXPECT_NE(first.id, other.id);
    // Both tokens of the player stay valid; each opens only its own account.
    EXPECT_EQ(client_->jackpot(first).status, 200);
    EXPECT_EQ(client_->jackpot(again).status, 200);
}

TEST_F(LoginProtocol, WrongKeysAreRefusedWithACode) {
    const std::string uid = "quorvelmariganK";
    // The signed text starts with a comma and has a fixed order, uid, appVer, device, whatever the
    // order of the form fields. The appId is not part of it.
    const std::string good = client_->key(",uid=" + uid + ",appVer=332,device=1");
    // One fault per body: a key of the right length but wrong value, a changed version, no key,
    // and a uid with one letter added.
    const std::string cases[] = {
        "appId=quorvelmarigan&appVer=332&device=1&key=0123456789abcdef0123456789abcdef&uid=" + uid,
        "appId=quorvelmarigan&appVer=333&device=1&key=" + good + "&uid=" + uid,  // signed values changed
        "appId=quorvelmarigan&appVer=332&device=1&uid=" + uid,                   // no key
        "appId=quorvelmarigan&appVer=332&device=1&key=" + good + "&uid=" + uid + "X",
    };
    for (const std::string& body : cases) {
        Answer a = client_->postForm("/player/create", body);
        EXPECT_EQ(a.status, 403) << body;
        EXPECT_EQ(a.json["status"].asString(), "error");
        EXPECT_EQ(a.json["code"].asInt(), 1001) << a.body;
    }
    // This client signs correctly but with another secret, so its key is well formed and still
    // must not match.
    test::TestClient wrongSecret(app_->port(), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(wrongSecret.guestLogin(uid).json["code"].asInt(), 1001);
    std::string upperKey = good;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : upperKey) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Same signed values as the good key, only the key's letter case differs; the login also
    // passes without an appId.
    Answer upper = client_->postForm("/player/create", "appVer=332&device=1&key=" + upperKey + "&uid=" + uid);
    EXPECT_EQ(upper.status, 200) << "hex case does not matter";
}

TEST_F(LoginProtocol, DeviceIdsAreSignedRawAndSentEscaped) {
    // The client escapes form values and signs the raw ones; the server must decode before checking.
    const std::string odd = "quorvelmarigan a+b/c=d&e%f\xc3\xa9";
    // The id contains a space, '+', '/', '=', '&', '%' and a two-byte UTF-8 letter, each of which
    // breaks the form or the key if it is escaped or decoded wrongly.
    Player first = client_->guest(odd);
    ASSERT_FALSE(first.id.empty());
    EXPECT_EQ(client_->guest(odd).id, first.id);
    // This id differs from the first only in having a space where the other has '+'. Decoding an
    // escaped plus as a space would merge two devices into one account.
    EXPECT_NE(client_->guest("quorvelmarigan a b/c=d&e%f\xc3\xa9").id, first.id) << "'+' is not a space";
}

TEST_F(LoginProtocol, FacebookLoginFollowsTheDevelopmentRule) {
    // In development, the text after "fbdev-" stands for the Facebook user: it selects the account
    // and becomes the player's name.
    Answer alice = client_->facebookLogin("fbdev-alice");
    Answer aliceAgain = client_->facebookLogin("fbdev-alice");
    Answer bob = client_->facebookLogin("fbdev-bob");
    ASSERT_EQ(alice.status, 200) << alice.body;
    EXPECT_EQ(alice.json["playerId"], aliceAgain.json["playerId"]);
    EXPECT_NE(alice.json["playerId"], bob.json["playerId"]);
    EXPECT_EQ(alice.json["name"].asString(), "alice");
    EXPECT_NE(alice.json["token"].asString(), aliceAgain.json["token"].asString());
    // A Facebook account is not the guest account of the same text.
    EXPECT_NE(client_->guest("alice").id, std::to_string(alice.json["playerId"].asInt64()));

    // The request is correctly signed but its Facebook token is refused, so the answer is 401 with
    // code 190 and not the 1001 of a bad key.
    Answer expired = client_->facebookLogin("expired-token");
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.json["status"].asString(), "error");
    EXPECT_EQ(expired.json["code"].asInt(), 190) << "the client renews its Facebook login on 190";

    // The Facebook token would be accepted here, so only the key can cause the refusal.
    Answer badKey =
        client_->get("/player/login_facebook_mobile?at=fbdev-alice&uid=u&device=1&appVer=332&key=00&appId=a");
    EXPECT_EQ(badKey.json["code"].asInt(), 1001);
}

TEST_F(LoginProtocol, UserInfoAcceptsTheDoubleSlashAndChecksTheToken) {
    Player p = client_->guest("quorvelmariganU");
    Player q = client_->guest("quorvelmariganV");
    // The path itself carries id and token as name and value segments, and starts with two slashes
    // as the client sends it.
    Answer a = client_->get("//user/getUserInfo/playerId/" + p.id + "/token/" + p.token);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.json["status"].asString(), "ok");
    EXPECT_EQ(std::to_string(a.json["playerId"].asInt64()), p.id);
    EXPECT_EQ(a.json["credits"].asInt64(), 200000);
    EXPECT_TRUE(a.json["name"].isString());

    // Two live tokens used with the wrong player, an unknown token, and an id that is not a number
    // must all get the same answer.
    const std::string refused[] = {
        "//user/getUserInfo/playerId/" + p.id + "/token/" + q.token,  // another player's token
        "//user/getUserInfo/playerId/" + q.id + "/token/" + p.token,
        "//user/getUserInfo/playerId/" + p.id + "/token/nonsense",
        "//user/getUserInfo/playerId/abc/token/" + p.token,
    };
    for (const std::string& target : refused) {
        Answer r = client_->get(target);
        EXPECT_EQ(r.status, 401) << target;
        EXPECT_EQ(r.json["code"].asInt(), 1002);
        EXPECT_FALSE(r.json.isMember("credits")) << "never another player's data";
    }
}

TEST_F(LoginProtocol, PlayerInfoIsSignedOverPlayerAndGame) {
    Player p = client_->guest("quorvelmariganP");
    // The key covers the player and the game, so it cannot be reused for another game.
    const std::string k = client_->key(",playerId=" + p.id + ",gameId=17");
    Answer a = client_->get("/player/playerinfo?playerId=" + p.id + "&gameId=17&key=" + k);
    ASSERT_EQ(a.status, 200) << a.body;
    for (const char* name : {"credits", "gems", "level", "experience", "level_max_xp", "total_lifetime_spins",
                             "default_denomination"}) {
        EXPECT_TRUE(a.json[name].isIntegral()) << name;
    }
    EXPECT_TRUE(a.json["leveled_up"].isBool());
    // The key was made for game 17; sending it with game 2 must fail as a bad key.
    Answer otherGame = client_->get("/player/playerinfo?playerId=" + p.id + "&gameId=2&key=" + k);
    EXPECT_EQ(otherGame.json["code"].asInt(), 1001);
    // Player 999999 does not exist, but the key is right for that id, so the request gets past the
    // key check and must end in 404 with 1011.
    const std::string ghostKey = client_->key(",playerId=999999,gameId=17");
    Answer ghost = client_->get("/player/playerinfo?playerId=999999&gameId=17&key=" + ghostKey);
    EXPECT_EQ(ghost.status, 404);
    EXPECT_EQ(ghost.json["code"].asInt(), 1011);
}

TEST_F(LoginProtocol, UnknownPathsAndBrokenRequestsGetJsonErrors) {
    // Covers an unknown player action, a machine name that is not served, the root, and an empty
    // machine name; each must still be answered in JSON.
    for (const char* target : {"/player/nothing", "/app/quorvelTypeC.spin?bet=10", "/", "/app/"}) {
        Answer a = client_->get(target);
        EXPECT_EQ(a.status, 404) << target;
        EXPECT_TRUE(a.isJson) << target;
        EXPECT_EQ(a.json["status"].asString(), "error");
    }
    // A body of 70000 bytes without a single field only has to be refused, in whatever way; the
    // ping afterwards shows that the server still answers.
    Answer spaced = client_->postForm("/player/create", std::string(70000, 'x'));
    EXPECT_NE(spaced.status, 200);
    Answer ping = client_->get("/ping");
    EXPECT_EQ(ping.json["status"].asString(), "ok");
}

TEST_F(LoginProtocol, ANewDeviceLoggingInManyTimesAtOnceGetsOneAccount) {
    std::vector<std::string> ids(12);
    // Both vectors have their final size before a thread starts, and each thread writes only its
    // own index, so no lock is needed.
    std::vector<std::string> tokens(12);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ids.size(); ++i) {
        threads.emplace_back([&, i] {
            // A client per thread lets the logins reach the server at the same time instead of
            // queueing on one connection.
            test::TestClient own(app_->port());
            Answer a = own.guestLogin("quorvelmariganRush");
            // A failed login leaves its slot empty. The empty text then counts as a second id
            // below, or, if all twelve failed, is caught by the check on ids[0].
            if (a.json["status"].asString() != "ok") return;
            ids[i] = std::to_string(a.json["playerId"].asInt64());
            tokens[i] = a.json["token"].asString();
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_FALSE(ids[0].empty());
    // All twelve tokens must differ although they belong to one account.
    EXPECT_EQ(std::set<std::string>(tokens.begin(), tokens.end()).size(), tokens.size())
        << "a token per login";
}

// Sets a public address that ends in a slash, to show that login answers give it without one; the
// client adds a path starting with a slash, which would otherwise be doubled.
class PublicUrlLogin : public test::ProtocolFixture {
    void configure(Settings& s) override {
        ASSERT_TRUE(s.set("public_url", "https://slots.example.test:8443/").ok());
    }
};

TEST_F(PublicUrlLogin, HandsOutTheConfiguredGameServerWithoutATrailingSlash) {
    const Json::Value login = client_->guest("quorvelmariganPublic").login;
    EXPECT_EQ(login["classic_slots_api"].asString(), "https://slots.example.test:8443");
    EXPECT_EQ(login["classic_slots_api_secure"].asString(), "https://slots.example.test:8443")
        << "the client appends \"/app/...\" itself";
}

}  // namespace
}  // namespace slotsrv
