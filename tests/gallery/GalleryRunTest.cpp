// The gallery in the desktop host against a real slots-server: the guest login, the lobby list and
// a tapped spin reach the real server and come back; with the server gone, the connection-error
// path runs and its restart tries again.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "GalleryHost.h"
#include "ScriptSteps.h"
#include "ServerRunFixture.h"

namespace {

using gallery_test::HostRun;
using gallery_test::pictureSize;
using gallery_test::runGallery;
using script_steps::awaitLine;

// Surface pixels, top left origin, of the gallery's buttons on the default 960 x 640 surface.
constexpr const char* kSpinTap = "tap 380 528";
constexpr const char* kRestartTap = "tap 360 490";

class GalleryRunTest : public gallery_test::ServerRunFixture {
  protected:
    GalleryRunTest() : ServerRunFixture("slots-gallery-") {}

    // Runs the gallery headless with this input script, pointed at `lobbyUrl`.
    HostRun gallery(const std::string& lobbyUrl, const std::string& script) const {
        return runGallery(lobbyUrl, script, path("input.txt"), path("device"));
    }
};

TEST_F(GalleryRunTest, SignsInListsTheMachinesAndSpinsAgainstTheServer) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    const std::string shot = path("spin.png");
    const HostRun run =
        gallery(server_.lobbyUrl(), awaitLine("gallery: lobby lists") + kSpinTap + "\n" +
                                        awaitLine("gallery: spin won") + "wait 1\nscreenshot " + shot +
                                        "\nback\n" + awaitLine("gallery: showing exit dialog"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::smatch login;
    ASSERT_TRUE(std::regex_search(
        run.output, login, std::regex("gallery: signed in as (Guest \\d+), balance (\\d+), level (\\d+)")))
        << run.output;
    EXPECT_TRUE(run.has("gallery: lobby lists 8 machines")) << run.output;

    std::smatch spin;
    ASSERT_TRUE(std::regex_search(
        run.output, spin,
        std::regex("gallery: spin won (\\d+), bet (\\d+), level bonus (\\d+), balance (\\d+) -> (\\d+)")))
        << run.output;
    const long long win = std::stoll(spin[1]);
    const long long bet = std::stoll(spin[2]);
    const long long levelBonus = std::stoll(spin[3]);
    const long long before = std::stoll(spin[4]);
    const long long after = std::stoll(spin[5]);
    EXPECT_EQ(bet, 10 * 30);  // the first bet level on every line
    EXPECT_EQ(before, std::stoll(login[2]));
    EXPECT_EQ(after - before, win - bet + levelBonus);
    EXPECT_EQ(levelBonus, 0);  // a new account's first spin stays in level 1

    EXPECT_TRUE(run.has("gallery: showing exit dialog")) << run.output;
    const std::string serverLog = server_.log();
    EXPECT_NE(serverLog.find("/player/create"), std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("/app/lobbyConfigure.reskin"), std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("/app/quorvelTypeA.spin"), std::string::npos) << serverLog;
    EXPECT_EQ(pictureSize(shot), std::make_pair(960, 640)) << run.output;
}

TEST_F(GalleryRunTest, ALobbyUnderMaintenanceShowsTheMaintenanceDialogAndNoSpin) {
    ASSERT_TRUE(
        server_.start(SLOTS_SERVER, path("server"), {"--maintenance", "true", "--maintenance_time", "120"}))
        << server_.log();
    const HostRun run = gallery(server_.lobbyUrl(), awaitLine("gallery: showing maintenance dialog") +
                                                        "wait 0.5\n" + kSpinTap + "\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("gallery: signed in as Guest ")) << run.output;
    EXPECT_TRUE(run.has("gallery: server under maintenance for 120 s")) << run.output;
    EXPECT_TRUE(run.has("gallery: showing maintenance dialog")) << run.output;
    // The dialog takes the tap, and the button stays off without a lobby.
    EXPECT_FALSE(run.has("gallery: spin")) << run.output;
}

TEST_F(GalleryRunTest, AStoppedServerGivesTheConnectionErrorAndRestartTriesAgain) {
    ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
    const std::string url = server_.lobbyUrl();
    server_.stop();
    const std::string shot = path("error.png");
    const HostRun run =
        gallery(url, awaitLine("gallery: showing connection error dialog") + "wait 0.5\nscreenshot " + shot +
                         "\n" + kRestartTap + "\n" + awaitLine("gallery: login failed"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.has("gallery: login failed")) << run.output;
    EXPECT_TRUE(run.has("gallery: showing connection error dialog")) << run.output;
    EXPECT_TRUE(run.has("gallery: restart pressed, logging in again")) << run.output;
    EXPECT_FALSE(run.has("gallery: signed in as")) << run.output;
    EXPECT_FALSE(run.has("gallery: spin")) << run.output;
    // Both the first login and the retried one failed.
    const std::regex failed("gallery: login failed");
    EXPECT_EQ(std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), failed),
                            std::sregex_iterator()),
              2)
        << run.output;
    EXPECT_EQ(pictureSize(shot), std::make_pair(960, 640)) << run.output;
}

}  // namespace
