// Every lobby-side scene drops the answers of its requests once it has left the stage: a reply
// that arrives after the scene change reaches nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Answers.h"
#include "LobbyTestSupport.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "lobby/DownloadIconScene.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyScene.h"

namespace {

class LateAnswersTest;

struct LateCase {
    const char* name;
    const char* path;  // the request whose answer comes late
    std::string answer;
    std::function<engine::Scene*()> scene;
    const char* startRequest;  // "guest": the loading scene's guest login; otherwise at entry
    std::function<bool(const LateAnswersTest&)> handled;  // whether the answer was decoded or acted on
};

class LateAnswersTest : public lobbytest::LobbyTest {
  public:
    bool logged(const std::string& text) const { return logContains(text); }
};

bool gamesListed(const LateAnswersTest&) {
    return !Singleton<DataCenter>::getInstance()->games.empty();
}

TEST_F(LateAnswersTest, AnAnswerAfterTheSceneHasGoneReachesNothing) {
    const LateCase cases[] = {
        {"login", "/player/create", nettest::body(nettest::typicalLogin()), &LobbyLoadingScene::scene,
         "guest", [](const LateAnswersTest& t) { return t.logged("content -> "); }},
        {"lobby configuration", "/app/lobbyConfigure.reskin", lobbyBody({2, 3}), &DownloadIconScene::scene,
         "", gamesListed},
        {"jackpot", "/app/GetJackpot.jackpot", R"({"status":"ok","jpCount":1})", &LobbyScene::scene, "",
         [](const LateAnswersTest& t) { return t.logged("result = ") || t.logged("pageCount: "); }},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = c.answer;
        server.route(c.path, [answer](const nettest::Exchange&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return nettest::Reply{200, answer};
        });
        const size_t before = requestsTo(c.path);
        runScene(c.scene());
        if (std::string(c.startRequest) == "guest") first<LobbyLoadingScene>()->loginGuest();
        ASSERT_TRUE(waitForRequests(c.path, before + 1));
        clearLogs();
        // Kept alive: leaving the stage, not being destroyed, is what must silence the scene.
        const engine::RefPtr<engine::Scene> left(engine::Director::getInstance()->getRunningScene());
        engine::Scene* elsewhere = engine::Scene::create();
        runScene(elsewhere);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
        EXPECT_FALSE(c.handled(*this));
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), elsewhere);
        EXPECT_TRUE(findAll<ConnectionErrorDialog>().empty());
    }
}

}  // namespace
