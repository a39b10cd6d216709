// The tournament panel against an in-process game server: its layout from the store, the poll
// sequences and when the result dialog is offered, the countdown's corrections, the retry after a
// failed poll, and leaving, which cancels both the retry and the running request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "TournamentTest.h"
#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/QuickTimer.h"
#include "tournament/RankInfo.h"
#include "tournament/RankLayer.h"
#include "tournament/TopLayer.h"
#include "tournament/TournamentDialog.h"
#include "tournament/ZUTQuickMatchLayer.h"
#include "ui/KVButton.h"
#include "ui/NumberLabel.h"

namespace tourtest {
namespace {

// Each test queues answers in the fixture, puts a real panel into the scene and lets time pass;
// the panel polls this path over HTTP, and the test then reads the panel's widgets, the log and
// the server's list of requests. The same constant registers the route and filters that list, so
// the poll count covers just the requests this handler is there to answer. Answers must be queued
// before the poll that should receive them. Tests that only call create() never enter the scene,
// and see what the panel takes from the store.
constexpr const char* kMatchPath = "/app/fastMatch.getRankInfo";

// The reply queue is shared between the test and the server's handler, so both sides take the
// mutex before touching it. The helpers build on each other: nextPoll uses pollAnswered, which
// uses polls, which reads the server's own record instead of asking the panel.
class QuickMatchPanelTest : public TournamentTest {
  protected:
    void SetUp() override {
        TournamentTest::SetUp();
        server.route(kMatchPath, [this](const nettest::Exchange&) {
            // The delay comes before the lock, so a test can still change the queue while a slow
            // answer is pending.
            std::this_thread::sleep_for(std::chrono::duration<double>(replyDelay_.load()));
            std::lock_guard<std::mutex> lock(mutex_);
            // Tests that queue nothing, such as those for the buttons and tabs, get a rejected
            // poll here, so no match data disturbs the panel they look at.
            if (replies_.empty())
                return nettest::Reply{200, R"({"status":"error"})", "application/json", false};
            nettest::Reply reply = replies_.front();
            if (replies_.size() > 1) replies_.pop_front();
            return reply;
        });
    }
    // The next polls get these answers in turn; the last one repeats.
    void serve(const std::vector<Answer>& answers) {
        // Clearing and refilling happen under one lock, so a poll cannot fall between them and get
        // the error answer meant for an empty queue.
        std::lock_guard<std::mutex> lock(mutex_);
        replies_.clear();
        for (const Answer& a : answers)
            replies_.push_back(nettest::Reply{200, matchBody(a), "application/json", false});
    }
    // Takes a finished reply for cases that the Answer form does not serve: a status other than
    // 200, a body that is not JSON, or end and server times chosen separately.
    void serveReply(const nettest::Reply& reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_ = {reply};
    }
    ZUTQuickMatchLayer* addPanel() {
        ZUTQuickMatchLayer* panel = ZUTQuickMatchLayer::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        // With the anchor at the middle of the left edge, the panel spans 325 - H / 2 to 325 + H /
        // 2 in height. The tests that tap buttons and tabs compute their points from this
        // placement.
        panel->setAnchorPoint(engine::Vec2(0, 0.5f));
        panel->setPosition(0, 325);
        scene_->addChild(panel);
        return panel;
    }
    size_t polls() const {
        size_t n = 0;
        // The slow-answer tests need a request to be listed here while its answer is still being
        // held back, so this counts requests made, not answers received.
        for (const nettest::Exchange& e : server.received()) n += e.path == kMatchPath;
        return n;
    }
    // Waits for poll number `n` to be answered and shown.
    bool pollAnswered(ZUTQuickMatchLayer* panel, size_t n) {
        // Both conditions are needed. The count alone is already right while the answer is still
        // on its way, and an idle panel alone is also what one sees before the request has gone
        // out.
        return pumpUntil([&] { return polls() >= n && !panel->isPolling(); }, 10);
    }
    // Lets the 10 s pause pass and waits for the next poll's answer.
    bool nextPoll(ZUTQuickMatchLayer* panel) {
        // The count is taken before time moves, because the new request may already go out during
        // advance(); reading it afterwards would make the helper wait for one poll too many.
        const size_t before = polls();
        advance(ZUTQuickMatchLayer::kPollSeconds);
        return pollAnswered(panel, before + 1);
    }
    size_t dialogs() const { return findAll<TournamentDialog>().size(); }
    static bool showsRanks(const ZUTQuickMatchLayer* panel) {
        // The button on show is the one that leads to the other list, so with the ranks visible it
        // must be the top button. Checking all four flags also catches both lists showing at once.
        return panel->getRankLayer()->isVisible() && !panel->getTopLayer()->isVisible() &&
               panel->getTopButton()->isVisible() && !panel->getRankButton()->isVisible();
    }
    static bool showsTops(const ZUTQuickMatchLayer* panel) {
        return !panel->getRankLayer()->isVisible() && panel->getTopLayer()->isVisible() &&
               !panel->getTopButton()->isVisible() && panel->getRankButton()->isVisible();
    }

