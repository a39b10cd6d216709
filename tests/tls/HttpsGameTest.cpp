// The game's own requests against the reference server over HTTPS: a development CA made at run
// time is the client's bundle and signs the server's certificate. A certificate for another host,
// or from another authority, is refused before any request reaches the server; a server given
// unusable TLS files does not start.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DevCertificates.h"
#include "NetworkTest.h"
#include "ServerProcess.h"
#include "data/DataCenter.h"
#include "data/LoginAPI.h"
#include "engine/base/RefPtr.h"
#include "slots/SpinAPI.h"

namespace tlstest {
namespace {

using engine::RefPtr;

// Each test gets its own authority, whose certificate is written to ca.pem and named in
// SLOTS_CA_BUNDLE before the test body runs. A test issues a server certificate, calls
// startServer, which points the game at that server, and then sends requests through run, which
// leaves curl's result in lastCurlCode.
class HttpsGameTest : public nettest::NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        dir = writableDir();
        ASSERT_TRUE(authority.ok());
        ASSERT_TRUE(authority.writeAuthority(dir + "/ca.pem"));
        setenv("SLOTS_CA_BUNDLE", (dir + "/ca.pem").c_str(), 1);
    }
    void TearDown() override {
        server.stop();
        // Environment variables belong to the whole process, so they would otherwise carry over
        // into the next test.
        unsetenv("SLOTS_CA_BUNDLE");
        unsetenv("SLOTS_LOBBY_URL");
        NetworkTest::TearDown();
    }

    // Starts slots-server with the certificate and key at `cert` and `key`; the game's lobby URL
    // then names it over HTTPS.
    bool startServer(const std::string& cert, const std::string& key) {
        if (!server.start(SLOTS_SERVER, dir, {"--tls_cert", cert, "--tls_key", key})) return false;
        // The URL is set only after a successful start, because the port is read from the running
        // server.
        setenv("SLOTS_LOBBY_URL", ("https://127.0.0.1:" + std::to_string(server.port()) + "/").c_str(), 1);
        return true;
    }

    // Runs `request` (made with `delegate`) to its end; true when its answer was accepted.
    bool run(BaseNetworkRequest* request) {
        // Holds a reference until the curl code and decodeOk have been read, after the request has
        // ended.
        RefPtr<BaseNetworkRequest> held = request;
        // Clears what an earlier run recorded, so the count below covers this request alone. The
        // object is assigned in place, so the pointer the request was created with still refers to
        // it.
        delegate = nettest::RecordingDelegate();
        held->start();
        const bool told = pumpUntil([this] { return delegate.done(); });
        lastCurlCode = held->getCurlCode();
        // Three things must hold: the delegate was done before pumping gave up, "finished" came
        // exactly once, and the answer decoded.
        return told && delegate.count("finished") == 1 && held->decodeOk;
    }

    static DataCenter& data() { return *Singleton<DataCenter>::getInstance(); }

    DevCertificates authority;
    gallery_test::ServerProcess server;
    nettest::RecordingDelegate delegate;
    std::string dir;
    int lastCurlCode = CURLE_OK;
};

TEST_F(HttpsGameTest, GameLogsInAndSpinsOverHttps) {
    ASSERT_TRUE(authority.issueServer("127.0.0.1", dir + "/server.pem", dir + "/server.key"));
    ASSERT_TRUE(startServer(dir + "/server.pem", dir + "/server.key")) << server.log();

    // Starting from an empty token means that a filled one afterwards came from this login.
    data().token.clear();
    ASSERT_TRUE(run(LoginAPI::createGuest(&delegate))) << "curl " << lastCurlCode << "\n" << server.log();
    EXPECT_FALSE(data().token.empty());
    // The game server it hands out is the same TLS endpoint, so the spin stays encrypted too.
    EXPECT_EQ(data().gameServerUrl, "https://127.0.0.1:" + std::to_string(server.port()));
    const long long before = data().getCoin();
    ASSERT_GT(before, 0);

    RefPtr<SpinAPI> spin = SpinAPI::create(&delegate, 100, 30, SlotsTypeQuorvelA);
    // rfind with position 0 matches only at the start of the string, so this checks the scheme
    // before the request is sent.
    ASSERT_EQ(spin->getUrl().rfind("https://", 0), 0u) << spin->getUrl();
    ASSERT_TRUE(run(spin.get())) << "curl " << lastCurlCode << "\n" << server.log();
    ASSERT_EQ(spin->getSpinDataList().size(), 1u);
    const long long levelBonus = data().leveledUp ? data().levelUpBonus : 0;
    // The spin costs 100 * 30 = 3000. Starting with 10000 coins, a win of 500 and no level-up must
    // leave 7500; a level-up adds its bonus on top.
    EXPECT_EQ(data().getCoin(), before - 100 * 30 + spin->getSpinDataList()[0].totalWin + levelBonus);
}

