/*
 * Builds a screen from reel stops and works out what it pays. evaluate turns each reel's window
 * into line sets and reads most lines' symbol and run from them, while lines that start with three
 * wilds go through linePay. Both ways end in the same paytable, and a final pass over the cells
 * finds scatters and the jackpot. linePay also stands alone, for callers that have just five
 * symbols.
 */
#include "math/SpinEvaluator.h"

#include "math/LineSets.h"

namespace slotsrv {

int64_t Evaluation::lineMultipleSum() const {
    int64_t sum = 0;
    for (const LineWin& win : lines) sum += win.multiple;
    return sum;
}

Matrix matrixAt(const MachineSheet& sheet, const int stops[kReels]) {
    Matrix m;
    m.rows = sheet.rows;
    for (int reel = 0; reel < kReels; ++reel) {
        const std::vector<int>& strip = sheet.strips[size_t(reel)];
        const size_t length = strip.size();
        for (int row = 0; row < sheet.rows; ++row) {
            // Wraps past the strip's end: on a strip of 30, stop 28 with four rows shows positions
            // 28, 29, 0 and 1.
            m.cell[reel][row] = strip[(size_t(stops[reel]) + size_t(row)) % length];
        }
    }
    return m;
}

// Weighs the leading wilds as a run of their own against the run of the first other symbol, which
// includes those wilds. For 9 9 3 3 5, wilds is 2 and run is 4, so the result is the larger of two
// wilds and four 3s.
int64_t linePay(const MachineSheet& sheet, const int symbols[kReels], int& symbol, int& count) {
    int wilds = 0;
    while (wilds < kReels && symbols[wilds] == kWild) ++wilds;
    int64_t best = sheet.linePays[kWild][size_t(wilds)];
    symbol = kWild;
    count = wilds;
    if (wilds == kReels) return best;
    const int base = symbols[wilds];
    // Wilds do not stand for these two, so just the wild run can pay.
    if (base == kScatter || base == kJackpotSymbol) return best;
    int run = wilds;
    while (run < kReels && (symbols[run] == base || symbols[run] == kWild)) ++run;
    const int64_t pay = sheet.linePays[size_t(base)][size_t(run)];
    // On a tie the wilds stay the reported symbol.
    if (pay > best) {
        best = pay;
        symbol = base;
        count = run;
    }
    return best;
}

void evaluate(const MachineSheet& sheet, const Matrix& matrix, int lineCount, Evaluation& out) {
    out.lines.clear();
    out.scatterCount = 0;
    out.scatterMultiple = 0;
    const int played = lineCount < int(sheet.lines.size()) ? lineCount : int(sheet.lines.size());
    const LineGrid grid = lineGrid(sheet);
    ReelLines reels[kReels];
    const ReelLines* view[kReels];
    for (int reel = 0; reel < kReels; ++reel) {
        reels[reel] = reelLines(grid, reel, matrix.cell[reel], matrix.rows);
        view[reel] = &reels[reel];
    }
    const LineSet playedLines = firstLines(played);
    const LineSet wildStart = leadingWilds(view, playedLines);
    int symbolOf[kMaxLines] = {};
    int runOf[kMaxLines] = {};
    forEachRun(view, playedLines & ~wildStart, [&](int symbol, int run, LineSet lines) {
        // Each pass clears the lowest set bit, so the loop runs once per line in the set.
        for (; lines != 0; lines &= lines - 1) {
            const int index = __builtin_ctzll(lines);
            symbolOf[index] = symbol;
            // Longer runs are visited later and overwrite shorter ones, leaving the full run.
            // Without three leading wilds, a line can match just one symbol, so symbols do not
            // overwrite each other.
            runOf[index] = run;
        }
    });
    // Going by index rather than by symbol lists the wins in line order.
    for (int index = 0; index < played && index < kMaxLines; ++index) {
        LineWin win;
        if (wildStart >> index & 1) {
            const std::array<int, kReels>& line = sheet.lines[size_t(index)];
            int symbols[kReels];
            for (int reel = 0; reel < kReels; ++reel) symbols[reel] = matrix.cell[reel][line[size_t(reel)]];
            win.multiple = linePay(sheet, symbols, win.symbol, win.count);
        } else if (runOf[index] != 0) {
            win.symbol = symbolOf[index];
            win.count = runOf[index];
            win.multiple = sheet.linePays[size_t(win.symbol)][size_t(win.count)];
        }
        if (win.multiple > 0) {
            win.lineIndex = index + 1;
            out.lines.push_back(win);
        }
    }
    bool jackpotOnEveryReel = true;
    for (int reel = 0; reel < kReels; ++reel) {
        bool jackpotHere = false;
        for (int row = 0; row < matrix.rows; ++row) {
            const int symbol = matrix.cell[reel][row];
            if (symbol == kScatter) ++out.scatterCount;
            if (symbol == kJackpotSymbol) jackpotHere = true;
        }
        // One reel without the symbol settles it, though the scan goes on because scatters are
        // still being counted.
        jackpotOnEveryReel = jackpotOnEveryReel && jackpotHere;
    }
    out.jackpot = jackpotOnEveryReel;
    out.scatterMultiple = sheet.scatterPays[size_t(out.scatterCount < 5 ? out.scatterCount : 5)];
}

}  // namespace slotsrv
