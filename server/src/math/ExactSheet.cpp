/*
 * Reduces strips to symbol frequencies and per-reel window counts, which exactFigures combines
 * into returns and odds. The line figure comes from a recursion over the reels that weighs linePay
 * by the chance of each symbol combination. One line stands for them all, because a cell's symbol
 * chances do not depend on its row. Scatter odds grow reel by reel, each step merging one more
 * window into the distribution so far.
 */
#include "math/ExactSheet.h"

#include <array>

#include "math/SpinEvaluator.h"

namespace slotsrv {

namespace {

using Frequencies = std::array<double, kSymbolCount + 1>;

Frequencies frequencies(const std::vector<int>& strip) {
    Frequencies f{};
    for (int symbol : strip) f[size_t(symbol)] += 1.0 / double(strip.size());
    return f;
}

double expectedLinePay(const MachineSheet& sheet, const std::array<Frequencies, kReels>& freq, int reel,
                       int symbols[kReels], double chance) {
    if (reel == kReels) {
        int symbol = 0, count = 0;
        return chance * double(linePay(sheet, symbols, symbol, count));
    }
    double sum = 0;
    for (int s = 1; s <= kSymbolCount; ++s) {
        // Skips a whole branch of zero chance: with 9 of the 11 symbols on each strip, 9^5 = 59049
        // combinations remain of 161051.
        if (freq[size_t(reel)][size_t(s)] == 0) continue;
        symbols[reel] = s;
        sum += expectedLinePay(sheet, freq, reel + 1, symbols, chance * freq[size_t(reel)][size_t(s)]);
    }
    return sum;
}

// Chance of each count of `symbol` in a reel's window, over all stops.
std::vector<double> windowCounts(const std::vector<int>& strip, int rows, int symbol) {
    std::vector<double> counts(size_t(rows) + 1, 0.0);
    for (size_t stop = 0; stop < strip.size(); ++stop) {
        int n = 0;
        // The window wraps from the strip's end to its start, as in matrixAt.
        for (int row = 0; row < rows; ++row) n += strip[(stop + size_t(row)) % strip.size()] == symbol;
        counts[size_t(n)] += 1.0 / double(strip.size());
    }
    return counts;
}

}  // namespace

ExactFigures exactFigures(const MachineSheet& sheet) {
    ExactFigures f;
    std::array<Frequencies, kReels> freq;
    for (int reel = 0; reel < kReels; ++reel) freq[size_t(reel)] = frequencies(sheet.strips[size_t(reel)]);
    int symbols[kReels] = {};
    f.lineRtp = expectedLinePay(sheet, freq, 0, symbols, 1.0);

    std::vector<double> scatters{1.0};
    f.jackpotChance = 1.0;
    for (int reel = 0; reel < kReels; ++reel) {
        const std::vector<double> here = windowCounts(sheet.strips[size_t(reel)], sheet.rows, kScatter);
        // Counts of independent windows add while their chances multiply; with four rows the size
        // grows from 1 to 5, 9, 13, 17 and 21.
        std::vector<double> next(scatters.size() + here.size() - 1, 0.0);
        for (size_t a = 0; a < scatters.size(); ++a) {
            for (size_t b = 0; b < here.size(); ++b) next[a + b] += scatters[a] * here[b];
        }
        scatters = next;
        // Entry 0 is the chance of no jackpot symbol in view, so the complement means at least
        // one.
        f.jackpotChance *= 1.0 - windowCounts(sheet.strips[size_t(reel)], sheet.rows, kJackpotSymbol)[0];
    }
    for (size_t n = 0; n < scatters.size(); ++n)
        f.scatterRtp += scatters[n] * sheet.scatterPays[n < 5 ? n : 5];
    f.baseRtp = f.lineRtp + f.scatterRtp;
    return f;
}

}  // namespace slotsrv
