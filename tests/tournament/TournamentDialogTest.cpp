// The result dialog: only for a player who scored, its texts by place (English ordinals), the prize
// for places 1 to 3, the balance refresh, and how it closes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "TournamentTest.h"
#include "app/Util.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "lobby/AvatarView.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/TournamentDialog.h"

namespace tourtest {
namespace {

// The lobby address ends in a slash, so joining it with a path may give one slash or two. Both
// spellings are answered, and the tests do not depend on how the two are joined.
const char* const kUserInfoPaths[] = {"//user/getUserInfo/playerId/me/token/token",
                                      "/user/getUserInfo/playerId/me/token/token"};

struct OrdinalCase {
    int rank;
    const char* message;
};

// messageFor() is static and depends on the rank alone, so these cases need no store, scene or
// server.
class TournamentOrdinals : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(TournamentOrdinals, NameThePlace) {
    EXPECT_EQ(TournamentDialog::messageFor(GetParam().rank), GetParam().message);
}

// Places 1 to 3 have sentences of their own. Beyond them the last digit picks the ending, as in
// 21st, 22nd and 23rd, except that numbers ending in 11, 12 or 13 take "th". That is why 111 gives
// 111th while 101 gives 101st.
INSTANTIATE_TEST_SUITE_P(
    Places, TournamentOrdinals,
    ::testing::Values(OrdinalCase{1, "Congratulation!\nYou win the championship in the tournament"},
                      OrdinalCase{2, "Congratulation!\nYou won the runner-up in the tournament"},
                      OrdinalCase{3, "Congratulation!\nYou won the second runner in the tournament"},
                      OrdinalCase{4, "You complete the tournament in 4th."},
                      OrdinalCase{11, "You complete the tournament in 11th."},
                      OrdinalCase{12, "You complete the tournament in 12th."},
                      OrdinalCase{13, "You complete the tournament in 13th."},
                      OrdinalCase{21, "You complete the tournament in 21st."},
                      OrdinalCase{22, "You complete the tournament in 22nd."},
                      OrdinalCase{23, "You complete the tournament in 23rd."},
                      OrdinalCase{100, "You complete the tournament in 100th."},
                      OrdinalCase{101, "You complete the tournament in 101st."},
                      OrdinalCase{102, "You complete the tournament in 102nd."},
                      OrdinalCase{111, "You complete the tournament in 111th."},
                      OrdinalCase{112, "You complete the tournament in 112th."},
                      OrdinalCase{113, "You complete the tournament in 113th."},
                      OrdinalCase{1001, "You complete the tournament in 1001st."}));

class TournamentDialogTest : public TournamentTest {
  protected:
    // By default each test gets a successful profile answer. Tests of failing or slow answers
    // replace it for the same paths.
    void SetUp() override {
        TournamentTest::SetUp();
        for (const char* path : kUserInfoPaths)
            server.answer(path, R"({"status":"ok","credits":777000,"playerId":"me","name":"Me"})");
    }
    static engine::Vec2 frameCentre() {
        return engine::Vec2(320, 280);  // the centre of the 640 x 440 background, 60 up
    }
    // Searching for the method name counts both spellings of the path. Each comparison adds 0 or
    // 1.
    size_t userInfoRequests() const {
        size_t n = 0;
        for (const nettest::Exchange& e : server.received())
            n += e.path.find("getUserInfo") != std::string::npos;
        return n;
    }
};

struct ScorerCase {
    // This becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<QuickMatchInfo> ranks;
    bool created;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class TournamentDialogScorer : public TournamentDialogTest,
                               public ::testing::WithParamInterface<ScorerCase> {};

TEST_P(TournamentDialogScorer, IsCreatedOnlyForAPlayerWhoScored) {
    store().rankList = GetParam().ranks;
    // The dialog looks for the player's row while it is being created, so the list has to be
    // stored first. Null is the normal result for a player without a score, not an error.
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    EXPECT_EQ(dialog != nullptr, GetParam().created);
}

// The limit lies between 0 and 1: a score of 1 is enough, while 0 and -5 are not. The place does
// not matter, as rank 57 with 10 points still gets a dialog.
INSTANTIATE_TEST_SUITE_P(
    Rows, TournamentDialogScorer,
    ::testing::Values(ScorerCase{"absent", {rankRow("a", 1, 100), rankRow("b", 2, 50)}, false},
                      ScorerCase{"zero", {rankRow("a", 1, 100), rankRow(kMe, 2, 0)}, false},
                      ScorerCase{"negative", {rankRow(kMe, 1, -5)}, false},
                      ScorerCase{"empty_list", {}, false},
                      ScorerCase{"invalid_row_with_my_id", {QuickMatchInfo()}, false},
                      ScorerCase{"scored", {rankRow("a", 1, 100), rankRow(kMe, 2, 1)}, true},
                      ScorerCase{"scored_far_down", {rankRow(kMe, 57, 10)}, true}),
    [](const ::testing::TestParamInfo<ScorerCase>& p) { return std::string(p.param.name); });

TEST_F(TournamentDialogTest, AStoreOfNoKindGivesNoDialog) {
    // The ZUT store holds a row that would earn a dialog, so the null comes from the kind 5 alone.
    store().rankList = {rankRow(kMe, 1, 100)};
    EXPECT_EQ(TournamentDialog::create(5), nullptr);
}

TEST_F(TournamentDialogTest, TheWinnerSeesThePrizeAndTheBalanceIsRefreshed) {
    store().rankList = {rankRow(kMe, 1, 900)};
    // The place comes from the rank list, but the prize is the bonus of the player's row in the
    // top list.
    store().topList = {topRow(kMe, 900, 1234567)};
    int payments = 0;
    // The callback holds a reference to the local counter, so the observer has to be removed
    // before the test returns.
    engine::NotificationCenter::getInstance()->addObserver(scene_, "PAYMENT",
                                                           [&payments](engine::Ref*) { ++payments; });
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->getMessageLabel()->getString(), TournamentDialog::messageFor(1));
    EXPECT_NE(findText("P R I Z E"), nullptr);
    EXPECT_NE(findText("$" + Util::formatCoins(1234567)), nullptr);
    // With a prize the frame stands left of the middle, at 320 - 150 = 170 and 280 - 30 = 250.
    EXPECT_EQ(dialog->getFrame()->getPosition(), frameCentre() + engine::Vec2(-150, -30));
    const std::vector<AvatarView*> avatars = findAll<AvatarView>();
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_EQ(avatars.front()->getUid(), kMe);
    EXPECT_EQ(avatars.front()->getAvatarSize(), engine::Size(135, 135));
    // The answer comes over a real connection, so the test pumps for up to 10 s of waiting instead
    // of advancing the clock. PAYMENT is the sign that the new balance has arrived.
    ASSERT_TRUE(pumpUntil([&] { return payments > 0; }, 10));
    EXPECT_EQ(payments, 1);
    EXPECT_EQ(userInfoRequests(), 1u);
    EXPECT_FALSE(dialog->isRefreshingBalance());
    engine::NotificationCenter::getInstance()->removeAllObservers(scene_);
}

TEST_F(TournamentDialogTest, ARunnerUpMissingFromTheTopListGetsNoPrizeTexts) {
    store().rankList = {rankRow("a", 1, 900), rankRow(kMe, 2, 800)};
    // The player is second but has no row here, so there is no amount to show. The dialog still
    // opens, leaves out the prize texts and logs the gap.
    store().topList = {topRow("a", 900, 5000)};
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->getMessageLabel()->getString(), TournamentDialog::messageFor(2));
    EXPECT_EQ(findText("P R I Z E"), nullptr);
    EXPECT_TRUE(logContains("No top Info!"));
    // The refresh depends on the place, not on whether the prize was found.
    EXPECT_TRUE(dialog->isRefreshingBalance());
}

TEST_F(TournamentDialogTest, AnyOtherPlaceHasTheOrdinalTheFrameHigherAndNoRefresh) {
    // Place 22 is outside the three prize places, so the balance cannot have changed through a
    // prize and nothing is requested.
    store().rankList = {rankRow(kMe, 22, 40)};
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "You complete the tournament in 22nd.");
    EXPECT_EQ(dialog->getFrame()->getPosition(), engine::Vec2(320, 250));
    EXPECT_FALSE(dialog->isRefreshingBalance());
    advance(1.0f);
    EXPECT_EQ(userInfoRequests(), 0u);
}