    static Answer matching(long long tour, std::vector<QuickMatchInfo> ranks, long long secondsLeft = 120) {
        // The status stays at Answer's default, which the tests expect the panel to read as a
        // running match. The player's own row is in the top list too.
        Answer a;
        a.tour = tour;
        a.secondsLeft = secondsLeft;
        a.ranks = std::move(ranks);
        a.tops = {topRow("a", 900, 5000), topRow(kMe, 100, 3000)};
        return a;
    }
    static Answer frozen(long long tour, std::vector<QuickMatchInfo> ranks, long long secondsLeft = 30) {
        Answer a = matching(tour, std::move(ranks), secondsLeft);
        a.status = "FROZEN";
        return a;
    }

    // Seconds every answer takes: long enough for a poll to be still running when a test looks.
    void answerSlowly() {
        replyDelay_ = kSlowReplySeconds;
        // The drain time is raised together with the delay, to 2.5 s here, so that it stays longer
        // than one slow answer.
        drainSeconds_ = kSlowReplySeconds + 1;
    }
    static constexpr double kSlowReplySeconds = 1.5;

    std::mutex mutex_;
    std::deque<nettest::Reply> replies_;
    // Atomic because the handler reads it before it takes the mutex.
    std::atomic<double> replyDelay_{0};
};

TEST_F(QuickMatchPanelTest, ARunningMatchInTheStoreIsShownAtCreation) {
    Answer a = matching(7, {rankRow(kMe, 1, 10)}, 65);
    a.players = 33;
    a.jackpot = 4200;
    storeAnswer(a);
    // The panel is not added to the scene, so no poll can run and every value below has to come
    // from the stored answer. That is also why the countdown is exactly 65, without the extra
    // seconds a poll adds.
    ZUTQuickMatchLayer* panel = ZUTQuickMatchLayer::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLastStatus(), MatchStatusMatching);
    EXPECT_FALSE(panel->getCover()->isVisible());
    EXPECT_EQ(panel->getTimer()->getRemaining(), 65);
    // The labels count up to their value, so the target is checked and not the number currently on
    // display.
    EXPECT_EQ(panel->getPlayersLabel()->getTargetValue(), 33);
    EXPECT_EQ(panel->getPrizeLabel()->getTargetValue(), 4200);
    EXPECT_TRUE(showsRanks(panel));
    EXPECT_TRUE(panel->getCloseTab()->isVisible());
    EXPECT_FALSE(panel->getOpenTab()->isVisible());
    const float h = panel->getContentSize().height;
    EXPECT_EQ(panel->getTimer()->getPosition(), engine::Vec2(78, h - 114.5f));
    EXPECT_EQ(panel->getRankLayer()->getPosition(), engine::Vec2(78.5f, 164));
    EXPECT_EQ(panel->getTopLayer()->getPosition(), engine::Vec2(78, 163));
}

struct CreationCase {
    const char* status;
    bool cover;
    int players;
    bool logsNoMatch;
};

class QuickMatchPanelCreation : public QuickMatchPanelTest,
                                public ::testing::WithParamInterface<CreationCase> {};

// A frozen match is covered and its player count stays 0, but its countdown still takes the 40 s.
// Without a match the countdown stays at 0 as well, and the log says so.
TEST_P(QuickMatchPanelCreation, CoversAnythingButARunningMatch) {
    Answer a = matching(7, {}, 40);
    a.status = GetParam().status;
    storeAnswer(a);
    ZUTQuickMatchLayer* panel = ZUTQuickMatchLayer::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCover()->isVisible(), GetParam().cover);
    EXPECT_EQ(panel->getPlayersLabel()->getTargetValue(), GetParam().players);
    // This text begins in lower case; the message looked for after a poll, in
    // NoMatchCoversThePanelAndChangesNothingElse, begins with a capital.
    EXPECT_EQ(logContains("no match yet"), GetParam().logsNoMatch);
    EXPECT_EQ(panel->getTimer()->getRemaining(), GetParam().logsNoMatch ? 0 : 40);
}

