// Line, scatter and jackpot evaluation on hand-built screens, checked against the paytable.
#include <gtest/gtest.h>

#include <set>

#include "math/MachineSheet.h"
#include "math/SpinEvaluator.h"

namespace slotsrv {
namespace {

// A 3-row screen whose middle row (line 1 of type A) is `middle`; the other rows never line up.
Matrix screenWithMiddle(const std::array<int, kReels>& middle) {
    Matrix m;
    m.rows = 3;
    for (int reel = 0; reel < kReels; ++reel) {
        // The top row reads 7 6 7 6 7 and the bottom row 6 7 6 7 6, so neighbouring reels differ
        // along both.
        m.cell[reel][0] = reel % 2 ? 6 : 7;
        m.cell[reel][1] = middle[size_t(reel)];
        m.cell[reel][2] = reel % 2 ? 7 : 6;
    }
    return m;
}

TEST(SpinEvaluator, FirstLineOfTypeAPaysByTheTable) {
    // A multiple of 0 means that no line may pay; symbol and count are then not looked at.
    struct Case {
        std::array<int, kReels> middle;
        int symbol, count;
        int64_t multiple;
    };
    // In these rows 9 stands in for other symbols: 9 9 3 3 3 pays as five 3s. The better reading
    // wins: 9 9 9 1 2 could be four 1s for 10, but three 9s pay 100. It does not stand in for 10
    // or 11, and five 11s pay nothing on a line.
    const Case cases[] = {
        {{8, 8, 8, 8, 8}, 8, 5, 750},  {{9, 9, 3, 3, 3}, 3, 5, 75},     {{9, 9, 9, 1, 2}, 9, 3, 100},
        {{9, 9, 9, 9, 9}, 9, 5, 2000}, {{4, 4, 9, 2, 2}, 4, 3, 10},     {{5, 5, 5, 5, 9}, 5, 5, 150},
        {{1, 9, 1, 9, 2}, 1, 4, 10},   {{2, 2, 1, 2, 2}, 0, 0, 0},      {{9, 10, 10, 10, 1}, 0, 0, 0},
        {{9, 11, 3, 3, 3}, 0, 0, 0},   {{11, 11, 11, 11, 11}, 0, 0, 0},
    };
    const MachineSheet& sheet = machineTypeA();
    // The cases fill row 1 only, so they are meaningful only while the first line runs straight
    // through that row.
    ASSERT_EQ(sheet.lines[0], (std::array<int, kReels>{1, 1, 1, 1, 1}));
    for (const Case& c : cases) {
        Evaluation e;
        evaluate(sheet, screenWithMiddle(c.middle), 1, e);
        if (c.multiple == 0) {
            EXPECT_TRUE(e.lines.empty()) << c.middle[0] << c.middle[1] << c.middle[2];
            continue;
        }
        ASSERT_EQ(e.lines.size(), 1u) << c.middle[0] << c.middle[1] << c.middle[2];
        // Line numbers in results count from 1, while sheet.lines counts from 0.
        EXPECT_EQ(e.lines[0].lineIndex, 1);
        EXPECT_EQ(e.lines[0].symbol, c.symbol);
        EXPECT_EQ(e.lines[0].count, c.count);
        EXPECT_EQ(e.lines[0].multiple, c.multiple);
    }
}

TEST(SpinEvaluator, AllLinesOfAFullScreenPay) {
    for (const MachineSheet* sheet : {&machineTypeA(), &machineTypeB()}) {
        Matrix m;
        m.rows = sheet->rows;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < m.rows; ++row) m.cell[reel][row] = 2;
        }
        Evaluation e;
        evaluate(*sheet, m, int(sheet->lines.size()), e);
        ASSERT_EQ(e.lines.size(), sheet->lines.size()) << sheet->name;
        // With symbol 2 in all cells each line is five of a kind, so the sum is the line count
        // times one table entry.
        EXPECT_EQ(e.lineMultipleSum(), int64_t(sheet->lines.size()) * sheet->linePays[2][5]);
        Evaluation fewer;
        // Playing 7 lines evaluates the first 7 of the sheet, so the last result carries number 7.
        evaluate(*sheet, m, 7, fewer);
        EXPECT_EQ(fewer.lines.size(), 7u);
        EXPECT_EQ(fewer.lines.back().lineIndex, 7);
    }
}