struct RefreshCase {
    const char* name;
    int status;
    const char* body;
    // When false, the request goes to a closed port, and the status and body above play no part.
    bool reachable;
    const char* log;
};

class TournamentDialogRefresh : public TournamentDialogTest,
                                public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(TournamentDialogRefresh, AFailedRefreshOnlyLogs) {
    const RefreshCase& c = GetParam();
    // This replaces the successful answer from SetUp().
    for (const char* path : kUserInfoPaths) server.answer(path, c.body, c.status);
    // The address is changed before the dialog is created, so its request already uses the closed
    // port. TearDown() removes the variable again.
    if (!c.reachable)
        ::setenv("SLOTS_LOBBY_URL",
                 ("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/").c_str(), 1);
    // Third place is used because only places 1 to 3 start a refresh.
    store().rankList = {rankRow(kMe, 3, 10)};
    int payments = 0;
    engine::NotificationCenter::getInstance()->addObserver(scene_, "PAYMENT",
                                                           [&payments](engine::Ref*) { ++payments; });
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // Waiting for PAYMENT would run into the time limit, since a failure does not post it. The
    // flag is cleared on failure too.
    ASSERT_TRUE(pumpUntil([&] { return !dialog->isRefreshingBalance(); }, 15));
    EXPECT_TRUE(logContains(c.log));
    EXPECT_EQ(payments, 0);
    engine::NotificationCenter::getInstance()->removeAllObservers(scene_);
}

