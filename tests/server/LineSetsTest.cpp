// Line wins counted on bit sets (the server's evaluation and the simulation's column table)
// against the plain walk of every line with linePay, on random screens of both sheets and on
// screens crowded with wilds, where the two ways differ most.
#include <gtest/gtest.h>

#include "math/ReelStops.h"
#include "math/SpinEvaluator.h"
#include "sim/ColumnTable.h"
#include "util/Random.h"

namespace slotsrv {
namespace {

// Recomputes the result of a screen the slow way, line by line and cell by cell, and holds two
// faster calculations to it. walk fills a Walked from a sheet and a screen, and expectSame
// compares it with what evaluate returns. ColumnTable is checked against the same walk on drawn
// stops, and its play against its own pay. The parameterised tests run once for each of the two
// machine sheets, with fixed random seeds, so a failing screen can be reproduced.
struct Walked {
    std::vector<LineWin> lines;
    int64_t multiple = 0;
    int scatters = 0;
    bool jackpot = true;
};

Walked walk(const MachineSheet& sheet, const Matrix& m, int lineCount) {
    Walked out;
    for (int index = 0; index < lineCount; ++index) {
        int symbols[kReels];
        for (int reel = 0; reel < kReels; ++reel)
            symbols[reel] = m.cell[reel][sheet.lines[size_t(index)][size_t(reel)]];
        LineWin win;
        // Lines are numbered from 1 in results although sheet.lines is indexed from 0.
        win.lineIndex = index + 1;
        win.multiple = linePay(sheet, symbols, win.symbol, win.count);
        out.multiple += win.multiple;
        // Lines that pay nothing are left out, and the rest stay in ascending line order, which
        // lets expectSame compare by position.
        if (win.multiple > 0) out.lines.push_back(win);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        bool jackpot = false;
        for (int row = 0; row < m.rows; ++row) {
            out.scatters += m.cell[reel][row] == kScatter;
            jackpot = jackpot || m.cell[reel][row] == kJackpotSymbol;
        }
        // Starts true and is narrowed reel by reel, so the jackpot needs at least one jackpot
        // symbol on every reel, in whichever row.
        out.jackpot = out.jackpot && jackpot;
    }
    return out;
}

void expectSame(const Walked& walked, const Evaluation& e) {
    // A size mismatch must end the comparison here, because the loop below indexes both vectors
    // with the same i.
    ASSERT_EQ(e.lines.size(), walked.lines.size());
    for (size_t i = 0; i < e.lines.size(); ++i) {
        EXPECT_EQ(e.lines[i].lineIndex, walked.lines[i].lineIndex);
        EXPECT_EQ(e.lines[i].symbol, walked.lines[i].symbol) << "line " << e.lines[i].lineIndex;
        EXPECT_EQ(e.lines[i].count, walked.lines[i].count) << "line " << e.lines[i].lineIndex;
        EXPECT_EQ(e.lines[i].multiple, walked.lines[i].multiple) << "line " << e.lines[i].lineIndex;
    }
    EXPECT_EQ(e.scatterCount, walked.scatters);
    EXPECT_EQ(e.jackpot, walked.jackpot);
}

class LineSets : public ::testing::TestWithParam<const MachineSheet*> {};

TEST_P(LineSets, NoSheetPaysFewerThanThreeOfAKind) {
    // The bound is inclusive because symbols drawn below run from 1 to kSymbolCount; entry 0 is
    // checked as well.
    for (int symbol = 0; symbol <= kSymbolCount; ++symbol) {
        for (int count = 0; count < kMinRun; ++count)
            EXPECT_EQ(GetParam()->linePays[size_t(symbol)][size_t(count)], 0) << symbol << " x" << count;
    }
    EXPECT_LE(GetParam()->lines.size(), size_t(kMaxLines));
}

TEST_P(LineSets, EvaluationMatchesTheWalkOnScreensFullOfWilds) {
    const MachineSheet& sheet = *GetParam();
    Random random(5);
    // One Evaluation serves all the screens, so lines or counts left over from the previous screen
    // would show up as a mismatch.
    Evaluation e;
    int withWildStart = 0;
    for (int i = 0; i < 20000; ++i) {
        Matrix m;
        m.rows = sheet.rows;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < m.rows; ++row)
                m.cell[reel][row] = random.below(3) == 0 ? kWild : 1 + int(random.below(kSymbolCount));
        }
        const int lineCount = 1 + int(random.below(uint32_t(sheet.lines.size())));
        evaluate(sheet, m, lineCount, e);
        expectSame(walk(sheet, m, lineCount), e);
        // At least one cell in three is wild, so three wilds in row 1 come up on at least 1/27 of
        // screens, about 740 of 20000, well over the 100 required.
        withWildStart += m.cell[0][1] == kWild && m.cell[1][1] == kWild && m.cell[2][1] == kWild;
        // The assertions in expectSame return only from that function, so the loop has to stop
        // itself after the first bad screen.
        if (HasFailure()) return;
    }
    EXPECT_GT(withWildStart, 100) << "the screens must exercise lines that start with three wilds";
}

TEST_P(LineSets, ColumnTableMatchesTheWalkOnRandomStops) {
    const MachineSheet& sheet = *GetParam();
    const ColumnTable table(sheet);
    const int lines = int(sheet.lines.size());
    Random random(9);
    int stops[kReels];
    for (int i = 0; i < 200000; ++i) {
        drawStops(random, sheet, stops);
        const Walked walked = walk(sheet, matrixAt(sheet, stops), lines);
        const SpinPay pay = table.pay(stops);
        ASSERT_EQ(pay.lineMultiple, walked.multiple) << "spin " << i;
        ASSERT_EQ(pay.scatterCount, walked.scatters) << "spin " << i;
        ASSERT_EQ(pay.jackpot, walked.jackpot) << "spin " << i;
    }
}

TEST_P(LineSets, PlayDrawsTheStopsDrawStopsDraws) {
    const MachineSheet& sheet = *GetParam();
    const ColumnTable table(sheet);
    // Equal seeds give both generators the same sequence; play must use as many draws as
    // drawStops, in the same order, or the spins after the first drift apart.
    Random played(77), drawn(77);
    int stops[kReels];
    int64_t total = 0;
    for (int i = 0; i < 10000; ++i) {
        drawStops(drawn, sheet, stops);
        const SpinPay expected = table.pay(stops);
        const SpinPay pay = table.play(played);
        ASSERT_EQ(pay.lineMultiple, expected.lineMultiple) << "spin " << i;
        ASSERT_EQ(pay.scatterCount, expected.scatterCount) << "spin " << i;
        total += pay.lineMultiple;
    }
    // Without a win somewhere, the comparisons above could pass on zeros alone.
    EXPECT_GT(total, 0);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, LineSets, ::testing::Values(&machineTypeA(), &machineTypeB()),
                         [](const ::testing::TestParamInfo<const MachineSheet*>& param) {
                             // The sheet's name becomes part of the test name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return param.param->name;
                         });

}  // namespace
}  // namespace slotsrv
