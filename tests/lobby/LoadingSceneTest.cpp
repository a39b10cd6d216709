// The loading scene against an in-process lobby server: both login flows, the two-second splash,
// the expired Facebook token, refusals and failures, the forced upgrade, the back key, and late
// answers after the scene has gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BuildSettings.h"
#include "LobbyTestSupport.h"
#include "data/DataCenter.h"
#include "dialogs/ConnectionErrorDialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LobbyLoadingScene.h"
#include "ui/KVButton.h"

namespace {

// The scene's time in milliseconds, moved by hand. It is a global because the clock is handed over
// as a plain function, which cannot reach into the fixture.
int64_t g_now = 0;
int64_t fakeClock() {
    return g_now;
}

DataCenter* data() {
    return Singleton<DataCenter>::getInstance();
}

class LoadingSceneTest : public lobbytest::LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Earlier tests move the clock, so each one starts again from the same time.
        g_now = 1'000'000;
        LobbyLoadingScene::useClock(&fakeClock);
    }

    // The loading scene as the first scene, its entry finished.
    LobbyLoadingScene* start() {
        runScene(LobbyLoadingScene::scene());
        // Kept as the reference for handedOver, which is therefore meaningful only after start().
        start_ = scene();
        return first<LobbyLoadingScene>();
    }
    // Counts only buttons that are direct children of the loading scene. Buttons inside a dialog
    // are left out, which is why tests can expect 0 while a dialog is open.
    int visibleButtons() const {
        int n = 0;
        for (KVButton* button : findAll<KVButton>())
            n += visibleOnScreen(button) && button->getParent() == loading();
        return n;
    }
    LobbyLoadingScene* loading() const { return first<LobbyLoadingScene>(); }
    bool handedOver() const { return engine::Director::getInstance()->getRunningScene() != start_; }
    // Pumps until the login answer has been decoded and handled.
    bool waitForLoginAnswer() {
        // Matches any such line logged so far. A test that waits again must clear the logs first,
        // or an old answer would end the wait at once.
        return pumpUntil([this] { return logContains("content -> "); });
    }
    void postFacebookSuccess(const std::string& token = "fb-token") {
        engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_SUCCESS",
                                                                    engine::String::create(token));
    }
    bool errorDialogShown() const { return first<ConnectionErrorDialog>() != nullptr; }

    engine::Scene* start_ = nullptr;
};

TEST_F(LoadingSceneTest, AGuestChoosesBetweenBothButtonsAndTheStatusIsHidden) {
    data()->setFacebookUser(false);
    start();
    EXPECT_EQ(visibleButtons(), 2);
    auto* status = static_cast<engine::LabelTTF*>(findText("Connecting..."));
    ASSERT_NE(status, nullptr);
    // The hidden label stays in the scene graph and findText still returns it, so its opacity is
    // what tells.
    EXPECT_EQ(status->getOpacity(), 0);
    EXPECT_NE(findText(settings::kCopyright), nullptr);
}

TEST_F(LoadingSceneTest, AFacebookUserNeverSeesTheButtonsAndLogsInOneSecondAfterTheEntry) {
    data()->setFacebookUser(true);
    start();
    EXPECT_EQ(visibleButtons(), 0);
    // Brackets the one-second delay: nothing at 0.95 s, one login by 1.05 s in total.
    advance(0.95f);
    EXPECT_EQ(hostCalls("loginFacebook"), 0u);
    advance(0.1f);
    EXPECT_EQ(hostCalls("loginFacebook"), 1u);
    EXPECT_NE(findText("Connecting Facebook..."), nullptr);
    EXPECT_EQ(visibleButtons(), 0);

    answerLogin("/player/login_facebook_mobile", loginBody());
    postFacebookSuccess("fb-token-1");
    ASSERT_TRUE(waitForRequests("/player/login_facebook_mobile", 1));
    // The token from the notification must go out as the query parameter "at".
    EXPECT_EQ(server.received().back().query["at"], "fb-token-1");
    EXPECT_TRUE(data()->isFacebookUser());
}

