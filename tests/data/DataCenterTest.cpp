// Defaults, balances, player ids, rating counters and the spin count, with persistence over restarts.
#include <climits>
#include <ctime>
#include <vector>

#include "DataCenterFixture.h"

namespace {

TEST_F(DataCenterTest, StartsFromTheDocumentedDefaults) {
    EXPECT_EQ(dc().getCoin(), 0);
    EXPECT_EQ(dc().getGem(), 10);
    EXPECT_EQ(dc().betLevels, (std::vector<int>{10, 25, 50, 100, 250, 500, 1000, 1500, 2500, 5000, 10000}));
    EXPECT_EQ(dc().rateFreq, 5);
    EXPECT_EQ(dc().rateType, 0);
    EXPECT_EQ(dc().rateLimit, 50);
    EXPECT_EQ(dc().adInterval, 0);
    EXPECT_TRUE(dc().isSound() && dc().isMusic() && dc().isNotify());
    EXPECT_FALSE(dc().hasPaid || dc().purchaseInProgress || dc().isFacebookUser());
    EXPECT_TRUE(dc().playerId.empty() && dc().games.empty() && dc().paidSkus.empty());
}

TEST_F(DataCenterTest, SingletonHandsOutOneInstance) {
    DataCenter* first = Singleton<DataCenter>::getInstance();
    first->level = 17;
    EXPECT_EQ(Singleton<DataCenter>::getInstance(), first);
    EXPECT_EQ(Singleton<DataCenter>::getInstance()->level, 17);
}

// Traced: 1000 - 300 = 700, then 700 - 200 = 500, and reducing by -50 gives 550, so the sign of
// the amount is honoured in both directions. At the top of the range the sum wraps to LLONG_MIN
// and does not saturate. The gem check starts from the default of 10, hence 15.
TEST_F(DataCenterTest, CoinArithmeticWrapsAndANegativeAddReduces) {
    dc().setCoin(1000);
    dc().addCoin(-300);
    EXPECT_EQ(dc().getCoin(), 700);
    dc().reduceCoin(200);
    EXPECT_EQ(dc().getCoin(), 500);
    dc().reduceCoin(-50);
    EXPECT_EQ(dc().getCoin(), 550);
    dc().setCoin(LLONG_MAX);
    dc().addCoin(1);
    EXPECT_EQ(dc().getCoin(), LLONG_MIN);
    dc().addGem(5);
    EXPECT_EQ(dc().getGem(), 15);
}

TEST_F(DataCenterTest, ExperienceCounterIsKeptApartFromTheAccount) {
    dc().addExp(40);
    dc().addExp(2);
    EXPECT_EQ(dc().getExp(), 42);
    EXPECT_EQ(dc().experience, 0);
}

// The data centre reads the clock itself, a moment after the test did. If a second ticks over in
// between, 99 is left instead of 100, so both are accepted.
TEST_F(DataCenterTest, BonusTimeoutCountsDownToTheStoredMoment) {
    dc().nextBonusAt = static_cast<int>(time(nullptr)) + 100;
    const int left = dc().getSpecialBonusTimeout();
    EXPECT_GE(left, 99);
    EXPECT_LE(left, 100);
    // Moment 0 is the start of the Unix epoch, so the timeout is far below zero: a bonus already
    // due reads as negative and is not clipped to 0.
    dc().nextBonusAt = 0;
    EXPECT_LT(dc().getSpecialBonusTimeout(), 0);
}

// INT_MIN minus the current time does not fit an int and would wrap to a large positive wait. The
// result has to stop at INT_MIN instead.
TEST_F(DataCenterTest, BonusTimeoutOfTheFarthestMomentsDoesNotWrap) {
    dc().nextBonusAt = INT_MIN;
    EXPECT_EQ(dc().getSpecialBonusTimeout(), INT_MIN);  // long due, never "far ahead"
    dc().nextBonusAt = INT_MAX;
    EXPECT_GT(dc().getSpecialBonusTimeout(), 0);
}

TEST_F(DataCenterTest, SwitchesLastForTheRunOnly) {
    dc().setSoud(false);
    dc().setMusic(false);
    dc().setNotify(false);
    EXPECT_FALSE(dc().isSound() || dc().isMusic() || dc().isNotify());
    restart();
    EXPECT_TRUE(dc().isSound() && dc().isMusic() && dc().isNotify());
}

TEST_F(DataCenterTest, PlayerIdIsEmptyOnAFreshInstall) {
    EXPECT_EQ(dc().getPlayerId(), "");
}

// An id held in memory wins. Only while playerId is empty does getPlayerId read the store, under
// the key that fits the login kind.
TEST_F(DataCenterTest, PlayerIdFallsBackToTheStoredIdOfTheLoginKind) {
    store().setStringForKey("guestPlayerId", "guest-7");
    store().setStringForKey("facebookPlayerId", "fb-9");
    // restart() drops the store object and reads the file again, so the ids are flushed to the
    // file first.
    store().flush();
    restart();
    EXPECT_EQ(dc().getPlayerId(), "guest-7");
    dc().playerId = "current-1";
    EXPECT_EQ(dc().getPlayerId(), "current-1");
    dc().playerId.clear();
    dc().setFacebookUser(true);
    EXPECT_EQ(dc().getPlayerId(), "fb-9");
    // The login kind itself has to be persisted: the new data centre is not told about it, yet
    // must still choose the facebook id.
    restart();
    EXPECT_TRUE(dc().isFacebookUser());
    EXPECT_EQ(dc().getPlayerId(), "fb-9");
    dc().setFacebookUser(false);
    restart();
    EXPECT_EQ(dc().getPlayerId(), "guest-7");
}

// Both reasons for not prompting, rateType 0 and an app already rated, must be decided before the
// counter is raised; otherwise the stored 3 would move.
TEST_F(DataCenterTest, NeedRateLeavesTheCounterAloneWhenPromptsAreOff) {
    store().setIntegerForKey("rate_count", 3);
    dc().rateType = 0;
    EXPECT_FALSE(dc().needRate());
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 3);
    dc().rateType = 1;
    dc().setRated();
    EXPECT_FALSE(dc().needRate());
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 3);
}

