// Pictures of the lobby-side screens with the game's own pieces, into <build>/screenshots/lobby/
// for a person to look at: the download screen, the lobby once built, and a slide between machines.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>

#include "LobbyTestSupport.h"
#include "data/DataCenter.h"
#include "lobby/DownloadIconScene.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyParts.h"
#include "lobby/LobbyScene.h"
#include "slots/BasicSlotsScene.h"

namespace {

// Runs on the lobby fixture's server but with the game's real pieces, so the pages here are not
// FakeMachine objects and the fixture's piece record stays unused.
class ScreensTest : public lobbytest::LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        setLobbyParts(gameLobbyParts());
        std::filesystem::create_directories(dir());
        server.answer("/app/GetJackpot.jackpot", R"({"status":"ok","jpCount":123456789})");
        server.answer("/player/gettimeuntilbonus", R"({"status":"ok","seconds":5400})");
    }
    static std::string dir() { return resDir() + "../screenshots/lobby/"; }
};

TEST_F(ScreensTest, TheDownloadScreen) {
    // The delay is also shorter than the 400 ms that TearDown keeps pumping, so the late answer
    // arrives while the main loop still runs.
    server.route("/app/lobbyConfigure.reskin", [](const nettest::Exchange&) {
        // Slower than the test: the screen is still downloading.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return nettest::Reply{200, "{}"};
    });
    runScene(DownloadIconScene::scene());
    step(2);
    EXPECT_TRUE(screenshot(dir() + "download.png"));
}

TEST_F(ScreensTest, TheLoadingSceneWaitingForFacebookAndAfterAConnectionError) {
    runScene(LobbyLoadingScene::scene());
    first<LobbyLoadingScene>()->loginFacebook();
    advance(0.6f);
    EXPECT_TRUE(screenshot(dir() + "loading-facebook.png"));
    // Called directly, so the error screen is reached without a connection having to fail.
    first<LobbyLoadingScene>()->showConnectError();
    advance(0.6f);
    EXPECT_TRUE(screenshot(dir() + "loading-error.png"));
}

TEST_F(ScreensTest, TheBuiltLobbyAndASlideToTheNextMachine) {
    setGames({2, 3, 14});
    runScene(LobbyScene::scene());
    // Waiting for exactly 3 shows that the real factory knew each of the three ids.
    ASSERT_TRUE(pumpUntil([this] { return logContains("pageCount: 3"); }));
    // Well past the uncovering, so the picture shows the settled lobby without its cover.
    advance(1.5f);
    LobbyPage* page = first<LobbyScene>()->getPage();
    ASSERT_EQ(page->getPageCount(), 3);
    EXPECT_NE(dynamic_cast<BasicSlotsScene*>(page->getPages()[0]), nullptr);
    EXPECT_TRUE(visibleOnScreen(page->getPages()[0]));
    EXPECT_TRUE(screenshot(dir() + "lobby.png"));
    page->nextPage();
    // Halfway through the half-second slide, so both machines are in the picture.
    advance(0.25f);
    EXPECT_TRUE(screenshot(dir() + "lobby-sliding.png"));
}

}  // namespace