TEST_F(LoadingSceneTest, AFailedFacebookLoginOffersTheButtonsAgain) {
    data()->setFacebookUser(false);
    start()->onClickfbLogin();
    EXPECT_EQ(hostCalls("loginFacebook"), 1u);
    EXPECT_EQ(visibleButtons(), 0);
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_FAILED");
    // Checked without a step in between: the buttons must be back as soon as the notification has
    // been posted.
    EXPECT_EQ(visibleButtons(), 2);
    EXPECT_FALSE(data()->isFacebookUser());
}

struct HandOverCase {
    int64_t answerAfterMs;
    float notYet;  // seconds after the answer when the scene is still shown
    float byThen;  // seconds after the answer when it has been replaced
};

TEST_F(LoadingSceneTest, HandsOverNoSoonerThanTwoSecondsAfterTheEntry) {
    // An answer after 500 ms leaves 1500 ms to wait, so the scene is still shown 1.4 s later and
    // gone after 0.2 s more. At 2000 and 2500 ms the two seconds are already over, so one short
    // advance is enough.
    const HandOverCase cases[] = {{500, 1.4f, 0.2f}, {2500, 0.0f, 0.05f}, {2000, 0.0f, 0.05f}};
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.answerAfterMs);
        answerLogin("/player/create", loginBody([](Json::Value& a) { a["can_day_bonus2"] = 0; }));
        g_now = 1'000'000;
        start()->onClickGuestLogin();
        // Moved before pumping, because the answer is handled while waitForLoginAnswer pumps; the
        // scene then sees it arrive at this time.
        g_now += c.answerAfterMs;
        ASSERT_TRUE(waitForLoginAnswer());
        // Removes the "content -> " line, which would otherwise satisfy the wait of the next case.
        clearLogs();
        if (c.notYet > 0) {
            advance(c.notYet);
            EXPECT_FALSE(handedOver());
        }
        advance(c.byThen);
        EXPECT_TRUE(handedOver());
    }
}

TEST_F(LoadingSceneTest, AnAcceptedLoginAppliesItsSettings) {
    // With the rate missing from the answer the login still advertises; the next test shows that
    // an explicit 0 turns it off.
    answerLogin("/player/create", loginBody([](Json::Value& a) { a.removeMember("applovin_rate"); }));
    start()->onClickGuestLogin();
    ASSERT_TRUE(waitForLoginAnswer());
    EXPECT_TRUE(logContains("login advertising"));
    EXPECT_EQ(data()->adInterval, 40);
    EXPECT_EQ(data()->rateType, 1);
    EXPECT_TRUE(data()->showTapjoy);
    EXPECT_FALSE(errorDialogShown());
}

TEST_F(LoadingSceneTest, ARateOfZeroNeverAdvertises) {
    answerLogin("/player/create", loginBody([](Json::Value& a) { a["applovin_rate"] = 0; }));
    start()->onClickGuestLogin();
    ASSERT_TRUE(waitForLoginAnswer());
    EXPECT_FALSE(logContains("login advertising"));
}

struct RefusalCase {
    const char* name;
    bool facebook;
    int code;
    bool reLogin;  // else the error dialog
};

