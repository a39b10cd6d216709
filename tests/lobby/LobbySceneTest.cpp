// The lobby against an in-process server with stand-ins for its pieces: the cover until the
// jackpot, the built state's order, the hourly bonus, the upgrade suggestion, the dialogs of the
// top bar, Facebook, the back key, the celebration and late answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LobbyTestSupport.h"
#include "data/DataCenter.h"
#include "dialogs/Dialog.h"
#include "dialogs/GameExitDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/UpgradeDialog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/LobbyLoadingScene.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyScene.h"

namespace {

using lobbytest::FakeMachine;

// requestsTo compares whole paths, so these constants serve both for setting the answers and for
// counting the requests.
constexpr const char* kJackpotPath = "/app/GetJackpot.jackpot";
constexpr const char* kNextBonusPath = "/player/gettimeuntilbonus";
constexpr const char* kCollectPath = "/player/collectbonus";

DataCenter* data() {
    return Singleton<DataCenter>::getInstance();
}

std::string nextBonusBody(int seconds) {
    return R"({"status":"ok","seconds":)" + std::to_string(seconds) + "}";
}

class LobbySceneTest : public lobbytest::LobbyTest {
  protected:
    // The quiet starting point that tests then change: no daily bonus due, no newer version to
    // suggest, a jackpot that arrives and an hour until the next bonus. The base class runs first
    // because it points the data centre at the test's server.
    void SetUp() override {
        LobbyTest::SetUp();
        data()->canDailyBonus = 0;
        data()->versionAvailable = 332;
        server.answer(kJackpotPath, R"({"status":"ok","jpCount":5000000})");
        server.answer(kNextBonusPath, nextBonusBody(3600));
    }

    // Fills the game list before the scene exists and returns without waiting for the jackpot, so
    // the lobby is still covered. Tests that need the machines call waitForBuilt next.
    LobbyScene* start(const std::vector<int>& ids = {2, 3, 14}) {
        setGames(ids);
        runScene(LobbyScene::scene());
        return lobby();
    }
    LobbyScene* lobby() const { return first<LobbyScene>(); }
    // Recognises the built lobby by the page count it logs, which is logged for an empty list too.
    // The log keeps earlier lines, so a test that starts several lobbies must call clearLogs
    // before each start or this returns at once on the previous lobby's line.
    bool waitForBuilt() {
        return pumpUntil([this] { return logContains("pageCount: "); });
    }
    size_t dialogsTagged(int tag) const {
        size_t n = 0;
        for (Dialog* dialog : findAll<Dialog>()) n += dialog->getTag() == tag;
        return n;
    }
    // The dot after the stem makes the match independent of the file extension and keeps a longer
    // name with the same beginning from counting.
    size_t effects(const std::string& stem) const {
        size_t n = 0;
        for (const engine::AudioEvent& e : audio()->eventsOf(engine::AudioEvent::Kind::PlayEffect))
            n += e.path.find(stem + ".") != std::string::npos;
        return n;
    }
    // Coins carry no tag, so they are recognised as sprites directly under the lobby at z-order 2.
    // The top bar shares that z-order and is therefore excluded by name.
    std::vector<engine::Sprite*> coins() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : lobby()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && child->getZOrder() == 2 && sprite != lobby()->getTopBar()) found.push_back(sprite);
        }
        return found;
    }
};

TEST_F(LobbySceneTest, StaysCoveredUntilTheJackpotThenUncoversInOrder) {
    LobbyScene* scene = start();
    engine::Node* logo = scene->getChildByTag(LobbyScene::kLogoTag);
    ASSERT_NE(logo, nullptr);
    // Before the jackpot arrives the bar waits 200 above the top of the 640-high screen, and the
    // logo lies one z-order above it.
    EXPECT_EQ(scene->getTopBar()->getPosition(), engine::Vec2(480, 840));
    EXPECT_EQ(scene->getTopBar()->getZOrder(), 2);
    EXPECT_EQ(logo->getZOrder(), 3);

    ASSERT_TRUE(waitForBuilt());
    EXPECT_EQ(scene->getPage()->getPageCount(), 3);
    EXPECT_EQ(static_cast<FakeMachine*>(scene->getPage()->getPages()[0])->jackpot, 5000000);
    EXPECT_TRUE(scene->isKeypadEnabled());
    EXPECT_EQ(pieces.quickMatchPanels, 1);
    // Time for the uncovering to finish: the logo has faded out and the bar's centre has come down
    // from 840 to 640 - 50 = 590, flush with the top edge.
    advance(0.55f);
    EXPECT_EQ(logo->getOpacity(), 0);
    EXPECT_EQ(scene->getTopBar()->getPosition(), engine::Vec2(480, 640 - kTopBarHeight / 2.0f));
    auto* first = static_cast<FakeMachine*>(scene->getPage()->getPages()[0]);
    EXPECT_TRUE(visibleOnScreen(first));
    EXPECT_EQ(first->shown, 1);
    EXPECT_EQ(requestsTo(kJackpotPath), 1u);
    EXPECT_EQ(hostCalls("initStore"), 0u);  // a no-op on this platform, never a host call
}