// The cases break one condition each: the first two certificates come from the trusted authority
// but name another host, while the third names the right address but is signed by a CA absent from
// the bundle. Curl reports the same code for either failure.
TEST_F(HttpsGameTest, UntrustedServerCertificatesAreRefused) {
    DevCertificates stranger;
    ASSERT_TRUE(stranger.ok());
    struct Case {
        const char* name;
        // A reference, because DevCertificates cannot be copied; both authorities outlive the
        // array.
        const DevCertificates& issuer;
        std::string host;
    };
    const Case cases[] = {
        {"a certificate for another host name", authority, "lobby.example.test"},
        {"a certificate for another address", authority, "127.0.0.2"},
        {"the right address from an authority the game does not trust", stranger, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.issuer.issueServer(c.host, dir + "/server.pem", dir + "/server.key"));
        ASSERT_TRUE(startServer(dir + "/server.pem", dir + "/server.key")) << server.log();
        EXPECT_FALSE(run(LoginAPI::createGuest(&delegate)));
        EXPECT_EQ(lastCurlCode, CURLE_PEER_FAILED_VERIFICATION);
        // The next case overwrites the same PEM files and starts this same process object again,
        // so the server has to be stopped in each round.
        server.stop();
        EXPECT_EQ(server.log().find("/player/"), std::string::npos) << "no request reached the server";
    }
}

TEST_F(HttpsGameTest, PlainHttpToTheTlsPortGetsNoAnswer) {
    ASSERT_TRUE(authority.issueServer("127.0.0.1", dir + "/server.pem", dir + "/server.key"));
    ASSERT_TRUE(startServer(dir + "/server.pem", dir + "/server.key")) << server.log();
    // Replaces the https URL that startServer has just set, keeping the same port.
    setenv("SLOTS_LOBBY_URL", ("http://127.0.0.1:" + std::to_string(server.port()) + "/").c_str(), 1);
    EXPECT_FALSE(run(LoginAPI::createGuest(&delegate)));
    EXPECT_NE(lastCurlCode, CURLE_OK);
    server.stop();
    EXPECT_EQ(server.log().find("/player/"), std::string::npos);
}

TEST_F(HttpsGameTest, ASecondHttpsServerDoesNotStartOnABusyPort) {
    ASSERT_TRUE(authority.issueServer("127.0.0.1", dir + "/server.pem", dir + "/server.key"));
    ASSERT_TRUE(startServer(dir + "/server.pem", dir + "/server.key")) << server.log();
    // The second server runs in a directory of its own, while its certificate and key are the
    // valid pair the first one uses. That leaves the port as the difference that makes it fail.
    const std::string second = dir + "/second";
    ASSERT_EQ(mkdir(second.c_str(), 0700), 0);
    gallery_test::ServerProcess other;
    EXPECT_FALSE(other.start(SLOTS_SERVER, second,
                             {"--port", std::to_string(server.port()), "--tls_cert", dir + "/server.pem",
                              "--tls_key", dir + "/server.key"}));
    EXPECT_NE(other.log().find("cannot listen"), std::string::npos) << other.log();
    // Shows that the failed start did not disturb the server already holding the port.
    EXPECT_TRUE(run(LoginAPI::createGuest(&delegate))) << "the first server still answers";
}

TEST_F(HttpsGameTest, ServerRefusesToStartWithUnusableTlsFiles) {
    // Two complete pairs are needed for the mismatch case: a.pem and b.key are each well formed,
    // so loading them can fail only because they do not belong together.
    ASSERT_TRUE(authority.issueServer("127.0.0.1", dir + "/a.pem", dir + "/a.key"));
    ASSERT_TRUE(authority.issueServer("127.0.0.1", dir + "/b.pem", dir + "/b.key"));
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        const char* message;
    };
    const Case cases[] = {
        {"a certificate without its key", {"--tls_cert", dir + "/a.pem"}, "must be given together"},
        {"a key without its certificate", {"--tls_key", dir + "/a.key"}, "must be given together"},
        {"a key that is not the certificate's",
         {"--tls_cert", dir + "/a.pem", "--tls_key", dir + "/b.key"},
         "cannot load the TLS certificate"},
        {"a missing certificate file",
         {"--tls_cert", dir + "/none.pem", "--tls_key", dir + "/a.key"},
         "cannot load the TLS certificate"},
        {"a key in place of the certificate",
         {"--tls_cert", dir + "/a.key", "--tls_key", dir + "/a.key"},
         "cannot load the TLS certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(server.start(SLOTS_SERVER, dir, c.settings));
        EXPECT_NE(server.log().find(c.message), std::string::npos) << server.log();
        // A refusal must come before the server opens its port, so the log may hold the error
        // message but no "listening".
        EXPECT_EQ(server.log().find("listening"), std::string::npos) << server.log();
        server.stop();
    }
}

}  // namespace
}  // namespace tlstest
