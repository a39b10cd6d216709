// Line wins counted on bit sets of lines instead of walking every line: bit i stands for the line
// of index i. For each reel and paying symbol s the set holds the lines whose cell on that reel
// shows s or a wild; ANDing the sets of the first three reels gives the lines that pay s three of a
// kind, and each further reel's set narrows them to four and five. That holds for every line that
// does not start with three wilds, since no sheet pays fewer than three of a kind: such a line
// pays, if at all, as the one symbol the first non-wild cell shows. Lines that start with three
// wilds may pay as wilds or as the symbol after them, so they take the full walk (linePay).
#pragma once

#include <cstdint>

#include "math/MachineSheet.h"

namespace slotsrv {

using LineSet = uint64_t;
constexpr int kMaxLines = 64;
constexpr int kMinRun = 3;  // the fewest of a kind any sheet pays

// What one reel's window means for the lines.
struct ReelLines {
    LineSet paying[kWild] = {};  // [s] for s = 1..8: lines whose cell shows s or a wild
    LineSet wild = 0;            // lines whose cell shows a wild
};

// The lines through each cell of a sheet's window.
struct LineGrid {
    LineSet through[kReels][kMaxRows] = {};
};

LineGrid lineGrid(const MachineSheet& sheet);
// The first `count` lines (clamped to 0..64).
LineSet firstLines(int count);
// A reel's sets for its window: `column` holds `rows` symbols, top first.
ReelLines reelLines(const LineGrid& grid, int reel, const int* column, int rows);

// Number of lines in a set. Written out rather than a builtin, which without a popcount
// instruction in the target becomes a library call.
inline int lineCount(LineSet lines) {
    lines = lines - ((lines >> 1) & 0x5555555555555555ULL);
    lines = (lines & 0x3333333333333333ULL) + ((lines >> 2) & 0x3333333333333333ULL);
    lines = (lines + (lines >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((lines * 0x0101010101010101ULL) >> 56);
}

// Lines among `played` that start with three wilds.
inline LineSet leadingWilds(const ReelLines* const reels[kReels], LineSet played) {
    return reels[0]->wild & reels[1]->wild & reels[2]->wild & played;
}

// Calls visit(symbol, run, lines) with the lines among `candidates` that show at least `run`
// (3, 4, then 5) of `symbol` from the left, wilds substituting; candidates must not start with
// three wilds. A line's last call carries its paying run.
template <class Visit>
inline void forEachRun(const ReelLines* const reels[kReels], LineSet candidates, Visit&& visit) {
    for (int s = 1; s < kWild; ++s) {
        LineSet lines = reels[0]->paying[s] & reels[1]->paying[s] & reels[2]->paying[s] & candidates;
        for (int run = kMinRun; lines != 0; ++run) {
            visit(s, run, lines);
            if (run == kReels) break;
            lines &= reels[run]->paying[s];
        }
    }
}

}  // namespace slotsrv