TEST_F(LobbySceneTest, TheTournamentPanelSitsAtTheLeftEdgeUnderTheTopBar) {
    start();
    ASSERT_TRUE(waitForBuilt());
    engine::Node* panel = nullptr;
    for (engine::Node* child : lobby()->getChildren())
        if (child->getContentSize() == engine::Size(200, 300)) panel = child;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // With a bar of 100 this is 320 - 50 + 5 = 275, which is 5 above the middle (270) of the space
    // left under the bar.
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 320 - kTopBarHeight / 2.0f + 5));
}

// What a lobby should open by itself, given whether the daily bonus is due and whether the
// purchase factory has an offer. In the last case the factory returns null and the lobby must open
// nothing.
struct FirstDialogCase {
    const char* name;
    int canDailyBonus;
    bool offerOpen;
    int dailyDialogs, firstPaymentDialogs;
};

TEST_F(LobbySceneTest, TheDailyBonusSuppressesTheFirstPurchaseOffer) {
    const FirstDialogCase cases[] = {
        {"daily bonus due", 1, true, 1, 0},
        {"no daily bonus", 0, true, 0, 1},
        {"no daily bonus, no offer open", 0, false, 0, 0},
    };
    for (const FirstDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the lobbies of this loop, so it starts afresh for each. The
        // reset also puts firstPaymentOpen back to true, which is why the case's own value is
        // assigned after it.
        pieces = {};
        pieces.firstPaymentOpen = c.offerOpen;
        data()->canDailyBonus = c.canDailyBonus;
        clearLogs();
        start();
        ASSERT_TRUE(waitForBuilt());
        EXPECT_EQ(dialogsTagged(kDailyBonusTag), static_cast<size_t>(c.dailyDialogs));
        // The two checks bracket the offer's delay: nothing 0.9 s after the build, and the dialog,
        // if one is expected, by 1.1 s. The daily bonus dialog is already there when the build is
        // seen.
        advance(0.9f);
        EXPECT_EQ(dialogsTagged(kFirstPaymentTag), 0u);
        advance(0.2f);
        EXPECT_EQ(dialogsTagged(kFirstPaymentTag), static_cast<size_t>(c.firstPaymentDialogs));
        EXPECT_EQ(pieces.dailyBonusDialogs, c.dailyDialogs);
    }
}

// A closed port makes the connection itself fail, which the lobby answers by trying again about
// four seconds later. The address is put right after the second failure, so the third attempt
// succeeds.
TEST_F(LobbySceneTest, TwoJackpotFailuresThenSuccessBuildTheMachinesOnceAboutEightSecondsLater) {
    data()->gameServerUrl = "http://127.0.0.1:" + std::to_string(nettest::closedPort());
    start();
    ASSERT_TRUE(pumpUntil([this] { return countLogsContaining("failed to load jackpot") == 1; }));
    // Counting starts at the first failure, so the time the first attempt took does not matter. At
    // 60 frames a second the second failure is due near frame 240 and the build near frame 480.
    int frames = 0;
    ASSERT_TRUE(pumpUntil([&] {
        ++frames;
        return countLogsContaining("failed to load jackpot") == 2;
    }));
    EXPECT_NEAR(frames, 4 * 60, 10);
    data()->gameServerUrl = server.url();
    ASSERT_TRUE(pumpUntil([&] {
        ++frames;
        return logContains("pageCount: ");
    }));
    EXPECT_NEAR(frames, 8 * 60, 20);
    // Longer than the four-second retry interval, so a retry left running after the success would
    // have built the machines a second time.
    advance(5.0f);
    EXPECT_EQ(countLogsContaining("pageCount: "), 1u);
    EXPECT_EQ(lobby()->getPage()->getPageCount(), 3);
    EXPECT_EQ(requestsTo(kJackpotPath), 1u);  // the two failures never reached the server
}

TEST_F(LobbySceneTest, AJackpotRefusalStillBuildsTheMachines) {
    // An answer that is neither successful nor JSON still counts as an answer: the lobby builds
    // its machines without a usable jackpot.
    server.answer(kJackpotPath, "oops", 500);
    start();
    ASSERT_TRUE(waitForBuilt());
    EXPECT_EQ(lobby()->getPage()->getPageCount(), 3);
}

