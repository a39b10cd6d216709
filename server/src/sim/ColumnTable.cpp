/*
 * Works out in advance what each stop of each reel shows, so that a spin needs five lookups and a
 * few set operations instead of building a screen. The constructor fills one column per stop with
 * its cells, scatter count, jackpot flag and line sets, and also derives the pay steps. pay takes
 * given stops and play draws its own; both hand five columns to payColumns, which merges them.
 * Neither changes the table.
 */
#include "sim/ColumnTable.h"

#include "math/SpinEvaluator.h"

namespace slotsrv {

ColumnTable::ColumnTable(const MachineSheet& sheet)
    : sheet_(sheet), allLines_(firstLines(int(sheet.lines.size()))) {
    const LineGrid grid = lineGrid(sheet);
    for (int reel = 0; reel < kReels; ++reel) {
        const std::vector<int>& strip = sheet.strips[size_t(reel)];
        std::vector<StopColumn>& columns = columns_[size_t(reel)];
        columns.resize(strip.size());
        for (size_t stop = 0; stop < strip.size(); ++stop) {
            StopColumn& c = columns[stop];
            for (int row = 0; row < sheet.rows; ++row) {
                c.cells[row] = strip[(stop + size_t(row)) % strip.size()];
                c.scatters += c.cells[row] == kScatter;
                c.jackpot = c.jackpot || c.cells[row] == kJackpotSymbol;
            }
            c.lines = reelLines(grid, reel, c.cells, sheet.rows);
            // Bit s is set when at least one line passes a cell of this window that can stand for
            // s, which lets payColumns rule out symbols cheaply.
            for (int symbol = 1; symbol < kWild; ++symbol)
                c.symbols |= (c.lines.paying[symbol] != 0) << symbol;
        }
    }
    // Stores what each further cell adds. With pays of 0, 5, 20 and 100 for two to five of a kind,
    // the steps are 5, 15 and 80, and a line of five collects 5 + 15 + 80 = 100.
    for (int s = 1; s < kWild; ++s) {
        for (int run = kMinRun; run <= kReels; ++run)
            runStep_[s][run] =
                sheet.linePays[size_t(s)][size_t(run)] - sheet.linePays[size_t(s)][size_t(run - 1)];
    }
}

SpinPay ColumnTable::pay(const int stops[kReels]) const {
    const StopColumn* column[kReels];
    // Stops index the columns directly, without wrapping, so each must be below its strip's
    // length.
    for (int reel = 0; reel < kReels; ++reel) column[reel] = &columns_[size_t(reel)][size_t(stops[reel])];
    return payColumns(column);
}

SpinPay ColumnTable::play(Random& random) const {
    const StopColumn* column[kReels];
    for (int reel = 0; reel < kReels; ++reel) {
        const std::vector<StopColumn>& strip = columns_[size_t(reel)];
        // Draws in the same order and with the same bounds as drawStops, so a generator in the
        // same state gives the same stops.
        column[reel] = &strip[random.below(uint32_t(strip.size()))];
    }
    return payColumns(column);
}

SpinPay ColumnTable::payColumns(const StopColumn* const column[kReels]) const {
    const ReelLines* lines[kReels];
    SpinPay out;
    // Starts true because the loop can only clear it; one reel without the symbol is enough.
    out.jackpot = true;
    for (int reel = 0; reel < kReels; ++reel) {
        lines[reel] = &column[reel]->lines;
        out.scatterCount += column[reel]->scatters;
        out.jackpot = out.jackpot && column[reel]->jackpot;
    }
    LineSet wildStart = leadingWilds(lines, allLines_);
    const LineSet candidates = allLines_ & ~wildStart;
    // Only symbols every one of the first three windows can stand for may pay: usually none or one.
    // A line's pay is the sum of the steps up to its run, so each set adds its step once per line.
    for (unsigned symbols = column[0]->symbols & column[1]->symbols & column[2]->symbols; symbols != 0;
         symbols &= symbols - 1) {
        const int symbol = __builtin_ctz(symbols);
        LineSet paying =
            lines[0]->paying[symbol] & lines[1]->paying[symbol] & lines[2]->paying[symbol] & candidates;
        for (int run = kMinRun; paying != 0; ++run) {
            // If three lines show three of a kind and one of them goes on to four, the first step
            // counts three times and the second once.
            out.lineMultiple += runStep_[symbol][run] * lineCount(paying);
            if (run == kReels) break;
            // Reels count from 0, so index run is the reel just after the first run cells.
            paying &= lines[run]->paying[symbol];
        }
    }
    // These lines were kept out of the sets above, so none is paid twice; linePay chooses between
    // the wild run and the symbol after it.
    for (; wildStart != 0; wildStart &= wildStart - 1) {
        const std::array<int, kReels>& line = sheet_.lines[size_t(__builtin_ctzll(wildStart))];
        int symbols[kReels];
        for (int reel = 0; reel < kReels; ++reel) symbols[reel] = column[reel]->cells[line[size_t(reel)]];
        int symbol = 0, count = 0;
        out.lineMultiple += linePay(sheet_, symbols, symbol, count);
    }
    return out;
}

}  // namespace slotsrv