TEST(SpinEvaluator, ScattersCountAnywhereAndTheJackpotNeedsEveryReel) {
    Matrix m = screenWithMiddle({1, 2, 3, 4, 5});
    // These two cells lie off the single played line, which shows that scatters need no line.
    m.cell[0][0] = kScatter;
    m.cell[2][2] = kScatter;
    Evaluation e;
    evaluate(machineTypeA(), m, 1, e);
    EXPECT_EQ(e.scatterCount, 2);
    EXPECT_EQ(e.scatterMultiple, 0);
    m.cell[4][1] = kScatter;
    // The same Evaluation is used again, so evaluate() must clear it first: adding to the old
    // count would give 5 instead of 3.
    evaluate(machineTypeA(), m, 1, e);
    EXPECT_EQ(e.scatterCount, 3);
    EXPECT_EQ(e.scatterMultiple, machineTypeA().scatterPays[3]);
    EXPECT_FALSE(e.jackpot);

    // The rows come out as 0, 2, 1, 0, 2, so the symbols share no row and position cannot be what
    // wins.
    for (int reel = 0; reel < kReels; ++reel) m.cell[reel][(reel * 2) % 3] = kJackpotSymbol;
    evaluate(machineTypeA(), m, 1, e);
    EXPECT_TRUE(e.jackpot);
    // Takes away the symbol on reel 3, whose row is 6 % 3 = 0; four reels are not enough.
    m.cell[3][(3 * 2) % 3] = 1;
    evaluate(machineTypeA(), m, 1, e);
    EXPECT_FALSE(e.jackpot);
}

TEST(SpinEvaluator, MatrixReadsTheStripsDownwardsAndWraps) {
    const MachineSheet& sheet = machineTypeA();
    const int last = int(sheet.strips[0].size()) - 1;
    // Reel 0 stops on its last position, so its second and third rows must continue at positions 0
    // and 1.
    const int stops[kReels] = {last, 0, 1, 2, 3};
    const Matrix m = matrixAt(sheet, stops);
    EXPECT_EQ(m.rows, 3);
    EXPECT_EQ(m.cell[0][0], sheet.strips[0][size_t(last)]);
    EXPECT_EQ(m.cell[0][1], sheet.strips[0][0]);
    EXPECT_EQ(m.cell[0][2], sheet.strips[0][1]);
    EXPECT_EQ(m.cell[2][0], sheet.strips[2][1]);
    EXPECT_EQ(m.cell[4][2], sheet.strips[4][5]);
}

TEST(MachineSheets, ShapesAreWhatTheClientExpects) {
    struct Expect {
        const MachineSheet* sheet;
        const char* name;
        int rows;
        size_t lines;
    };
    for (const Expect& x :
         {Expect{&machineTypeA(), "quorvelTypeA", 3, 30}, Expect{&machineTypeB(), "quorvelTypeB", 4, 50}}) {
        const MachineSheet& s = *x.sheet;
        EXPECT_EQ(s.name, x.name);
        // Compares pointers: the lookup must return the same sheet object, not an equal copy.
        EXPECT_EQ(findMachine(x.name), x.sheet);
        EXPECT_EQ(s.rows, x.rows);
        ASSERT_EQ(s.lines.size(), x.lines);
        std::set<std::array<int, kReels>> distinct(s.lines.begin(), s.lines.end());
        EXPECT_EQ(distinct.size(), x.lines) << "lines repeat";
        for (const auto& line : s.lines) {
            for (int row : line) EXPECT_TRUE(row >= 0 && row < s.rows);
        }
        for (const std::vector<int>& strip : s.strips) {
            std::vector<size_t> special;
            for (size_t i = 0; i < strip.size(); ++i) {
                EXPECT_TRUE(strip[i] >= 1 && strip[i] <= kSymbolCount);
                if (strip[i] == kScatter || strip[i] == kJackpotSymbol) special.push_back(i);
            }
            // A window never shows two scatter or jackpot symbols on one reel.
            for (size_t a : special) {
                for (size_t b : special) {
                    if (a != b) {
                        // Distance from a down to b around the strip. On a strip of 30 with a = 28
                        // and b = 1 it is (1 + 30 - 28) % 30 = 3, just enough for 3 rows. Adding
                        // the size first keeps the unsigned difference from wrapping below zero.
                        EXPECT_GE((b + strip.size() - a) % strip.size(), size_t(s.rows)) << s.name;
                    }
                }
            }
        }
    }
    EXPECT_EQ(findMachine("quorvelTypeC"), nullptr);
}

}  // namespace
}  // namespace slotsrv
