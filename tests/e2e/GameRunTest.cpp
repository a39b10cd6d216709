// The game library in the headless desktop host against a real slots-server: a guest's first start
// from the splash to the lobby, the hourly bonus, a Facebook login and the logout back to the
// loading scene, the server under maintenance, and the server stopped while the lobby waits.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "HostProcess.h"
#include "ScriptSteps.h"
#include "ServerRunFixture.h"

namespace {

namespace fs = std::filesystem;

// Surface pixels, origin top left, on the default 960 x 640 surface.
constexpr const char* kGuestTap = "tap 680 490";
constexpr const char* kFacebookTap = "tap 280 490";
constexpr const char* kFirstCupTap = "tap 225 350";    // the daily bonus's first cup
constexpr const char* kCloseBonusTap = "tap 480 490";  // its summary's close button
constexpr const char* kCollectTap = "tap 690 33";      // the top bar's collect button
constexpr const char* kSettingsTap = "tap 905 33";
constexpr const char* kLogoutTap = "tap 660 376";       // the settings dialog's Facebook row
constexpr const char* kNextMachineTap = "tap 618 594";  // the machine's right arrow
constexpr const char* kSpinTap = "tap 836 594";
constexpr const char* kRestartTap = "tap 360 490";  // the connection-error dialog's restart
constexpr double kBound = 40;                       // seconds any one run may take

// Scripts wait for what the game logs once a server answer has arrived; fixed waits are left only for
// animations (counted in frames, so a loaded machine only makes them slower).
using script_steps::awaitFile;
using script_steps::awaitLine;

// A new player's way into the lobby: sign in, pick a cup of the daily bonus, close its summary.
std::string intoTheLobby(const char* loginTap) {
    return std::string("wait 1\n") + loginTap + "\n" + awaitLine("pageCount: ") + "wait 1\n" + kFirstCupTap +
           "\nwait 5\n" + kCloseBonusTap + "\n" + awaitLine("m_collectDailyBonusAPI successful") + "wait 2\n";
}

std::pair<int, int> pictureSize(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return {0, 0};
    const std::pair<int, int> size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

class GameRunTest : public gallery_test::ServerRunFixture {
  protected:
    GameRunTest() : ServerRunFixture("slots-game-") {}

    // Starts the host on `script` (lines of the host's input script).
    bool play(const std::string& script, const std::string& extra = "") {
        std::ofstream(path("input.txt")) << script;
        return host_.start(
            server_.lobbyUrl(), path("data"),
            "--data-dir '" + path("device") + "' --script '" + path("input.txt") + "' " + extra);
    }
    // The host's exit code once its script has run.
    int finish() { return host_.wait(); }
    // A file the script awaits with await-file once the test has acted.
    std::string signal(const std::string& name) const { return path(name); }
    void raise(const std::string& name) const { std::ofstream(path(name)) << name; }
    // True once the server has logged `text` `times` times, false after kBound seconds.
    bool serverLogged(const std::string& text, size_t times = 1) const {
        for (int i = 0; i < kBound * 10; ++i) {
            const std::string all = server_.log();
            size_t n = 0;
            for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
            if (n >= times) return true;
            usleep(100 * 1000);
        }
        return false;
    }
    std::string log() const { return host_.output(); }

    e2e::HostProcess host_;
};

TEST_F(GameRunTest, AGuestsFirstStartGoesFromTheSplashToTheLobby) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    const std::string splash = path("splash.png");
    const std::string lobby = path("lobby.png");
    ASSERT_TRUE(
        play("wait 1\nscreenshot " + splash + "\n" + intoTheLobby(kGuestTap) + "screenshot " + lobby + "\n"));
    ASSERT_EQ(finish(), 0) << log();
    const std::string out = log();
    EXPECT_NE(out.find("LOAD LUA FILE: "), std::string::npos) << out;
    EXPECT_NE(out.find("login guest"), std::string::npos) << out;
    EXPECT_EQ(host_.count("pageCount: 8"), 1u) << out;
    EXPECT_EQ(host_.count("cowboy on show"), 1u) << out;  // the first machine of the list
    EXPECT_EQ(host_.count("[LUA ERROR]"), 0u);

    server_.stop();  // its log complete
    const std::string serverLog = server_.log();
    for (const char* request : {"/player/create", "/app/lobbyConfigure.reskin", "/app/GetJackpot.jackpot",
                                "/player/gettimeuntilbonus", "/player/collectpreday"}) {
        EXPECT_NE(serverLog.find(request), std::string::npos) << request << "\n" << serverLog;
    }
    EXPECT_EQ(pictureSize(splash), std::make_pair(960, 640));
    EXPECT_EQ(pictureSize(lobby), std::make_pair(960, 640));
}

TEST_F(GameRunTest, AMachineReachedByPagingSpinsAgainstTheServer) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    const std::string shot = path("spun.png");
    ASSERT_TRUE(play(intoTheLobby(kGuestTap) + kNextMachineTap + "\nwait 1.5\n" + awaitLine("elven on show") +
                     kSpinTap + "\n" + awaitLine("onSlotsMachineStoped") + "wait 1\nscreenshot " + shot +
                     "\n"));
    ASSERT_EQ(finish(), 0) << log();
    const std::string out = log();
    const size_t paged = out.find("elven on show");  // the second machine of the list
    ASSERT_NE(paged, std::string::npos) << out;
    const size_t spin = out.find("/app/quorvelTypeA.spin?", paged);
    ASSERT_NE(spin, std::string::npos) << out;
    EXPECT_NE(out.find("onSlotsMachineStoped", spin), std::string::npos) << out;
    server_.stop();  // its log complete
    EXPECT_NE(server_.log().find("GET /app/quorvelTypeA.spin?"), std::string::npos) << server_.log();
    EXPECT_EQ(pictureSize(shot), std::make_pair(960, 640));
}

