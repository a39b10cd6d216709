// Exact figures on sheets small enough to work out by hand, and the two endpoints' targets.
#include <gtest/gtest.h>

#include "math/ExactSheet.h"

namespace slotsrv {
namespace {

MachineSheet tinySheet(std::vector<int> strip, int rows) {
    MachineSheet s;
    s.name = "tiny";
    s.rows = rows;
    for (auto& reel : s.strips) reel = strip;
    s.lines = {{0, 0, 0, 0, 0}};
    return s;
}

TEST(ExactSheet, LineRtpOfHalfOnesStrips) {
    MachineSheet s = tinySheet({1, 2}, 1);
    s.linePays[1][5] = 32;  // five 1s: chance 1/32
    s.linePays[2][3] = 4;   // 2 2 2 then not 2: (1/8)(1/2) = 1/16 -> 1/4
    const ExactFigures f = exactFigures(s);
    EXPECT_NEAR(f.lineRtp, 1.0 + 0.25, 1e-12);
    EXPECT_NEAR(f.scatterRtp, 0.0, 1e-12);
    EXPECT_NEAR(f.jackpotChance, 0.0, 1e-12);
}

TEST(ExactSheet, WildsSubstituteInTheExpectation) {
    MachineSheet s = tinySheet({1, kWild}, 1);
    s.linePays[1][5] = 1;  // every screen is five of 1 (wilds substitute), except five wilds
    s.linePays[kWild][5] = 64;
    const ExactFigures f = exactFigures(s);
    EXPECT_NEAR(f.lineRtp, 31.0 / 32.0 + 64.0 / 32.0, 1e-12);
}

TEST(ExactSheet, ScatterAndJackpotFollowTheWindows) {
    MachineSheet s = tinySheet({kScatter, 1, kJackpotSymbol, 1}, 2);
    s.scatterPays = {0, 0, 0, 0, 0, 64};  // a 2-row window shows the scatter half the time
    const ExactFigures f = exactFigures(s);
    EXPECT_NEAR(f.scatterRtp, 64.0 / 32.0, 1e-12);
    EXPECT_NEAR(f.jackpotChance, 1.0 / 32.0, 1e-12);
}

TEST(ExactSheet, BothEndpointsReturnBetween95And97PercentWithTheJackpotFeed) {
    const double feed = 0.01;  // the default jackpot_rate
    for (const MachineSheet* sheet : {&machineTypeA(), &machineTypeB()}) {
        const ExactFigures f = exactFigures(*sheet);
        EXPECT_GT(f.baseRtp + feed, 0.95) << sheet->name;
        EXPECT_LT(f.baseRtp + feed, 0.97) << sheet->name;
        EXPECT_NEAR(f.baseRtp, f.lineRtp + f.scatterRtp, 1e-12);
        EXPECT_GT(f.jackpotChance, 1.0 / 60000) << sheet->name;
        EXPECT_LT(f.jackpotChance, 1.0 / 10000) << sheet->name;
    }
}

}  // namespace
}  // namespace slotsrv
