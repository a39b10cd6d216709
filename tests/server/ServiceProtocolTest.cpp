// The service as a process: one access-log line per request with every login token, access
// token, key, signature and purchase text left out, the short demo timers of a server started
// without settings, and a start refused for a store key that is not one.
#include <fstream>
#include <sstream>
#include <vector>

#include "support/ChildServer.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::ChildServer;
using test::Player;
using test::TestClient;

// A file that can't be opened gives an empty list, so a log that was not written shows up as a
// wrong line count in the caller.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ServiceProtocol, TheAccessLogHasOneLinePerRequestAndNoSecrets) {
    // dir is declared before server, so it is destroyed after it and the database and log keep
    // their directory while the process runs.
    test::TempDir dir;
    ChildServer server;
    const std::string log = dir.file("access.log");
    ASSERT_TRUE(server.start({"--demo=false", "--db=" + dir.file("s.db"), "--access_log=" + log}, dir.path()))
        << server.output();
    TestClient client(server.port());
    Player p = client.guest("quorvelmariganLogged");
    const Answer fb = client.facebookLogin("fbdev-privatename");
    const std::string fbToken = fb.json["token"].asString();
    const std::string fbId = std::to_string(fb.json["playerId"].asInt64());
    const std::string purchase = "{\"orderId\":\"GPA.logged\",\"productId\":\"quorvel.coins.199\"}";
    std::vector<std::string> secrets = {p.token,      fbToken,         "fbdev-privatename",
                                        "GPA.logged", "signaturetext", test::kTestSecret};
    int requests = 3;  // the two logins and the purchase
    // The targets put the token in every place a log filter has to know: in the query, in the
    // path, behind a doubled slash in the path, and under a name written as %74oken, which decodes
    // to token. A filter that compares only the raw name would let the last one through.
    const std::string targets[] = {
        "/app/quorvelTypeA.spin?bet=10&lineCount=30&uid=" + p.id + "&token=" + p.token + "&device=1",
        "/app/GetJackpot.jackpot?skin=ZUT3&uid=" + p.id + "&token=" + p.token + "&device=1",
        "//user/getUserInfo/playerId/" + p.id + "/token/" + p.token,
        "//user/getUserInfo/playerId/" + fbId + "/token//" + fbToken,
        "/app/lobbyConfigure.reskin?skin=200&token=" + p.token + "&version=332&device=1",
        "/player/collectbonus?playerId=" + p.id + "&key=" + client.key(",playerId=" + p.id),
        "/app/GetJackpot.jackpot?skin=ZUT3&uid=" + p.id + "&%74oken=" + p.token + "&device=1",
    };
    // The key sent to collectbonus counts as a secret too. Computing it is not a request, so the
    // counter stays as it is.
    secrets.push_back(client.key(",playerId=" + p.id));
    for (const std::string& target : targets) {
        // The answers don't matter here; a refused request must leave its log line as well.
        client.get(target);
        ++requests;
    }
    client.googlePurchase(p, purchase, "signaturetext");
    // The log is read only after the process has ended, so no line can still be waiting to be
    // written. Exit code 0 shows that SIGTERM ends it in an orderly way.
    ASSERT_EQ(server.stop(SIGTERM), 0);

    const std::vector<std::string> written = lines(log);
    // Seven targets plus the three calls counted at the start make ten lines. An exact count
    // catches both a lost line and a request logged twice.
    EXPECT_EQ(int(written.size()), requests);
    for (const std::string& line : written) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << "'" << secret << "' in: " << line;
        }
    }
    std::ostringstream all;
    for (const std::string& line : written) all << line << "\n";
    // Without this check a log of blank lines would pass the search for secrets. The paths must
    // survive while the tokens in them are removed.
    for (const char* path : {"/player/create", "/player/login_facebook_mobile", "/app/quorvelTypeA.spin",
                             "/user/getUserInfo", "/pay/verifyGooglePayReskin"}) {
        EXPECT_NE(all.str().find(path), std::string::npos) << path << " missing from\n" << all.str();
    }
}

TEST(ServiceProtocol, DemoDefaultsHaveShortTimers) {
    test::TempDir dir;
    ChildServer server;
    // No --demo is given, so the timers below come from the defaults of a plain start.
    ASSERT_TRUE(server.start({"--db=" + dir.file("s.db"), "--access_log=off"}, dir.path()))
        << server.output();
    TestClient client(server.port());
    Player p = client.guest("quorvelmariganDemo");
    const Answer bonus = client.signedPlayerCall("/player/collectbonus", p);
    // A new guest has to wait for the first bonus, so the time left is above zero but at most ten
    // minutes.
    EXPECT_GT(bonus.json["secondsLeft"].asInt64(), 0);
    EXPECT_LE(bonus.json["secondsLeft"].asInt64(), 600) << "demo timers count in seconds or minutes";
    const Answer match = client.rankInfo(p.id);
    // Both limits are differences between times in the same reply, so the clock of the test
    // machine plays no part.
    EXPECT_LE(match.json["end_time"].asInt64() - match.json["current_time"].asInt64(), 600);
    EXPECT_LE(match.json["frozen_end_time"].asInt64() - match.json["end_time"].asInt64(), 120);
    // SIGINT must end the server as cleanly as the SIGTERM in the test above.
    EXPECT_EQ(server.stop(SIGINT), 0);
}

TEST(ServiceProtocol, ABrokenStoreKeyStopsTheStartInsteadOfEveryPurchase) {
    test::TempDir dir;
    ChildServer server;
    // The start itself has to fail, and the output must name the setting, so that whoever runs the
    // server learns which value to correct.
    EXPECT_FALSE(server.start(
        {"--db=" + dir.file("s.db"), "--access_log=off", "--store_public_key=bm90IGEga2V5"}, dir.path()));
    EXPECT_NE(server.output().find("store_public_key"), std::string::npos) << server.output();
}

}  // namespace
}  // namespace slotsrv