TEST_F(LobbySceneTest, AnEmptyGameListLeavesTheLobbyUsable) {
    start({});
    ASSERT_TRUE(waitForBuilt());
    EXPECT_EQ(lobby()->getPage()->getPageCount(), 0);
    EXPECT_TRUE(findAll<FakeMachine>().empty());
    advance(0.6f);
    EXPECT_EQ(lobby()->getTopBar()->getPosition(), engine::Vec2(480, 640 - kTopBarHeight / 2.0f));
    EXPECT_EQ(pieces.quickMatchPanels, 1);
    EXPECT_TRUE(lobby()->isKeypadEnabled());
}

// The reminder is set for waits above 60 seconds, so 60 gives none and 61 gives one. The collect
// button shows at zero or below, so an overdue -30 counts as ready.
struct NextBonusCase {
    int seconds;
    bool notified;
    bool collectVisible;
};

TEST_F(LobbySceneTest, TheNextBonusTimeSetsTheCollectButtonAndTheReminder) {
    const NextBonusCase cases[] = {
        {45, false, false}, {60, false, false}, {61, true, false}, {0, false, true}, {-30, false, true}};
    for (const NextBonusCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Without this reset the wait below would be satisfied at once by the previous case's
        // entry.
        pieces = {};
        clearLogs();
        server.answer(kNextBonusPath, nextBonusBody(c.seconds));
        start();
        ASSERT_TRUE(pumpUntil([this] { return !pieces.collectVisible.empty(); }));
        EXPECT_EQ(hostCalls("bonusNotify"), c.notified ? 1u : 0u);
        // Comparing the whole list checks the value and also that the button was set just once.
        EXPECT_EQ(pieces.collectVisible, std::vector<bool>{c.collectVisible});
    }
}

TEST_F(LobbySceneTest, AFailedNextBonusQueryLeavesTheCollectButtonAlone) {
    server.answer(kNextBonusPath, "not json");
    start();
    ASSERT_TRUE(waitForRequests(kNextBonusPath, 1));
    ASSERT_TRUE(waitForBuilt());
    // There is no event to wait for when nothing should happen. The request reaching the server
    // does not mean its answer has been handled, so 300 ms of real time are pumped before looking.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_TRUE(pieces.collectVisible.empty());
}

// A positive status goes out as the HTTP code of a well-formed success body. A negative one is
// only a marker for a body whose JSON status is a refusal.
struct CollectCase {
    const char* name;
    int status;
    int coinAnims;
};

TEST_F(LobbySceneTest, CollectingPlaysTheCoinsOnSuccessAndAsksForTheNextBonusEitherWay) {
    const CollectCase cases[] = {{"collected", 200, 1}, {"HTTP 500", 500, 0}, {"refused", -1, 0}};
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        pieces = {};
        if (c.status < 0) {
            server.answer(kCollectPath, R"({"status":"not_yet"})");
        } else {
            server.answer(kCollectPath, R"({"status":"ok","secondsLeft":3600,"newCredits":5000})", c.status);
        }
        clearLogs();
        start();
        ASSERT_TRUE(waitForBuilt());
        // The lobby's own first query has been answered.
        ASSERT_TRUE(pumpUntil([this] { return !pieces.collectVisible.empty(); }));
        // The server's list of requests carries over from case to case, and the lobby has already
        // sent its own first query, so the test looks for growth and not for a fixed count. The
        // clicks are treated the same way.
        const size_t queries = requestsTo(kNextBonusPath);
        const size_t clicks = effects("sound/click");
        lobby()->onCollectBonus();
        EXPECT_EQ(effects("sound/click"), clicks + 1);
        // The follow-up query is sent once the collection has been dealt with, so its arrival
        // marks the moment when the coin count can be judged.
        ASSERT_TRUE(waitForRequests(kNextBonusPath, queries + 1));
        EXPECT_EQ(pieces.coinAnims, c.coinAnims);
    }
}

TEST_F(LobbySceneTest, AFailedCollectionAsksForTheNextBonusAgain) {
    start();
    ASSERT_TRUE(waitForBuilt());
    ASSERT_TRUE(waitForRequests(kNextBonusPath, 1));
    // Changed only after the first bonus query has reached the server, so that one succeeds and
    // the collection and its follow-up fail to connect. The server cannot see those, which is why
    // the log is counted instead. TearDown removes the variable again.
    setenv("SLOTS_LOBBY_URL", ("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/").c_str(), 1);
    lobby()->onCollectBonus();
    // The second query's address is logged as it is made.
    ASSERT_TRUE(pumpUntil([this] { return countLogsContaining("player/gettimeuntilbonus") >= 2; }));
    EXPECT_EQ(pieces.coinAnims, 0);
}

// 332 brings no suggestion and 333 does, so the comparison is strict. 0 must not bring one either.
struct UpgradeCase {
    int available;
    bool suggested;
};