INSTANTIATE_TEST_SUITE_P(Statuses, QuickMatchPanelCreation,
                         ::testing::Values(CreationCase{"MATCHING", false, 12, false},
                                           CreationCase{"FROZEN", true, 0, false},
                                           CreationCase{"CLOSED", true, 0, true}));

TEST_F(QuickMatchPanelTest, TheFirstPollComesOnTheFrameAfterEntryAndShowsTheMatch) {
    serve({matching(7, {rankRow("a", 1, 50), rankRow(kMe, 2, 10)}, 300)});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    // Adding the panel must not send anything by itself; the request needs a frame to run, and
    // none has run yet.
    EXPECT_EQ(polls(), 0u);
    ASSERT_TRUE(pollAnswered(panel, 1));
    EXPECT_EQ(panel->getLastStatus(), MatchStatusMatching);
    EXPECT_EQ(panel->getLastTourId(), 7);
    EXPECT_FALSE(panel->getCover()->isVisible());
    EXPECT_TRUE(showsRanks(panel));
    EXPECT_EQ(dialogs(), 0u);
    // A new phase restarts the countdown: remaining plus 5 s, one tick at once.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), 304, 2);
    // The test sets neither 12 nor 250000; both are the defaults that an Answer carries.
    EXPECT_EQ(panel->getPlayersLabel()->getTargetValue(), 12);
    EXPECT_EQ(panel->getPrizeLabel()->getTargetValue(), 250000);
    const std::vector<nettest::Exchange> seen = server.received();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().query.at("uid"), kMe);
}

TEST_F(QuickMatchPanelTest, MatchingThenFrozenOffersTheDialogAndShowsTheTopList) {
    // The player's row has a score of 10, which is what earns the dialog; the next test repeats
    // the sequence with a score of 0 and expects none.
    serve({matching(7, {rankRow(kMe, 1, 10)}), frozen(7, {rankRow(kMe, 1, 10)}, 30)});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    EXPECT_EQ(dialogs(), 0u);
    ASSERT_TRUE(nextPoll(panel));
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_TRUE(showsTops(panel));
    EXPECT_TRUE(panel->getCover()->isVisible());
    EXPECT_EQ(panel->getLastStatus(), MatchStatusFrozen);
    // The phase change restarts the countdown: 30 + 5 - 1 = 34. The margin of 2 allows for time
    // that passes while the test waits for the answer.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), 34, 2);
    // The same phase again: no second dialog.
    ASSERT_TRUE(nextPoll(panel));
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(QuickMatchPanelTest, MatchingThenFrozenWithoutAScoreOffersNothingButShowsTheTopList) {
    serve({matching(7, {rankRow("a", 1, 10), rankRow(kMe, 2, 0)}),
           frozen(7, {rankRow("a", 1, 10), rankRow(kMe, 2, 0)})});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    ASSERT_TRUE(nextPoll(panel));
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_TRUE(showsTops(panel));
}

TEST_F(QuickMatchPanelTest, ANewMatchWithoutAFrozenAnswerBetweenOffersTheDialogFromTheNewLists) {
    // The player is 1st in the old list and 4th in the new one, so the rank in the dialog's
    // message tells which list it was built from.
    serve({matching(7, {rankRow(kMe, 1, 900)}), matching(8, {rankRow("a", 3, 90), rankRow(kMe, 4, 50)})});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    ASSERT_TRUE(nextPoll(panel));
    const std::vector<TournamentDialog*> shown = findAll<TournamentDialog>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->getMessageLabel()->getString(), "You complete the tournament in 4th.");
    // The top list is shown although match 8 is already running: the missed end of match 7 is
    // treated like a frozen answer, not like a fresh start.
    EXPECT_TRUE(showsTops(panel));
    EXPECT_EQ(panel->getLastTourId(), 8);
}