// An answer that arrives but is rejected or unreadable logs "not successful". A request that gets
// no answer at all logs "failed".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TournamentDialogRefresh,
    ::testing::Values(RefreshCase{"rejected", 200, R"({"status":"failed"})", true,
                                  "m_getUserInfoAPI not successful"},
                      RefreshCase{"not_json", 500, "oops", true, "m_getUserInfoAPI not successful"},
                      RefreshCase{"unreachable", 200, "{}", false, "m_getUserInfoAPI failed"}),
    [](const ::testing::TestParamInfo<RefreshCase>& p) { return std::string(p.param.name); });

TEST_F(TournamentDialogTest, LeavingTheScreenCancelsTheRefresh) {
    for (const char* path : kUserInfoPaths) {
        server.route(path, [](const nettest::Exchange&) {
            // Still running when the dialog leaves.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return nettest::Reply{200, R"({"status":"ok"})", "application/json", false};
        });
    }
    store().rankList = {rankRow(kMe, 1, 10)};
    int payments = 0;
    engine::NotificationCenter::getInstance()->addObserver(scene_, "PAYMENT",
                                                           [&payments](engine::Ref*) { ++payments; });
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // The dialog must leave only after the server has the request. Otherwise the test could cancel
    // one that was never sent.
    ASSERT_TRUE(pumpUntil([&] { return userInfoRequests() == 1; }, 10));
    // This reference keeps the dialog alive once its parent lets go of it, so its state can still
    // be read.
    engine::RefPtr<TournamentDialog> kept(dialog);
    dialog->removeFromParent();
    EXPECT_FALSE(dialog->isRefreshingBalance());
    // The answer comes and goes unheard.
    pumpUntil([] { return false; }, 2.5);
    // Pumping for 2.5 s outlasts the 1.5 s delay of the answer. A cancelled request logs neither a
    // success nor a failure.
    EXPECT_FALSE(logContains("m_getUserInfoAPI"));
    EXPECT_EQ(payments, 0);
    engine::NotificationCenter::getInstance()->removeAllObservers(scene_);
}

TEST_F(TournamentDialogTest, TheCloseButtonClicksAndClosesOnce) {
    store().rankList = {rankRow(kMe, 9, 10)};
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    // Closing takes the dialog off its parent, which may hold the last reference. The test keeps
    // its own until release() at the end.
    dialog->retain();
    dialog->show();
    advance(0.5f);
    tap(engine::Vec2(480, 151));  // the close button, at the bottom of the 640 x 440 panel
    // The tap has already started the closing, so this second call must neither click nor close
    // again.
    dialog->closeAction();
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    advance(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // By now 32 s have passed since show(), beyond the 30 s after which the dialog closes by
    // itself. A timer that was still running would add a second click.
    advance(31.0f);
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
    dialog->release();
}

TEST_F(TournamentDialogTest, ClosesByItselfAfterThirtySeconds) {
    store().rankList = {rankRow(kMe, 9, 10)};
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // The checks at 29.5 s and 30.5 s enclose the limit of 30 s. They search the scene instead of
    // using the pointer, which may be dangling once the dialog has closed.
    advance(29.5f);
    EXPECT_EQ(findAll<TournamentDialog>().size(), 1u);
    advance(1.0f);
    EXPECT_EQ(findAll<TournamentDialog>().size(), 0u);
    // Closing by itself plays the same click as the button.
    EXPECT_EQ(effectsPlayed("sound/click"), 1u);
}

}  // namespace
}  // namespace tourtest