TEST_F(LobbySceneTest, ANewerVersionIsSuggestedAFifthOfASecondAfterTheEntry) {
    for (const UpgradeCase& c : {UpgradeCase{332, false}, UpgradeCase{333, true}, UpgradeCase{0, false}}) {
        SCOPED_TRACE(c.available);
        data()->versionAvailable = c.available;
        start();
        // The steps bracket the delay of 0.2 s, which is 12 frames at 60 a second: nothing after
        // 10 frames, and the dialog by frame 14.
        step(10);
        EXPECT_TRUE(findAll<UpgradeDialog>().empty());
        step(4);
        EXPECT_EQ(!findAll<UpgradeDialog>().empty(), c.suggested);
        if (c.suggested) {
            EXPECT_NE(findText(LobbyScene::kSuggestUpgradeMessage), nullptr);
        }
    }
}

TEST_F(LobbySceneTest, TheTopBarOpensTheStoreAndTheSettings) {
    start();
    lobby()->onBuyCoins();
    step(1);
    EXPECT_EQ(dialogsTagged(kStoreTag), 1u);
    lobby()->onSettings();
    step(1);
    EXPECT_EQ(findAll<SettingsDialog>().size(), 1u);
}

TEST_F(LobbySceneTest, TheBackKeyOpensOneExitDialogWhileCoveredAndOnceBuilt) {
    // Covered for good: the jackpot never arrives.
    data()->gameServerUrl = "http://127.0.0.1:" + std::to_string(nettest::closedPort());
    start();
    pressBack();
    step(1);
    // The first dialog is still open, so this press must not put a second one on top.
    pressBack();
    step(1);
    EXPECT_EQ(findAll<GameExitDialog>().size(), 1u);
    findAll<GameExitDialog>().front()->resumeAction();
    // Gives the dialog time to close, since the later presses can open a new one only when it is
    // gone.
    advance(0.6f);
    ASSERT_TRUE(findAll<GameExitDialog>().empty());

    // The same lobby goes on: its next jackpot retry reaches the server and builds the machines,
    // so the second half tests the back key without a new scene.
    data()->gameServerUrl = server.url();
    ASSERT_TRUE(waitForBuilt());
    pressBack();
    step(1);
    pressBack();
    step(1);
    EXPECT_EQ(findAll<GameExitDialog>().size(), 1u);
}

TEST_F(LobbySceneTest, AFacebookLoginFromTheSettingsReturnsToANewLoadingScene) {
    start();
    // Posted by hand in place of a real login. The flag changes while the notification is being
    // delivered, but the change of scene needs the time given below.
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_SUCCESS");
    EXPECT_TRUE(logContains("onFacebookLoginSuccess"));
    EXPECT_TRUE(data()->isFacebookUser());
    advance(0.7f);
    EXPECT_FALSE(findAll<LobbyLoadingScene>().empty());
    EXPECT_TRUE(findAll<LobbyScene>().empty());
}

TEST_F(LobbySceneTest, AFailedFacebookLoginClearsTheFlag) {
    // Set beforehand so that finding it false afterwards proves the handler cleared it. The lobby
    // stays on screen in this case.
    data()->setFacebookUser(true);
    start();
    engine::NotificationCenter::getInstance()->postNotification("FACEBOOK_LOGIN_FAILED");
    EXPECT_TRUE(logContains("onFacebookLoginFailed"));
    EXPECT_FALSE(data()->isFacebookUser());
    EXPECT_FALSE(findAll<LobbyScene>().empty());
}

TEST_F(LobbySceneTest, AJackpotCelebratesWithParticlesASoundAndAShowerOfCoins) {
    start();
    ASSERT_TRUE(waitForBuilt());
    // Called on the page, so the request also has to travel through the page's delegate to the
    // lobby.
    lobby()->getPage()->playParticleAnim();
    const std::vector<engine::ParticleSystem*> particles = findAll<engine::ParticleSystem>();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->getPosition(), engine::Vec2(480, 640));
    EXPECT_FLOAT_EQ(particles[0]->getConfig().life, 4.0f);
    EXPECT_FLOAT_EQ(particles[0]->getConfig().duration, 5.0f);
    EXPECT_EQ(effects("sound/bonus_coins"), 1u);

    const std::vector<engine::Sprite*> shower = coins();
    // Only an upper limit is required, so the loop below checks however many coins were made. Each
    // starts hidden at the top edge of the screen, at y 640.
    EXPECT_LE(shower.size(), 42u);
    for (engine::Sprite* coin : shower) {
        EXPECT_FALSE(coin->isVisible());
        EXPECT_EQ(coin->getPosition().y, 640);
        EXPECT_FLOAT_EQ(coin->getScaleX(), 0.7f);
    }
    advance(4.2f);  // the last row starts at 2.5 s and falls for 1.5 s
    // Coins are looked up among the lobby's children, so an empty list means they were removed and
    // not just hidden.
    EXPECT_TRUE(coins().empty());
}

}  // namespace