TEST_F(QuickMatchPanelTest, FrozenThenMatchingShowsTheRankListAndNoDialog) {
    serve({frozen(7, {rankRow(kMe, 1, 10)}), matching(8, {rankRow(kMe, 1, 10)}, 200)});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    // Switching to the top list by hand first means that the rank list seen later must have been
    // brought back by the new match.
    panel->topAction();
    EXPECT_EQ(panel->getLastStatus(), MatchStatusFrozen);
    ASSERT_TRUE(nextPoll(panel));
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_TRUE(showsRanks(panel));
    EXPECT_FALSE(panel->getCover()->isVisible());
    // 200 + 5 - 1 = 204, the same restart as for any new phase.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), 204, 2);
}

TEST_F(QuickMatchPanelTest, NoMatchCoversThePanelAndChangesNothingElse) {
    // The closed answer carries 3000 s, far from the running countdown, so it would show at once
    // if the panel took over any time from it.
    serve({matching(7, {rankRow(kMe, 1, 10)}, 100), [] {
               Answer a;
               a.status = "CLOSED";
               a.secondsLeft = 3000;
               return a;
           }()});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    ASSERT_TRUE(nextPoll(panel));
    EXPECT_TRUE(logContains("No match yet"));
    EXPECT_TRUE(panel->getCover()->isVisible());
    // The last phase stays as it was, because an answer without a match is not recorded as a phase
    // of its own.
    EXPECT_EQ(panel->getLastStatus(), MatchStatusMatching);
    // The first poll set 100 + 5 - 1 = 104, and the 10 s pause brings that to 94. The clock keeps
    // running under the cover.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), 94, 3);
    EXPECT_EQ(dialogs(), 0u);
}

TEST_F(QuickMatchPanelTest, TheSameMatchOnlyCorrectsADriftedCountdown) {
    serve({matching(7, {rankRow(kMe, 1, 10)}, 100)});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    const int first = panel->getTimer()->getRemaining();
    // The server says 100 s again each time, so after 10 s the panel is ten seconds off: reset.
    ASSERT_TRUE(nextPoll(panel));
    // Without the correction the clock would stand near 94 here; the reset puts it back at about
    // 104.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), first, 2);
    // Within the tolerance the countdown runs on.
    serve({matching(7, {rankRow(kMe, 1, 10)}, 88)});
    ASSERT_TRUE(nextPoll(panel));
    // The server's 88 s plus the extra 5 make 93, against roughly 94 on the clock. That is within
    // the four seconds fixTimer lets pass, so only the ten seconds of the pause are missing.
    EXPECT_NEAR(panel->getTimer()->getRemaining(), first - 10, 2);
}

TEST_F(QuickMatchPanelTest, AHugePrizeUsesTheSmallerFont) {
    EXPECT_EQ(ZUTQuickMatchLayer::prizeFontSize(12000000), 24);
    // The boundary belongs to the small font: exactly 10,000,000 gives 24, one less gives 28. Zero
    // and negative prizes keep the normal size.
    EXPECT_EQ(ZUTQuickMatchLayer::prizeFontSize(10000000), 24);
    EXPECT_EQ(ZUTQuickMatchLayer::prizeFontSize(9999999), 28);
    EXPECT_EQ(ZUTQuickMatchLayer::prizeFontSize(0), 28);
    EXPECT_EQ(ZUTQuickMatchLayer::prizeFontSize(-5), 28);
    Answer a = matching(7, {});
    a.jackpot = 12000000;
    serve({a});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    EXPECT_EQ(panel->getPrizeLabel()->getFontSize(), 24);
    // It counts up over 10 s.
    EXPECT_LT(panel->getPrizeLabel()->getCurrentValue(), 12000000);
    advance(10.5f);
    EXPECT_EQ(panel->getPrizeLabel()->getCurrentValue(), 12000000);
}

