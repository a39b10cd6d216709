/*
 * Turns a sheet's lines into one bit set per window cell, then merges the cells of a reel's window
 * into one set per paying symbol.
 */
#include "math/LineSets.h"

namespace slotsrv {

LineGrid lineGrid(const MachineSheet& sheet) {
    LineGrid grid;
    // Lines past the 64th have no bit and are left out of the grid.
    const size_t count = sheet.lines.size() < size_t(kMaxLines) ? sheet.lines.size() : size_t(kMaxLines);
    for (size_t index = 0; index < count; ++index) {
        for (int reel = 0; reel < kReels; ++reel)
            grid.through[reel][sheet.lines[index][size_t(reel)]] |= LineSet(1) << index;
    }
    return grid;
}

LineSet firstLines(int count) {
    if (count <= 0) return 0;
    // Shifting a 64-bit value by 64 is undefined, so the full set is a case of its own.
    if (count >= kMaxLines) return ~LineSet(0);
    return (LineSet(1) << count) - 1;
}

ReelLines reelLines(const LineGrid& grid, int reel, const int* column, int rows) {
    ReelLines out;
    for (int row = 0; row < rows; ++row) {
        const int symbol = column[row];
        const LineSet here = grid.through[reel][row];
        if (symbol == kWild) {
            out.wild |= here;
            // A wild's lines join each paying set; scatter and jackpot cells join none.
            for (int s = 1; s < kWild; ++s) out.paying[s] |= here;
        } else if (symbol >= 1 && symbol < kWild) {
            out.paying[symbol] |= here;
        }
    }
    return out;
}

}  // namespace slotsrv
