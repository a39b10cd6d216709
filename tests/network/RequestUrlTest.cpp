// What every factory sends: method, address, query or form, request key, time-out and log lines,
// seen by a real server. Values with reserved characters show the percent-encoding; keys are over
// the raw values; no log line holds a token or the API secret.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "BuildSettings.h"
#include "NetworkTest.h"
#include "app/Base64.h"
#include "app/CMD5.h"
#include "app/PlatformAPI.h"
#include "data/CollectBonusAPI.h"
#include "data/CollectDailyBonusAPI.h"
#include "data/DataCenter.h"
#include "data/GetClassicSlotsListAPI.h"
#include "data/GetJackpotAPI.h"
#include "data/GetNextBonusTimeAPI.h"
#include "data/GetPlayerInfoAPI.h"
#include "data/GetUserInfoAPI.h"
#include "data/LoginAPI.h"
#include "data/VerifyPayRollAPI.h"
#include "engine/base/RefPtr.h"
#include "slots/SpinAPI.h"
#include "tournament/GetMatchAPI.h"

namespace nettest {
namespace {

using engine::RefPtr;
using Query = std::map<std::string, std::string>;

// The space and the ampersand would break a query if sent raw, which makes missing encoding
// visible. The tokens below add more reserved characters and end in SECRET, the marker that
// expectNoSecretLogged searches for.
const char kPlayerId[] = "p 1&2";
const char kToken[] = "tok/en+=?&SECRET";
const char kFacebookToken[] = "fb to&ken SECRET";

// The signed text is the raw, unescaped list of parameters, each written as a comma, the name, an
// equals sign and the value. The API secret goes in front of it before hashing, so the order of
// the parameters matters.
std::string expectedKey(const std::string& signedText) {
    return CMD5::hexDigest(settings::kApiSecret + signedText);
}

// Turns "p 1&2" into "p%201%262". curl allocates the result, so it is copied into a string first
// and then released with curl_free, not with free or delete.
std::string escaped(const std::string& text) {
    char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string result(out);
    curl_free(out);
    return result;
}

class RequestUrlTest : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // Points the lobby requests at the test server, so it has to be set before a factory
        // builds its address. This base ends in a slash and the game server's does not; the
        // expected paths depend on both.
        setenv("SLOTS_LOBBY_URL", server.url("/lobby/").c_str(), 1);
        DataCenter* data = Singleton<DataCenter>::getInstance();
        data->playerId = kPlayerId;
        data->token = kToken;
        data->gameServerUrl = server.url("/game");
    }
    void TearDown() override {
        // The environment outlives the fixture, and a later test would otherwise be sent to the
        // address of a server that is gone.
        unsetenv("SLOTS_LOBBY_URL");
        NetworkTest::TearDown();
    }

    // Starts the request and returns what the server received.
    Exchange send(BaseNetworkRequest* request) {
        // This reference keeps the request alive after it completes, so that its count can still
        // be read. A count of 1 means this is the last one left.
        RefPtr<BaseNetworkRequest> held = request;
        // A fatal gtest assertion can't be used in a function that returns a value, so the null
        // case is reported here and left by hand on the next line.
        EXPECT_TRUE(request);
        if (!request) return {};
        request->start();
        // Delivered once the transfer has given its own reference back.
        EXPECT_TRUE(pumpUntil([&held] { return held->getReferenceCount() == 1; }));
        // The server keeps what it received across the cases of a test, so the newest exchange is
        // the one just sent. With none at all, an empty Exchange makes the caller's comparisons
        // fail instead of reading past the list.
        const std::vector<Exchange> seen = server.received();
        return seen.empty() ? Exchange{} : seen.back();
    }

    // Every value went out percent-encoded (the server's query map shows them decoded).
    static void expectEncodedInTarget(const Exchange& seen, const Query& query) {
        // The decoded map alone can't prove the encoding, because a slash sent raw and one sent as
        // %2F decode to the same value. The raw target is therefore searched for the escaped form,
        // such as uid=p%201%262.
        for (const auto& [name, value] : query) {
            EXPECT_NE(seen.target.find(name + "=" + escaped(value)), std::string::npos) << seen.target;
        }
    }

    void expectNoSecretLogged() {
        for (const std::string& line : logs()) {
            // Finding the marker instead of the whole token also catches a token that was logged
            // percent-encoded, since its letters are unchanged by escaping.
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
            EXPECT_EQ(line.find(settings::kApiSecret), std::string::npos) << line;
        }
    }
};

