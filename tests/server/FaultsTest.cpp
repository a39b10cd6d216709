// Faults on demand: their shares, the paths they hit, and repeatable draws with a seed.
#include <gtest/gtest.h>

#include <map>

#include "http/Faults.h"

namespace slotsrv {
namespace {

// Draws fault plans straight from Faults, without a server, and checks how often each kind comes
// up and on which paths. A plan carries two separate answers: which kind of damage to do, if any,
// and whether to be late. faultSettings fixes the seed before it adds a test's own values, so the
// counted shares come out the same on every run.
Settings faultSettings(std::initializer_list<std::pair<const char*, const char*>> values) {
    Settings s;
    EXPECT_TRUE(s.set("fault_seed", "42").ok());
    for (const auto& v : values) EXPECT_TRUE(s.set(v.first, v.second).ok()) << v.first;
    return s;
}

TEST(Faults, NoneByDefault) {
    Faults faults{Settings()};
    EXPECT_FALSE(faults.any());
    for (int i = 0; i < 100; ++i) {
        const FaultPlan plan = faults.draw("/app/quorvelTypeA.spin");
        EXPECT_FALSE(plan.late);
        EXPECT_EQ(plan.kind, FaultKind::None);
    }
}

TEST(Faults, AWholeShareHitsEveryAnswerButThePing) {
    const std::pair<const char*, FaultKind> kinds[] = {{"fault_500", FaultKind::Error500},
                                                       {"fault_maintenance", FaultKind::Maintenance},
                                                       {"fault_truncated", FaultKind::Truncated},
                                                       {"fault_malformed", FaultKind::Malformed}};
    for (const auto& kind : kinds) {
        Faults faults(faultSettings({{kind.first, "1"}}));
        EXPECT_EQ(faults.draw("/player/create").kind, kind.second) << kind.first;
        EXPECT_EQ(faults.draw("/app/lobbyConfigure.reskin").kind, kind.second) << kind.first;
        // The ping stays whole even at a share of 1 with no path prefixes set.
        EXPECT_EQ(faults.draw("/ping").kind, FaultKind::None) << kind.first;
    }
}

TEST(Faults, SharesAreKeptAndLatenessIsIndependent) {
    Faults faults(faultSettings({{"fault_500", "0.2"}, {"fault_malformed", "0.1"}, {"fault_late", "0.5"}}));
    std::map<FaultKind, int> kinds;
    int late = 0;
    int lateAndBroken = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const FaultPlan plan = faults.draw("/app/quorvelTypeB.spin");
        ++kinds[plan.kind];
        // A bool adds as 0 or 1, so this counts the late plans.
        late += plan.late;
        lateAndBroken += plan.late && plan.kind != FaultKind::None;
    }
    // Four standard deviations of a binomial count at most.
    EXPECT_NEAR(kinds[FaultKind::Error500], 0.2 * draws, 240);
    // The spread is the square root of 20000 * 0.1 * 0.9, about 42.4, and four times that is about
    // 170.
    EXPECT_NEAR(kinds[FaultKind::Malformed], 0.1 * draws, 170);
    // Looking up a kind that was never drawn adds it to the map with a count of 0.
    EXPECT_EQ(kinds[FaultKind::Truncated], 0);
    EXPECT_EQ(kinds[FaultKind::Maintenance], 0);
    EXPECT_NEAR(late, 0.5 * draws, 290);
    // Broken plans make up 0.2 + 0.1 = 0.3 of the draws. If lateness ignores the kind, half of
    // them are late: 0.5 * 0.3 * 20000 = 3000.
    EXPECT_NEAR(lateAndBroken, 0.5 * 0.3 * draws, 210);
}

TEST(Faults, PathPrefixesChooseWhatIsHit) {
    // The list is split at commas and each part matches as a prefix, so "/player/collect" also
    // covers "/player/collectbonus".
    Faults faults(faultSettings({{"fault_500", "1"}, {"fault_paths", "/app/quorvel,/player/collect"}}));
    EXPECT_EQ(faults.draw("/app/quorvelTypeA.spin").kind, FaultKind::Error500);
    EXPECT_EQ(faults.draw("/player/collectbonus").kind, FaultKind::Error500);
    EXPECT_EQ(faults.draw("/player/create").kind, FaultKind::None);
    EXPECT_EQ(faults.draw("/app/lobbyConfigure.reskin").kind, FaultKind::None);
}

TEST(Faults, TheSameSeedDrawsTheSameFaults) {
    // Each call builds a new Faults, so the draws start again from the seed.
    const auto sequence = [] {
        Faults faults(faultSettings({{"fault_500", "0.3"}, {"fault_late", "0.3"}}));
        std::vector<int> out;
        for (int i = 0; i < 200; ++i) {
            const FaultPlan plan = faults.draw("/player/create");
            // The kind is doubled and the late flag fills the lowest bit, so different plans never
            // share a number.
            out.push_back(int(plan.kind) * 2 + plan.late);
        }
        return out;
    };
    EXPECT_EQ(sequence(), sequence());
}

}  // namespace
}  // namespace slotsrv