// The counter is raised first and then tested against rateFreq, 5 by default. From 3 the first
// check stores 4 and stays quiet, the next stores 5 and prompts.
TEST_F(DataCenterTest, NeedRatePromptsOnEveryFifthCheckAndPersistsTheCount) {
    dc().rateType = 1;
    store().setIntegerForKey("rate_count", 3);
    EXPECT_FALSE(dc().needRate());
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 4);
    restart();
    // rateType is not persisted. The new data centre is back at 0, which would keep needRate from
    // counting at all.
    dc().rateType = 1;
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 4);
    EXPECT_TRUE(dc().needRate());
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 5);
    std::vector<int> prompted;
    // The loop variable mirrors the stored counter: it stood at 5, so the first check here raises
    // it to 6. The prompts then fall on 10 and 15.
    for (int count = 6; count <= 15; ++count)
        if (dc().needRate()) prompted.push_back(count);
    EXPECT_EQ(prompted, (std::vector<int>{10, 15}));
}

// A frequency of 0 must not reach a division or remainder, and -3 must not prompt on its
// multiples. The checks still count: two frequencies times six checks leave 12.
TEST_F(DataCenterTest, NeedRateNeverPromptsWithoutAPositiveFrequency) {
    dc().rateType = 1;
    for (int freq : {0, -3}) {
        dc().rateFreq = freq;
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(dc().needRate()) << freq;
    }
    EXPECT_EQ(store().getIntegerForKey("rate_count"), 12);
}

TEST_F(DataCenterTest, SetRatedMarksBothFlagsAcrossARestart) {
    dc().setRated();
    restart();
    EXPECT_TRUE(dc().isRated());
    // With any version other than 332, isUpdateRated is true regardless of the flag, so 332 is set
    // to make the stored flag decide.
    dc().updateRateVersion = 332;
    EXPECT_TRUE(dc().isUpdateRated());
}

// A version that is not 332 reads as already rated, which keeps the update prompt away. For 332
// the stored flag answers, and updateRateVersion has to be set again after the restart because it
// is not persisted.
TEST_F(DataCenterTest, UpdateRatedOnlyMattersForThisVersion) {
    dc().updateRateVersion = 331;
    EXPECT_TRUE(dc().isUpdateRated());
    dc().updateRateVersion = 332;
    EXPECT_FALSE(dc().isUpdateRated());
    dc().setUpdateRated();
    restart();
    dc().updateRateVersion = 332;
    EXPECT_TRUE(dc().isUpdateRated());
    EXPECT_TRUE(store().getBoolForKey("is_update_rate_332"));
}

// One row: the stored flags and counter before the check, the answer expected from needUpdateRate,
// and the counter it must leave behind.
struct UpdateRateCase {
    const char* name;
    bool rated;        // "is_rate" as an earlier version left it
    bool updateRated;  // "is_update_rate_332"
    int rateType;
    int version;
    int storedCount;
    bool expected;
    int countAfter;
};

// The counter moves only when all conditions for asking hold. It then prompts if the new value is
// at least rateLimit (50) and a multiple of rateFreq (5): 49 becomes 50 and prompts, 44 becomes 45
// and is too low, 50 becomes 51 and is no multiple, 54 becomes 55 and prompts.
TEST_F(DataCenterTest, NeedUpdateRateAsksOnlyARaterOfAnEarlierVersion) {
    const UpdateRateCase cases[] = {
        {"never rated", false, false, 1, 332, 49, false, 49},
        {"already rated this version", true, true, 1, 332, 49, false, 49},
        {"prompts off", true, false, 0, 332, 49, false, 49},
        {"another version", true, false, 1, 331, 49, false, 49},
        {"reaches the limit on a multiple", true, false, 1, 332, 49, true, 50},
        {"below the limit", true, false, 1, 332, 44, false, 45},
        {"past the limit, not a multiple", true, false, 1, 332, 50, false, 51},
        {"past the limit, a multiple", true, false, 1, 332, 54, true, 55},
    };
    for (const auto& c : cases) {
        // The rows share one data centre and one store, so each row writes all of its inputs; a
        // flag or count left by the row before would otherwise decide the result.
        store().setBoolForKey("is_rate", c.rated);
        store().setBoolForKey("is_update_rate_332", c.updateRated);
        store().setIntegerForKey("rate_count", c.storedCount);
        dc().rateType = c.rateType;
        dc().updateRateVersion = c.version;
        EXPECT_EQ(dc().needUpdateRate(), c.expected) << c.name;
        EXPECT_EQ(store().getIntegerForKey("rate_count"), c.countAfter) << c.name;
    }
}

TEST_F(DataCenterTest, SpinCountGrowsByOneAndSurvivesRestarts) {
    EXPECT_EQ(dc().addSpinTime(), 1);
    EXPECT_EQ(dc().addSpinTime(), 2);
    restart();
    EXPECT_EQ(dc().addSpinTime(), 3);
    // Dropping the store makes the next store() call load the file again, so the 3 is read from
    // what was saved and not from memory.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(store().getIntegerForKey("spin_count"), 3);
}

}  // namespace