TEST_F(GameRunTest, TheHourlyBonusIsCollectedWhenDue) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"), {"--bonus_interval", "1"})) << server_.log();
    // The host holds on until the test has seen the server's side.
    ASSERT_TRUE(play(intoTheLobby(kGuestTap) + "wait 1\n" + kCollectTap + "\n" +
                     awaitLine("/player/collectbonus") + awaitFile(signal("checked"))));
    EXPECT_TRUE(serverLogged("/player/collectbonus")) << server_.log();
    // Asked once when the lobby opened and once more after the collection.
    EXPECT_TRUE(serverLogged("/player/gettimeuntilbonus", 2)) << server_.log();
    raise("checked");
    ASSERT_EQ(finish(), 0) << log();
}

TEST_F(GameRunTest, AFacebookLoginAndALogoutFromTheSettingsLeadBackToTheLoadingScene) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    ASSERT_TRUE(play(intoTheLobby(kFacebookTap) + kSettingsTap + "\nwait 1\n" + kLogoutTap + "\n" +
                     awaitLine("jni:logoutFacebook") + "wait 2\n" + kGuestTap + "\n" +
                     awaitLine("pageCount: ")));
    ASSERT_EQ(finish(), 0) << log();
    server_.stop();  // its log complete
    const std::string out = log();
    EXPECT_NE(out.find("login facebook"), std::string::npos) << out;
    EXPECT_NE(out.find("host: Facebook login succeeded"), std::string::npos) << out;
    EXPECT_NE(out.find("jni:logoutFacebook"), std::string::npos) << out;
    // The new loading scene offers the buttons again: the guest tap signs in.
    const size_t logout = out.find("jni:logoutFacebook");
    EXPECT_NE(out.find("login guest", logout), std::string::npos) << out;
    EXPECT_EQ(host_.count("pageCount: "), 2u) << out;
    const std::string serverLog = server_.log();
    EXPECT_NE(serverLog.find("/player/login_facebook_mobile"), std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("/player/create"), std::string::npos) << serverLog;
}