// Comparing the whole query map catches a surplus parameter as well as a missing or wrong one. The
// spin type selects the path, and the unknown type 7 ends up at the type A address. Spins get
// twice the time-out of the other requests.
TEST_F(RequestUrlTest, GameServerRequests) {
    struct Case {
        const char* name;
        // A function and not a ready request, because a factory may already write log lines; it
        // has to run after clearLogs for them to belong to its own case.
        std::function<BaseNetworkRequest*()> create;
        std::string path;
        Query query;
        std::string logged;  // a log line that must appear, with the token masked
        long timeoutMs;
    };
    const std::string game = server.url("/game");
    const Case cases[] = {
        {"lobby configuration",
         [] { return QLV_API::GetClassicSlotsListAPI::create(nullptr); },
         "/game/app/lobbyConfigure.reskin",
         {{"skin", "200"}, {"token", kToken}, {"version", "332"}, {"device", "1"}},
         "GetClassicSlots API -> " + game +
             "/app/lobbyConfigure.reskin?skin=200&token=***&version=332&device=1",
         10000},
        {"jackpot",
         [] { return GetJackpotAPI::create(nullptr); },
         "/game/app/GetJackpot.jackpot",
         {{"skin", "ZUT3"}, {"uid", kPlayerId}, {"token", kToken}, {"device", "1"}},
         "",
         10000},
        {"spin type B",
         [] { return SpinAPI::create(nullptr, 100, 50, SlotsTypeQuorvelB); },
         "/game/app/quorvelTypeB.spin",
         {{"bet", "100"}, {"lineCount", "50"}, {"uid", kPlayerId}, {"token", kToken}, {"device", "1"}},
         "URL -> " + game + "/app/quorvelTypeB.spin?bet=100&lineCount=50&uid=" + escaped(kPlayerId) +
             "&token=***&device=1",
         20000},
        {"spin type A",
         [] { return SpinAPI::create(nullptr, 25, 30, SlotsTypeQuorvelA); },
         "/game/app/quorvelTypeA.spin",
         {{"bet", "25"}, {"lineCount", "30"}, {"uid", kPlayerId}, {"token", kToken}, {"device", "1"}},
         "",
         20000},
        {"spin of an unknown type",
         [] { return SpinAPI::create(nullptr, 25, 30, 7); },
         "/game/app/quorvelTypeA.spin",
         {{"bet", "25"}, {"lineCount", "30"}, {"uid", kPlayerId}, {"token", kToken}, {"device", "1"}},
         "",
         20000},
        {"fast match",
         [] { return GetMatchAPI::createZUTMatch(nullptr); },
         "/game/app/fastMatch.getRankInfo",
         {{"uid", kPlayerId}},
         "urlData -> " + game + "/app/fastMatch.getRankInfo?uid=" + escaped(kPlayerId),
         10000},
        {"regular match",
         [] { return GetMatchAPI::createBrekMatch(nullptr); },
         "/game/app/match.getRankInfo",
         {{"uid", kPlayerId}},
         "",
         10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        BaseNetworkRequest* request = c.create();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->getTimeoutMs(), c.timeoutMs);
        const Exchange seen = send(request);
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.path, c.path);
        EXPECT_EQ(seen.query, c.query);
        expectEncodedInTarget(seen, c.query);
        // An empty text means that the case expects no particular line; the search for secrets
        // still runs.
        if (!c.logged.empty()) {
            EXPECT_TRUE(logContains(c.logged)) << c.logged;
        }
        expectNoSecretLogged();
    }
}

