// The daily bonus end to end: a new player's first login of the day grants a pick; the gallery opens
// the pick game, the player picks, the other cups reveal, the summary closes and the real
// slots-server credits the bonus: the balance grows by the summary's sum on the client and at the
// next login, which grants no second bonus that day.
#include <string>

#include "ScriptSteps.h"
#include "StoreRun.h"

namespace {

using e2e_store::StoreRun;
using script_steps::awaitLine;
namespace taps = e2e_store::taps;

long long pickWorth(const gallery_test::HostRun& run) {
    const std::string marker = " picks worth ";
    const size_t at = run.output.find(marker);
    return at == std::string::npos ? -1 : std::stoll(run.output.substr(at + marker.size()));
}

TEST_F(StoreRun, PickRevealSummaryAndCollectGrowTheBalanceByTheSumShown) {
    const std::string picking = screenshot("daily_bonus_picked");
    const std::string summary = screenshot("daily_bonus_summary");
    const std::string script = awaitLine("gallery: lobby lists") + taps::kDailyBonus + "\nwait 0.6\n" +
                               taps::cup(0) + "\nwait 0.3\nscreenshot " + picking +
                               "\nwait 3.6\nscreenshot " + summary + "\n" + taps::kSummaryClose + "\n" +
                               awaitLine("gallery: payment, balance");
    const gallery_test::HostRun day = run(script);
    const long long before = loginBalance(day);
    const long long worth = pickWorth(day);
    ASSERT_GT(before, 0) << day.output;
    ASSERT_GT(worth, 0) << day.output;
    EXPECT_TRUE(day.has("gallery: showing daily bonus, 1 picks worth")) << day.output;
    EXPECT_TRUE(day.has("collect index:0")) << day.output;
    for (int k = 1; k < 10; ++k) EXPECT_TRUE(day.has("********index: " + std::to_string(k))) << k;
    EXPECT_TRUE(day.has("m_collectDailyBonusAPI successful")) << day.output;
    EXPECT_EQ(payments(day), std::vector<long long>{before + worth}) << day.output;
    EXPECT_EQ(gallery_test::pictureSize(summary), std::make_pair(960, 640));
    EXPECT_NE(server_.log().find("/player/collectpreday"), std::string::npos);

    const gallery_test::HostRun next =
        run(awaitLine("gallery: lobby lists") + taps::kDailyBonus + "\nwait 0.3\n");
    EXPECT_EQ(loginBalance(next), before + worth) << next.output;
    EXPECT_TRUE(next.has("gallery: no daily bonus today")) << next.output;
}

}  // namespace
