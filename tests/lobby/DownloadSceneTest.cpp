// The download screen: its scene graph, the lobby configuration reaching the lobby, and the
// connection-error dialog on failures with its retry.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LobbyTestSupport.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/DownloadIconScene.h"
#include "lobby/LobbyScene.h"

namespace {

constexpr const char* kLobbyPath = "/app/lobbyConfigure.reskin";

class DownloadSceneTest : public lobbytest::LobbyTest {
  protected:
    // The running scene must have exactly one child, and that child must be a LobbyScene. During a
    // change of scene, or with a second node beside the lobby, this is false, so tests poll it
    // through pumpUntil.
    bool lobbyRunning() const {
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildren().size() == 1 &&
               dynamic_cast<LobbyScene*>(running->getChildren().front()) != nullptr;
    }
};

TEST_F(DownloadSceneTest, TheLayerSitsUnderAWindowSizedCentreNodeOfALobbySideScene) {
    engine::Scene* scene = DownloadIconScene::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), Util::kLobbySceneTag);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    engine::Node* centre = scene->getChildren().front();
    // The middle of the 960x640 window: 960 / 2 = 480 and 640 / 2 = 320.
    EXPECT_EQ(centre->getPosition(), engine::Vec2(480, 320));
    EXPECT_EQ(centre->getContentSize(), engine::Size(960, 640));
    ASSERT_EQ(centre->getChildren().size(), 1u);
    auto* layer = dynamic_cast<DownloadIconScene*>(centre->getChildren().front());
    ASSERT_NE(layer, nullptr);
    // The centred parent must not shift the layer: its origin still falls on the window corner, as
    // 480 - 960 / 2 = 0 and 320 - 640 / 2 = 0.
    EXPECT_EQ(layer->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0));
}

TEST_F(DownloadSceneTest, TheConfigurationOpensTheLobby) {
    // The answer has to be in place before the scene runs, because entering the screen starts the
    // download. Three ids here give the three games expected below.
    server.answer(kLobbyPath, lobbyBody({2, 3, 14}));
    runScene(DownloadIconScene::scene());
    EXPECT_NE(findText(DownloadIconScene::kStatus), nullptr);
    ASSERT_TRUE(pumpUntil([this] { return lobbyRunning(); }));
    EXPECT_EQ(Singleton<DataCenter>::getInstance()->games.size(), 3u);
    EXPECT_EQ(requestsTo(kLobbyPath), 1u);
}

TEST_F(DownloadSceneTest, AMaintenanceAnswerOpensTheLobbyToo) {
    // This answer carries no game list, yet the lobby must open with the maintenance flag set.
    server.answer(kLobbyPath, R"({"status":"maintance","maintance_time":600})");
    runScene(DownloadIconScene::scene());
    ASSERT_TRUE(pumpUntil([this] { return lobbyRunning(); }));
    EXPECT_TRUE(Singleton<DataCenter>::getInstance()->underMaintenance);
}

struct FailureCase {
    const char* name;
    int status;
    const char* body;
};

TEST_F(DownloadSceneTest, FailuresShowTheErrorAndTheRestartDownloadsAgain) {
    // The 500 answer has a well-formed body, so the status alone must cause the error; the second
    // case turns that round with a good status and an unreadable body.
    const FailureCase cases[] = {
        {"HTTP 500", 500, R"({"status":"ok","games":[]})"},
        {"not JSON", 200, "<html>"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(kLobbyPath, c.body, c.status);
        // The server keeps its request count through the loop, so each case measures from its own
        // start: the first goes from 0 to 1 and then 2, the second from 2 to 3 and then 4.
        const size_t before = requestsTo(kLobbyPath);
        runScene(DownloadIconScene::scene());
        ASSERT_TRUE(pumpUntil([this] { return first<ConnectionErrorDialog>() != nullptr; }));
        EXPECT_FALSE(lobbyRunning());
        EXPECT_EQ(requestsTo(kLobbyPath), before + 1);

        // Replaced before the restart, so that the second download succeeds and leads to the
        // lobby.
        server.answer(kLobbyPath, lobbyBody({2}));
        first<ConnectionErrorDialog>()->restartAction();
        EXPECT_TRUE(logContains("connectErrorCallback"));
        ASSERT_TRUE(pumpUntil([this] { return lobbyRunning(); }));
        EXPECT_EQ(requestsTo(kLobbyPath), before + 2);
    }
}

TEST_F(DownloadSceneTest, AnUnreachableServerShowsTheError) {
    // Nothing listens on this port, so the connection itself fails, unlike the cases above where a
    // server replies. It is set before the scene runs and asks for the configuration.
    Singleton<DataCenter>::getInstance()->gameServerUrl =
        "http://127.0.0.1:" + std::to_string(nettest::closedPort());
    runScene(DownloadIconScene::scene());
    ASSERT_TRUE(pumpUntil([this] { return first<ConnectionErrorDialog>() != nullptr; }));
    EXPECT_FALSE(lobbyRunning());
}

TEST_F(DownloadSceneTest, FacebookNotificationsAreOnlyLogged) {
    server.route(kLobbyPath, [](const nettest::Exchange&) {
        // Slower than the test: the screen is still downloading.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return nettest::Reply{200, "{}"};
    });
    runScene(DownloadIconScene::scene());
    // Remembered so that the last check can show that neither notification changed the scene.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_SUCCESS");
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_FAILED");
    step(2);
    EXPECT_TRUE(logContains("DownloadIconScene::onFacebookLoginSuccess"));
    EXPECT_TRUE(logContains("DownloadIconScene::onFacebookLoginFailed"));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
}

}  // namespace