TEST_F(GameRunTest, AFacebookLoginFromTheSettingsSignsInAgainThroughANewLoadingScene) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    // A guest's settings offer the Facebook login on the same row.
    ASSERT_TRUE(play(intoTheLobby(kGuestTap) + kSettingsTap + "\nwait 1\n" + kLogoutTap + "\n" +
                     awaitLine("login_facebook_mobile") + awaitLine("pageCount: 8")));
    ASSERT_EQ(finish(), 0) << log();
    const std::string out = log();
    const size_t fromLobby = out.find("onFacebookLoginSuccess");
    ASSERT_NE(fromLobby, std::string::npos) << out;
    // The new loading scene logs in through Facebook by itself and reaches the lobby again.
    EXPECT_NE(out.find("login facebook", fromLobby), std::string::npos) << out;
    EXPECT_NE(out.find("login_facebook_mobile", fromLobby), std::string::npos) << out;
    EXPECT_EQ(host_.count("pageCount: 8"), 2u) << out;
}

TEST_F(GameRunTest, TheServerUnderMaintenanceOpensAnEmptyLobby) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"), {"--maintenance", "true"})) << server_.log();
    ASSERT_TRUE(play(intoTheLobby(kGuestTap)));
    ASSERT_EQ(finish(), 0) << log();
    const std::string out = log();
    EXPECT_NE(out.find("pageCount: 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("no machine for game id"), std::string::npos) << out;
}

TEST_F(GameRunTest, TheLobbyWaitsThroughAStoppedServerAndOpensOnceItIsBack) {
    // Every jackpot answer is cut off until the server is restarted without the fault.
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"),
                              {"--fault_truncated", "1", "--fault_paths", "/app/GetJackpot"}))
        << server_.log();
    const int port = server_.port();
    // The test may take two of its bounds to see both failures before it restarts the server.
    ASSERT_TRUE(play(std::string("wait 1\n") + kGuestTap + "\nawait-file 120 " + signal("restarted") + "\n" +
                     awaitLine("pageCount: ")));
    ASSERT_TRUE(host_.waitFor("failed to load jackpot", kBound)) << log();
    server_.stop();
    ASSERT_TRUE(host_.waitFor("failed to load jackpot", kBound, 2)) << log();
    EXPECT_EQ(host_.count("pageCount: "), 0u);
    fs::remove(path("server/port"));
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"), {"--port", std::to_string(port)}))
        << server_.log();
    ASSERT_EQ(server_.port(), port);
    raise("restarted");
    EXPECT_TRUE(host_.waitFor("pageCount: ", kBound)) << log();
    ASSERT_EQ(finish(), 0) << log();
    EXPECT_EQ(host_.count("pageCount: "), 1u);
}

TEST_F(GameRunTest, AServerStoppedDuringTheLobbyLeadsThroughTheConnectionErrorBackToTheLobby) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    const int port = server_.port();
    // The spin waits until the test has stopped the server; the restart until it is back.
    ASSERT_TRUE(play(intoTheLobby(kGuestTap) + awaitFile(signal("stopped")) + kSpinTap + "\n" +
                     awaitLine("BasicSlotsScene::showConnectionErrorDialog") +
                     awaitFile(signal("restarted")) + "wait 1\n" + kRestartTap + "\n" +
                     awaitLine("onConnectError") + "wait 2\n" + kGuestTap + "\n" +
                     awaitLine("pageCount: 8")));
    ASSERT_TRUE(host_.waitFor("m_collectDailyBonusAPI successful", kBound)) << log();
    server_.stop();
    raise("stopped");
    ASSERT_TRUE(host_.waitFor("BasicSlotsScene::showConnectionErrorDialog", kBound)) << log();
    fs::remove(path("server/port"));
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"), {"--port", std::to_string(port)}))
        << server_.log();
    raise("restarted");
    ASSERT_EQ(finish(), 0) << log();
    const std::string out = log();
    const size_t spin = out.find("/app/quorvelTypeA.spin?");
    const size_t dialog = out.find("BasicSlotsScene::showConnectionErrorDialog", spin);
    ASSERT_NE(dialog, std::string::npos) << out;
    const size_t restart = out.find("onConnectError", dialog + 1);
    ASSERT_NE(restart, std::string::npos) << out;
    EXPECT_NE(out.find("login guest", restart), std::string::npos) << out;
    EXPECT_EQ(host_.count("pageCount: 8"), 2u) << out;
}

}  // namespace
