// The simulation: independent runs agree within the printed interval, the exact figures fall
// inside it, both endpoints hit the target, and the report does not depend on the thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sim/Simulator.h"

namespace slotsrv {
namespace {

// Simulates both machine sheets and judges the reports. Each parameterised test takes a sheet from
// GetParam(), passes it through run() with its own seeds and compares fields of the returned
// report, with each other or with a second run. The progress test builds its request by hand,
// because it needs a callback and its own spin count.
constexpr int64_t kSpins = 300000;

SimulationReport run(const MachineSheet& sheet, uint64_t seed, int threads = 2) {
    SimulationRequest r;
    r.sheet = &sheet;
    r.spins = kSpins;
    r.seed = seed;
    r.threads = threads;
    r.jackpotRate = 0.01;
    return simulate(r);
}

class Simulation : public ::testing::TestWithParam<const MachineSheet*> {};

TEST_P(Simulation, SecondRunFallsInsideTheFirstRunsInterval) {
    const SimulationReport first = run(*GetParam(), 11);
    const SimulationReport second = run(*GetParam(), 12);
    EXPECT_EQ(first.spins, kSpins);
    EXPECT_NE(first.rtp, second.rtp) << "the seeds must give different runs";
    EXPECT_GE(second.rtp, first.rtpLow);
    EXPECT_LE(second.rtp, first.rtpHigh);
    // The exact figure taken here is the base game alone, while the interval surrounds the total
    // return, so the jackpot's share is added before comparing.
    const double exact = first.exact.baseRtp + first.jackpotRate;
    EXPECT_GE(exact, first.rtpLow);
    EXPECT_LE(exact, first.rtpHigh);
}

TEST_P(Simulation, ReturnsBetween95And97Percent) {
    const SimulationReport r = run(*GetParam(), 21);
    EXPECT_GT(r.rtp, 0.95);
    EXPECT_LT(r.rtp, 0.97);
    EXPECT_NEAR(r.baseRtp, r.lineRtp + r.scatterRtp, 1e-9);
    EXPECT_NEAR(r.rtp, r.baseRtp + 0.01, 1e-12);
    // The interval is 1.96 standard errors each side.
    EXPECT_NEAR(r.rtpHigh - r.rtp, 1.96 * r.standardDeviation / std::sqrt(double(kSpins)), 1e-12);
    // Not divided by the root of the spin count, unlike the interval, so a longer run does not
    // shrink it.
    EXPECT_NEAR(r.volatilityIndex, 1.645 * r.standardDeviation, 1e-12);
    EXPECT_GT(r.hitFrequency, 0.2);
    EXPECT_LT(r.hitFrequency, 0.8);
}

TEST_P(Simulation, SameSeedSameReportWhateverTheThreads) {
    const SimulationReport one = run(*GetParam(), 31, 1);
    const SimulationReport four = run(*GetParam(), 31, 4);
    // Doubles are compared exactly here, so even a rounding difference from adding partial sums in
    // another order would fail.
    EXPECT_EQ(one.rtp, four.rtp);
    EXPECT_EQ(one.standardDeviation, four.standardDeviation);
    EXPECT_EQ(one.hitFrequency, four.hitFrequency);
    EXPECT_EQ(one.jackpotHits, four.jackpotHits);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, Simulation, ::testing::Values(&machineTypeA(), &machineTypeB()),
                         [](const ::testing::TestParamInfo<const MachineSheet*>& param) {
                             // Becomes part of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores.
                             return param.param->name;
                         });

TEST(SimulationProgress, ReportsUpToTheTotal) {
    SimulationRequest r;
    r.sheet = &machineTypeB();
    r.spins = 200000;
    r.threads = 3;
    int64_t last = 0;
    int calls = 0;
    r.progress = [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, 200000);
        EXPECT_GT(done, 0);
        // Keeping the maximum makes the check independent of the order in which progress arrives.
        last = std::max(last, done);
        ++calls;
    };
    const SimulationReport report = simulate(r);
    EXPECT_EQ(last, 200000);
    EXPECT_GE(calls, 2);
    const std::string text = formatReport(report);
    for (const char* line : {"RTP 95% interval", "hit frequency", "standard deviation", "volatility index"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace slotsrv
