// The game rules that need no server: levels, win classes, the jackpot step, daily offers,
// the Facebook development rule and the tournament bots.
#include <gtest/gtest.h>

#include <numeric>

#include "game/DailyBonus.h"
#include "game/FacebookIdentity.h"
#include "game/Jackpot.h"
#include "game/Levels.h"
#include "game/TournamentBots.h"
#include "math/WinClass.h"

namespace slotsrv {
namespace {

TEST(Levels, ExperienceCarriesOverAndEveryLevelPaysItsBonus) {
    EXPECT_EQ(experienceForLevel(1), 1000);
    EXPECT_EQ(experienceForLevel(3), 9000);
    LevelProgress same = gainExperience(1, 100, 800);
    EXPECT_FALSE(same.leveledUp);
    EXPECT_EQ(same.level, 1);
    // 100 + 800 = 900 stays below the 1000 that level 1 asks for, so nothing is paid.
    EXPECT_EQ(same.experience, 900);
    EXPECT_EQ(same.bonus, 0);

    // 1 -> 2 needs 1000, 2 -> 3 needs 4000: 5300 points from 0 reach level 3 with 300 left.
    LevelProgress two = gainExperience(1, 0, 5300);
    EXPECT_TRUE(two.leveledUp);
    EXPECT_EQ(two.level, 3);
    EXPECT_EQ(two.experience, 300);
    // A jump over several levels pays the bonus of each level reached, here 2 and 3, and not only
    // that of the last.
    EXPECT_EQ(two.bonus, levelUpBonus(2) + levelUpBonus(3));

    // At the highest level even a huge gain must neither raise the level nor report a level-up.
    LevelProgress capped = gainExperience(kMaxLevel, 5, 1000000000);
    EXPECT_EQ(capped.level, kMaxLevel);
    EXPECT_FALSE(capped.leveledUp);
}

TEST(WinClass, ClassesByWinOverTotalBet) {
    // small and big are the numbers of classes each function returns for the win.
    struct Case {
        int64_t win;
        size_t small, big;
    };
    // With a bet of 300 the rows sit on the limits: small classes begin at any win, then at 1, 3
    // and 5 times the bet (300, 900, 1500), big ones at 10, 25 and 50 times (3000, 7500, 15000).
    // 299 and 2999 show that a limit counts only once it is reached.
    const int64_t bet = 300;
    const Case cases[] = {{0, 0, 0},    {1, 1, 0},    {299, 1, 0},   {300, 2, 0},
                          {899, 2, 0},  {900, 3, 0},  {1500, 4, 0},  {2999, 4, 0},
                          {3000, 4, 1}, {7500, 4, 2}, {15000, 4, 3}, {1000000, 4, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(smallWinClasses(c.win, bet).size(), c.small) << c.win;
        EXPECT_EQ(bigWinClasses(c.win, bet).size(), c.big) << c.win;
    }
    // Classes add up instead of replacing each other: 20000 is over 50 times the bet, so all three
    // big classes are listed, lowest first.
    const std::vector<WinClass> big = bigWinClasses(20000, bet);
    ASSERT_EQ(big.size(), 3u);
    EXPECT_STREQ(big[0].name, "BIG_WIN");
    EXPECT_STREQ(big[2].name, "MEGA_WIN");
    EXPECT_STREQ(smallWinClasses(1, bet)[0].name, "TINY_WIN");
}

TEST(Jackpot, FedByEveryBetWonByShareAndReseeded) {
    JackpotRules rules;
    rules.seed = 1000000;
    rules.rate = 0.01;
    rules.fullBet = 50000;

    // 300 * 0.01 = 3 goes into the pool, and without a win it stays there.
    const JackpotStep miss = applyJackpot(rules, 2000000, 300, false);
    EXPECT_EQ(miss.fed, 3);
    EXPECT_EQ(miss.win, 0);
    EXPECT_EQ(miss.poolAfter, 2000003);

    // The bet feeds the pool before the win is taken: 2000000 + 500 is paid out in full at the
    // full bet, and the pool restarts from the seed.
    const JackpotStep full = applyJackpot(rules, 2000000, 50000, true);
    EXPECT_EQ(full.fed, 500);
    EXPECT_EQ(full.win, 2000500);
    EXPECT_EQ(full.poolAfter, rules.seed);

    // The bet adds 50, making 10000000. 5000 is a tenth of fullBet, so a tenth is won; the 9000000
    // left is above the seed and stays.
    const JackpotStep tenth = applyJackpot(rules, 9999950, 5000, true);
    EXPECT_EQ(tenth.win, 1000000);
    EXPECT_EQ(tenth.poolAfter, 9000000);

    // Ten times fullBet still wins no more than the whole pool: 1000000 + 5000 fed.
    const JackpotStep over = applyJackpot(rules, 1000000, 500000, true);
    EXPECT_EQ(over.win, 1005000);
}

TEST(DailyBonus, OffersGrowWithTheStreakAndAreFixedPerPlayerAndDay) {
    for (int64_t streak : {1, 2, 3, 5, 9}) {
        const DailyOffer offer = drawDailyOffer(7, 19000, streak);
        // A longer streak gives more picks up to kMaxDailyPicks. Picks and misses together must
        // fill every cup.
        const size_t picks = size_t(std::min<int64_t>(streak, kMaxDailyPicks));
        EXPECT_EQ(offer.picks.size(), picks);
        EXPECT_EQ(offer.picks.size() + offer.misses.size(), size_t(kDailyCups));
        for (int64_t v : offer.picks) EXPECT_GT(v, 0);
    }
    const DailyOffer a = drawDailyOffer(7, 19000, 3), b = drawDailyOffer(7, 19000, 3);
    EXPECT_EQ(a.picks, b.picks);
    EXPECT_EQ(a.misses, b.misses);
    // Two days may draw the same picks by chance, so up to nine later days are tried and one
    // difference is enough.
    bool differs = false;
    for (int64_t day = 19001; day < 19010 && !differs; ++day)
        differs = drawDailyOffer(7, day, 3).picks != a.picks;
    EXPECT_TRUE(differs);
}

TEST(FacebookIdentity, DevelopmentRule) {
    Result<FacebookIdentity> dev = facebookIdentity("fbdev-alice_01");
    ASSERT_TRUE(dev.ok());
    EXPECT_EQ(dev->identity, "alice_01");
    // A token without the development prefix gives a 16-character identity that must be the same
    // on each login, or the player would lose the account.
    Result<FacebookIdentity> opaque = facebookIdentity("EAABwzLixnjYBAOZA");
    Result<FacebookIdentity> again = facebookIdentity("EAABwzLixnjYBAOZA");
    ASSERT_TRUE(opaque.ok() && again.ok());
    EXPECT_EQ(opaque->identity, again->identity);
    EXPECT_EQ(opaque->identity.size(), 16u);
    EXPECT_NE(facebookIdentity("fbdev-bob")->identity, facebookIdentity("fbdev-alice_01")->identity);
    // A dev token with characters outside the rule is an ordinary opaque token.
    EXPECT_NE(facebookIdentity("fbdev-a b")->identity, "a b");
    for (const char* refused : {"", "expired-123", "invalid"}) {
        Result<FacebookIdentity> r = facebookIdentity(refused);
        ASSERT_FALSE(r.ok()) << refused;
        EXPECT_EQ(r.error().code, ErrorCode::FacebookTokenInvalid);
    }
}

TEST(TournamentBots, NamedAsBotsAndPlayTheSameAfterARestart) {
    const BotProfile bot = botProfile(0);
    // Bots are numbered from 0 in the code, but their uid counts from 1.
    EXPECT_EQ(bot.uid, "bot-1");
    EXPECT_NE(bot.name.find("(bot)"), std::string::npos);
    const BotPlay early = botPlay("fast", 4, 0, 60);
    const BotPlay late = botPlay("fast", 4, 0, 600);
    EXPECT_EQ(botPlay("fast", 4, 0, 600).win, late.win);
    // Later in a round a bot has placed more bets, but they may all have lost, so its win only has
    // to be no smaller.
    EXPECT_GE(late.win, early.win);
    EXPECT_GT(late.bets, early.bets);
    EXPECT_EQ(botPlay("fast", 4, 0, 0).bets, 0);
    // As with the daily offers, one round may match by chance, so up to five others are compared.
    bool roundsDiffer = false;
    for (int64_t round = 5; round < 10 && !roundsDiffer; ++round)
        roundsDiffer = botPlay("fast", round, 0, 600).win != late.win;
    EXPECT_TRUE(roundsDiffer);
}

}  // namespace
}  // namespace slotsrv
