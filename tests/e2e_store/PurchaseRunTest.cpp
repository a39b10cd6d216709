// A coin purchase end to end: the store's buy press reaches the host's store simulator, the host
// has the real slots-server verify the receipt, the library credits what the server answered and
// the store closes itself; the next login shows the same balance. A replayed order is credited once;
// a cancelled or refused purchase changes nothing and the store stays open.
#include <regex>
#include <string>

#include "ScriptSteps.h"
#include "StoreRun.h"

namespace {

using e2e_store::StoreRun;
namespace taps = e2e_store::taps;

using script_steps::awaitLine;

const std::string kReLogin = awaitLine("gallery: lobby lists");
constexpr const char* kCredited = "gallery: payment, balance";

// Log in, open the store, buy row 1 (a package with a bonus), wait for the purchase's `outcome`, then
// press where the store's close button was: only a store still open logs "gallery: store closed".
std::string buyRowOneScript(const std::string& shot, const std::string& outcome = kCredited) {
    return kReLogin + taps::kStore + "\nwait 0.6\n" + taps::storeBuy(1) + "\n" + awaitLine(outcome) +
           "wait 1\nscreenshot " + shot + "\n" + taps::kStoreClose + "\nwait 0.5\n";
}

TEST_F(StoreRun, APurchaseGrowsTheBalanceByThePackageOnTheClientAndTheServer) {
    const std::string shot = screenshot("after_purchase");
    const gallery_test::HostRun bought = run(buyRowOneScript(shot));
    const long long before = loginBalance(bought);
    const long long package = rowCoins(bought, 1);
    ASSERT_GT(before, 0) << bought.output;
    ASSERT_GT(package, 0) << bought.output;
    EXPECT_TRUE(bought.has("gallery: showing store dialog")) << bought.output;
    EXPECT_TRUE(bought.has("store: purchase verified")) << bought.output;
    ASSERT_EQ(payments(bought), std::vector<long long>{before + package}) << bought.output;
    EXPECT_FALSE(bought.has("gallery: store closed")) << bought.output;  // it closed itself
    EXPECT_EQ(gallery_test::pictureSize(shot), std::make_pair(960, 640));
    EXPECT_NE(server_.log().find("/pay/verifyGooglePayReskin"), std::string::npos);

    const gallery_test::HostRun next = run(kReLogin);
    EXPECT_EQ(loginBalance(next), before + package) << next.output;
}

TEST_F(StoreRun, TheSameOrderReplayedIsCreditedOnce) {
    // One order id for every purchase of the run: the second buy replays the first order.
    const std::vector<std::string> replay = {"--store-order", "DESKTOP.replayed-order"};
    const std::string script = kReLogin + taps::kStore + "\nwait 0.6\n" + taps::storeBuy(1) + "\n" +
                               awaitLine(kCredited) + "wait 1\n" + taps::kStore + "\nwait 0.6\n" +
                               taps::storeBuy(1) + "\n" + awaitLine("store: purchase refused") +
                               "wait 0.5\n" + taps::kStoreClose + "\nwait 0.5\n";
    const gallery_test::HostRun twice = run(script, replay);
    const long long before = loginBalance(twice);
    const long long package = rowCoins(twice, 1);
    ASSERT_GT(package, 0) << twice.output;
    EXPECT_EQ(count(twice, "store: purchase of quorvel."), 2u) << twice.output;
    EXPECT_TRUE(twice.has("store: purchase refused")) << twice.output;
    EXPECT_EQ(payments(twice), std::vector<long long>{before + package}) << twice.output;
    EXPECT_TRUE(twice.has("gallery: store closed")) << twice.output;  // the refused one left it open

    // A later run replaying the order again gets nothing either.
    const gallery_test::HostRun again =
        run(buyRowOneScript(screenshot("replayed_order"), "store: purchase refused"), replay);
    EXPECT_EQ(loginBalance(again), before + package) << again.output;
    EXPECT_TRUE(payments(again).empty()) << again.output;
    EXPECT_EQ(loginBalance(run(kReLogin)), before + package);
}

TEST_F(StoreRun, BuyingTheFirstPurchaseOfferCreditsItClosesTheOfferAndOpensTheNextOne) {
    const std::string shot = screenshot("offer");
    // The whole advertisement is the buy button; afterwards the offer button opens the next offer.
    const std::string script = kReLogin + taps::kOffer + "\nwait 0.6\nscreenshot " + shot +
                               "\ntap 480 420\n" + awaitLine(kCredited) + "wait 1\n" + taps::kOffer +
                               "\nwait 0.6\n";
    const gallery_test::HostRun bought = run(script);
    const long long before = loginBalance(bought);
    std::smatch first;
    ASSERT_TRUE(std::regex_search(
        bought.output, first,
        std::regex("gallery: showing first-purchase offer (\\S+), (\\d+) coins \\+ (\\d+) bonus")))
        << bought.output;
    const long long worth = std::stoll(first[2]) + std::stoll(first[3]);
    EXPECT_TRUE(bought.has("payId = " + first[1].str())) << bought.output;
    EXPECT_EQ(payments(bought), std::vector<long long>{before + worth}) << bought.output;
    // The second press reached the gallery, so the offer had closed, and it shows another offer.
    EXPECT_EQ(count(bought, "gallery: showing first-purchase offer"), 2u) << bought.output;
    EXPECT_EQ(count(bought, "gallery: showing first-purchase offer " + first[1].str()), 1u) << bought.output;
    EXPECT_EQ(gallery_test::pictureSize(shot), std::make_pair(960, 640));
    // The server remembers the bought offer: the next login does not offer it again.
    const gallery_test::HostRun next = run(kReLogin + taps::kOffer + "\nwait 0.3\n");
    EXPECT_EQ(loginBalance(next), before + worth) << next.output;
    EXPECT_TRUE(next.has("gallery: showing first-purchase offer")) << next.output;
    EXPECT_FALSE(next.has("gallery: showing first-purchase offer " + first[1].str())) << next.output;
}

struct NoSale {
    const char* name;
    const char* store;
    const char* hostSays;
};

class NoSaleRun : public StoreRun, public ::testing::WithParamInterface<NoSale> {};

TEST_P(NoSaleRun, ChangesNothingAndTheStoreStaysOpen) {
    const gallery_test::HostRun attempt =
        run(buyRowOneScript(screenshot(std::string("store_after_") + GetParam().name), GetParam().hostSays),
            {"--store", GetParam().store});
    const long long before = loginBalance(attempt);
    ASSERT_GT(before, 0) << attempt.output;
    EXPECT_TRUE(attempt.has("payId = quorvel.")) << attempt.output;
    EXPECT_TRUE(attempt.has(GetParam().hostSays)) << attempt.output;
    EXPECT_TRUE(payments(attempt).empty()) << attempt.output;
    EXPECT_TRUE(attempt.has("gallery: store closed")) << attempt.output;
    EXPECT_EQ(loginBalance(run(kReLogin)), before);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, NoSaleRun,
                         ::testing::Values(NoSale{"cancel", "cancel", "cancelled"},
                                           NoSale{"refusal", "refuse", "store: purchase refused"}),
                         [](const ::testing::TestParamInfo<NoSale>& p) { return p.param.name; });

}  // namespace