struct TimeCase {
    const char* name;
    long long endTime;
    long long serverTime;
    int expected;  // what the countdown holds after the reset
};

class QuickMatchPanelTimes : public QuickMatchPanelTest, public ::testing::WithParamInterface<TimeCase> {};

// The countdown gets end minus server time plus 5, limited to what the cards can show, and then
// ticks once. So "zero" gives 0 + 5 - 1 = 4, while "past" gives -895, which is raised to 0 and
// stays there.
TEST_P(QuickMatchPanelTimes, AnyServerTimeGivesACountdownTheCardsCanShow) {
    const TimeCase& c = GetParam();
    // The body is written by hand so that each case controls both times. For "huge_negative" their
    // difference does not fit in a long long, and the panel still has to end at 0.
    const std::string body = std::string(R"({"status":"ok","match_status":"MATCHING","current_tour_id":3,)") +
                             "\"end_time\":" + std::to_string(c.endTime) +
                             ",\"current_time\":" + std::to_string(c.serverTime) +
                             R"(,"top_ranks":[],"player_range":[]})";
    serveReply(nettest::Reply{200, body, "application/json", false});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    // The comparison is exact, so it has to come straight after the answer, before another second
    // ticks away.
    EXPECT_EQ(panel->getTimer()->getRemaining(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, QuickMatchPanelTimes,
    ::testing::Values(TimeCase{"zero", 0, 0, 4}, TimeCase{"past", 100, 1000, 0},
                      TimeCase{"huge", 9223372036854775807LL, 0, QuickTimer::kMaxSeconds - 1},
                      TimeCase{"huge_negative", -9223372036854775807LL, 9223372036854775807LL, 0},
                      TimeCase{"long_round", 7200, 0, QuickTimer::kMaxSeconds - 1}),
    [](const ::testing::TestParamInfo<TimeCase>& p) { return std::string(p.param.name); });

struct FailureCase {
    const char* name;
    nettest::Reply reply;
    const char* log;
};

class QuickMatchPanelFailures : public QuickMatchPanelTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(QuickMatchPanelFailures, ARejectedPollIsRetriedTenSecondsLater) {
    serveReply(GetParam().reply);
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    EXPECT_TRUE(logContains(GetParam().log));
    EXPECT_TRUE(panel->isPollScheduled());
    // The two steps bracket the 10 s pause: at 9.8 s there must be no second request, and at 10.1
    // s it must have gone out.
    advance(9.8f);
    EXPECT_EQ(polls(), 1u);
    advance(0.3f);
    ASSERT_TRUE(pumpUntil([&] { return polls() == 2; }, 10));
    // A rejected answer records no phase, so the panel stays covered as it was before the first
    // poll.
    EXPECT_EQ(panel->getLastStatus(), MatchStatusNone);
    EXPECT_TRUE(panel->getCover()->isVisible());
}

// A well-formed answer with an error status and a 500 with an HTML body end in the same log line;
// only a transfer that breaks off takes the other path, tested below.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuickMatchPanelFailures,
    ::testing::Values(FailureCase{"error_status",
                                  {200, R"({"status":"error"})", "application/json", false},
                                  "getMatchNotSucceed"},
                      FailureCase{"not_json", {500, "<html>", "text/html", false}, "getMatchNotSucceed"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST_F(QuickMatchPanelTest, AFailedTransferIsRetriedTenSecondsLater) {
    // Nothing listens on this port, so the request never reaches the test server and polls() would
    // stay at 0. The test counts the panel's own "urlData -> " log lines instead.
    Singleton<DataCenter>::getInstance()->gameServerUrl =
        "http://127.0.0.1:" + std::to_string(nettest::closedPort());
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return logContains("getMatchFailed"); }, 10));
    EXPECT_FALSE(panel->isPolling());
    EXPECT_EQ(countLogsContaining("urlData -> "), 1u);
    advance(9.8f);
    EXPECT_EQ(countLogsContaining("urlData -> "), 1u);
    advance(0.3f);
    EXPECT_EQ(countLogsContaining("urlData -> "), 2u);
}

TEST_F(QuickMatchPanelTest, OneRequestAtATime) {
    // The delay has to be set before the panel enters the scene, or the first poll could be
    // answered at once.
    answerSlowly();
    serve({matching(7, {})});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return polls() == 1; }, 10));
    // These are 30 s of scene time, three full pauses, and they must pass while the handler still
    // sleeps its 1.5 s of real time. A timer that ignored the running request would have polled
    // again.
    advance(30.0f);
    EXPECT_EQ(polls(), 1u);
    EXPECT_TRUE(panel->isPolling());
    // The next poll is scheduled when an answer has been dealt with, so while one is outstanding
    // there is nothing in the schedule.
    EXPECT_FALSE(panel->isPollScheduled());
}