TEST_F(LoadingSceneTest, AnExpiredFacebookTokenLogsInAgainAndOtherRefusalsShowTheError) {
    // Code 190 means a new login only for a Facebook user. The other two cases change one thing
    // each, the kind of login or the code, and must end in the error dialog.
    const RefusalCase cases[] = {
        {"facebook 190", true, 190, true},
        {"guest 190", false, 190, false},
        {"facebook 191", true, 191, false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = R"({"status":"error","code":)" + std::to_string(c.code) + "}";
        answerLogin(c.facebook ? "/player/login_facebook_mobile" : "/player/create", refusal);
        // Every case starts as a guest. With the flag left set, the scene would log in to Facebook
        // by itself a second after its entry and could spoil the call counts below.
        data()->setFacebookUser(false);
        clearLogs();
        LobbyLoadingScene* scene = start();
        if (c.facebook) {
            postFacebookSuccess();
        } else {
            scene->onClickGuestLogin();
        }
        ASSERT_TRUE(waitForLoginAnswer());
        step(2);
        EXPECT_EQ(hostCalls("logoutFacebook"), c.reLogin ? 1u : 0u);
        EXPECT_EQ(hostCalls("loginFacebook"), c.reLogin ? 1u : 0u);
        EXPECT_EQ(errorDialogShown(), !c.reLogin);
        // The buttons stay hidden in both outcomes, during the new login as well as under the
        // error dialog.
        EXPECT_EQ(visibleButtons(), 0);
    }
}

struct FailureCase {
    const char* name;
    int status;
    const char* body;
    // Sends the login to a port where nothing listens, so status and body play no part in that
    // case.
    bool closedPort;
};

TEST_F(LoadingSceneTest, FailuresShowTheErrorClearTheFacebookFlagAndRestartOffersTheButtons) {
    // "null" is valid JSON without any fields, so it gets past the parser where "<html>" does not.
    const FailureCase cases[] = {
        {"not JSON", 200, "<html>", false}, {"empty body", 200, "", false},
        {"JSON null", 200, "null", false},  {"refused", 200, R"({"status":"fail"})", false},
        {"unreachable", 200, "", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        answerLogin("/player/create", c.body, c.status);
        const std::string lobby = c.closedPort
                                      ? "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/"
                                      : server.url("/");
        // Set in every pass before the login is sent, so each case has its own address.
        setenv("SLOTS_LOBBY_URL", lobby.c_str(), 1);
        // Set on purpose, so that the failure has a flag to clear. The two buttons after the
        // restart depend on that, since a Facebook user is not shown them.
        data()->setFacebookUser(true);
        start()->loginGuest();
        ASSERT_TRUE(pumpUntil([this] { return errorDialogShown(); }));
        EXPECT_FALSE(data()->isFacebookUser());
        EXPECT_EQ(visibleButtons(), 0);
        first<ConnectionErrorDialog>()->restartAction();
        advance(0.5f);
        EXPECT_EQ(visibleButtons(), 2);
        EXPECT_FALSE(handedOver());
    }
}

// The cases sit on both sides of the limit: 333 forces the upgrade and 332 does not, so a required
// version equal to the running one is accepted. 0 makes no demand.
struct VersionCase {
    int mustLast;
    bool forced;
};

TEST_F(LoadingSceneTest, AServerThatNeedsANewerVersionStopsAtTheForcedUpgrade) {
    const VersionCase cases[] = {{333, true}, {332, false}, {0, false}};
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.mustLast);
        answerLogin("/player/create",
                    loginBody([&](Json::Value& a) { a["app"]["version_must_last"] = c.mustLast; }));
        start()->onClickGuestLogin();
        // Past the two-second splash, so a scene that is still shown is being held by the upgrade
        // and not by the wait.
        g_now += 3000;
        ASSERT_TRUE(waitForLoginAnswer());
        clearLogs();
        step(3);
        EXPECT_EQ(first<UpgradeDialog>() != nullptr, c.forced);
        EXPECT_EQ(handedOver(), !c.forced);
        if (c.forced) {
            EXPECT_NE(findText(LobbyLoadingScene::kForcedUpgradeMessage), nullptr);
            EXPECT_EQ(visibleButtons(), 0);
        }
    }
}

TEST_F(LoadingSceneTest, TwoBackPressesOpenOneExitDialog) {
    start();
    pressBack();
    // Lets the first press take effect, so that the second one meets an open dialog and must not
    // add another.
    step(1);
    pressBack();
    step(1);
    EXPECT_EQ(findAll<GameExitDialog>().size(), 1u);
}

TEST_F(LoadingSceneTest, Screenshot) {
    start();
    const std::string dir = resDir() + "../screenshots/lobby/";
    // Creates missing parent directories too, and an existing directory is no error, so the test
    // can be repeated.
    std::filesystem::create_directories(dir);
    // Checks that the picture was taken; its content is not compared with anything here.
    EXPECT_TRUE(screenshot(dir + "loading.png"));
}

}  // namespace