// The keys are computed from the unescaped values although the query carries them escaped. Not
// every parameter is signed: the receipt request leaves out appId, and the Facebook login signs
// just appVer and device, not its token or uid.
TEST_F(RequestUrlTest, LobbyServerRequestsCarryKeysOverRawValues) {
    // The bytes 01 and ff are not printable text, so the receipt can't go into the query as it
    // stands.
    const std::string receipt = "receipt \x01\xff bytes";
    // The encoded text is both the data parameter and the part that is signed, so the key covers
    // this and not the original bytes.
    const std::string data = encodeDataText(receipt);
    // Of these fields only the 14 shows up in the request, as gameId in the query and in the
    // signed text.
    const GameInfo game{"", 14, "m", false, "M"};
    struct Case {
        const char* name;
        std::function<BaseNetworkRequest*()> create;
        std::string path;
        Query query;
        bool logsUrl;
    };
    const Case cases[] = {
        {"timed bonus",
         [] { return QLV_API::CollectBonusAPI::create(nullptr); },
         "/lobby/player/collectbonus",
         {{"playerId", kPlayerId}, {"key", expectedKey(std::string(",playerId=") + kPlayerId)}},
         true},
        {"daily bonus",
         [] { return QLV_API::CollectDailyBonusAPI::create(nullptr); },
         "/lobby/player/collectpreday",
         {{"playerId", kPlayerId}, {"key", expectedKey(std::string(",playerId=") + kPlayerId)}},
         true},
        {"next bonus time",
         [] { return QLV_API::GetNextBonusTimeAPI::create(nullptr); },
         "/lobby/player/gettimeuntilbonus",
         {{"playerId", kPlayerId}, {"key", expectedKey(std::string(",playerId=") + kPlayerId)}},
         true},
        {"player info",
         [&game] { return GetPlayerInfoAPI::create(nullptr, game); },
         "/lobby/player/playerinfo",
         {{"playerId", kPlayerId},
          {"gameId", "14"},
          {"key", expectedKey(std::string(",playerId=") + kPlayerId + ",gameId=14")}},
         false},
        {"receipt",
         [&receipt] { return VerifyPayRollAPI::createIOS(nullptr, receipt); },
         "/lobby/roll/verifyIosRoll",
         {{"playerId", kPlayerId},
          {"data", data},
          {"key", expectedKey(std::string(",playerId=") + kPlayerId + ",data=" + data)},
          {"appId", "quorvelmarigan"}},
         false},
        {"facebook login",
         [] { return LoginAPI::createFacebook(nullptr, kFacebookToken); },
         "/lobby/player/login_facebook_mobile",
         {{"at", kFacebookToken},
          {"uid", PlatformAPI::getUUID()},
          {"device", "1"},
          {"appVer", "332"},
          {"key", expectedKey(",appVer=332,device=1")},
          {"appId", "quorvelmarigan"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        const Exchange seen = send(c.create());
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.path, c.path);
        EXPECT_EQ(seen.query, c.query);
        expectEncodedInTarget(seen, c.query);
        if (c.logsUrl) {
            // The log must hold the address exactly as the server saw it, so the logged URL is the
            // escaped one.
            EXPECT_TRUE(logContains(server.url(seen.target)));
        }
        expectNoSecretLogged();
    }
}

// The request is created but not started: the log line comes from the factory itself. Only at is
// masked, and the uid that follows it stays readable.
TEST_F(RequestUrlTest, FacebookLoginLogsItsUrlWithoutTheAccessToken) {
    RefPtr<LoginAPI> request = LoginAPI::createFacebook(nullptr, kFacebookToken);
    EXPECT_TRUE(logContains("urlData -> " + server.url("/lobby/player/login_facebook_mobile?at=***&uid=")));
    expectNoSecretLogged();
}

TEST_F(RequestUrlTest, GuestLoginPostsItsSortedForm) {
    clearLogs();
    const std::string uid = PlatformAPI::getUUID();
    const std::string adid = PlatformAPI::getADID();
    // The signed order is uid, appVer, device, which differs from the sorted order of the form
    // below. adid and appId are sent without being signed.
    const std::string key = expectedKey(",uid=" + uid + ",appVer=332,device=1");
    const Exchange seen = send(LoginAPI::createGuest(nullptr));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/lobby/player/create");
    EXPECT_EQ(seen.body, "adid=" + escaped(adid) + "&appId=quorvelmarigan&appVer=332&device=1&key=" + key +
                             "&uid=" + escaped(uid) + "&");
    const std::string url = server.url("/lobby/player/create");
    EXPECT_TRUE(logContains("uuid = " + uid));
    EXPECT_TRUE(logContains(url));
    // Although the request is a POST, the log shows it as a URL with a query. The values appear
    // unescaped and in a different order from the form.
    EXPECT_TRUE(logContains("url = " + url + "?uid=" + uid + "&appVer=332&device=1&key=" + key +
                            "&adid=" + adid + "&appId=quorvelmarigan"));
}

// The lobby base ends in a slash and the path starts with one, so the double slash is expected.
// The values are path segments here, so the raw target is compared: the slash inside the token has
// to arrive as %2F or it would split the segment.
TEST_F(RequestUrlTest, UserInfoPathFollowsTheBaseUrlsOwnSlash) {
    const Exchange seen = send(GetUserInfoAPI::create(nullptr));
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target,
              "/lobby//user/getUserInfo/playerId/" + escaped(kPlayerId) + "/token/" + escaped(kToken));
}

TEST_F(RequestUrlTest, TimedBonusKeyIgnoresEverythingButThePlayerId) {
    // Each call creates and sends a new request. A missing key would read as an empty string and
    // satisfy the first comparison, which is why the last check compares with a computed key.
    auto keyOf = [this] { return send(QLV_API::CollectBonusAPI::create(nullptr)).query["key"]; };
    const std::string first = keyOf();
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->token = "another token";
    // The request still reaches the test server, because the bonus goes to the lobby address and
    // not to this one.
    data->gameServerUrl = "http://elsewhere";
    EXPECT_EQ(keyOf(), first);
    data->playerId = "someone else";
    EXPECT_NE(keyOf(), first);
    EXPECT_EQ(keyOf(), expectedKey(",playerId=someone else"));
}

// The list is cleared on creation, before anything is sent or answered. Code that still needs the
// old machines has to copy them before it calls the factory.
TEST_F(RequestUrlTest, LobbyConfigurationFactoryEmptiesTheMachineList) {
    DataCenter* data = Singleton<DataCenter>::getInstance();
    data->games = {GameInfo{"", 2, "a", false, "A"}};
    RefPtr<QLV_API::GetClassicSlotsListAPI> request = QLV_API::GetClassicSlotsListAPI::create(nullptr);
    EXPECT_TRUE(data->games.empty());
}

}  // namespace
}  // namespace nettest