TEST_F(QuickMatchPanelTest, LeavingCancelsTheRunningRequest) {
    answerSlowly();
    serve({matching(7, {})});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return polls() == 1; }, 10));
    // The scene may hold the last reference, so the test takes its own to be able to question the
    // panel after its removal; release() at the end gives it back.
    panel->retain();
    panel->removeFromParent();
    EXPECT_FALSE(panel->isPolling());
    EXPECT_FALSE(panel->isPollScheduled());
    // The answer comes and goes unheard, and no poll follows.
    pumpUntil([] { return false; }, kSlowReplySeconds + 1);
    EXPECT_EQ(polls(), 1u);
    // "getMatch" begins both failure messages, getMatchFailed and getMatchNotSucceed, so this one
    // check rules out either of them.
    EXPECT_FALSE(logContains("getMatch"));
    EXPECT_EQ(panel->getLastStatus(), MatchStatusNone);
    panel->release();
}

TEST_F(QuickMatchPanelTest, LeavingCancelsThePendingRetry) {
    serve({matching(7, {})});
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pollAnswered(panel, 1));
    EXPECT_TRUE(panel->isPollScheduled());
    panel->retain();
    panel->removeFromParent();
    EXPECT_FALSE(panel->isPollScheduled());
    // 25 s cover two pauses, so a retry that survived the removal would show up in the count.
    advance(25.0f);
    EXPECT_EQ(polls(), 1u);
    panel->release();
}

TEST_F(QuickMatchPanelTest, TheSwitchButtonsClickAndSwapTheLists) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    // Both buttons sit at (79, H - 220) of the panel, whose bottom is at 325 - H / 2.
    const float h = panel->getContentSize().height;
    const engine::Vec2 button(79, 325 - h / 2 + h - 220);
    // The same point is tapped twice because the buttons take turns there: the first tap meets the
    // top button, the second the rank button that replaced it.
    tap(button);
    EXPECT_TRUE(showsTops(panel));
    tap(button);
    EXPECT_TRUE(showsRanks(panel));
    EXPECT_EQ(effectsPlayed("sound/click"), 2u);
}

TEST_F(QuickMatchPanelTest, TheTabsSlideThePanelOffAndBack) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    const float h = panel->getContentSize().height;
    // The height adds up to 325 + H / 2 - 86, which is 86 below the panel's top edge.
    const float tabY = 325 - h / 2 + h - 86;
    tap(engine::Vec2(180, tabY));  // the close tab, beside the panel's edge
    EXPECT_TRUE(panel->getOpenTab()->isVisible());
    EXPECT_FALSE(panel->getCloseTab()->isVisible());
    // The tabs change over at the tap, but the panel itself needs time: after 0.2 s it must still
    // be on its way, and after 0.45 s it must rest exactly at the hidden position.
    advance(0.2f);
    EXPECT_GT(panel->getPositionX(), ZUTQuickMatchLayer::kHiddenX);
    advance(0.25f);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(ZUTQuickMatchLayer::kHiddenX, 325));
    tap(engine::Vec2(ZUTQuickMatchLayer::kHiddenX + 175, tabY));  // the open tab, all that shows
    EXPECT_FALSE(panel->getOpenTab()->isVisible());
    EXPECT_TRUE(panel->getCloseTab()->isVisible());
    advance(0.45f);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 325));
}

}  // namespace
}  // namespace tourtest
