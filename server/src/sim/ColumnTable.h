// Every reel's window at every stop, worked out once per simulation: its line sets, its symbols,
// its scatter count and whether it shows the jackpot symbol. A simulated spin then reads five
// columns and counts line wins on bit sets instead of building a screen and walking each line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "math/LineSets.h"
#include "math/MachineSheet.h"
#include "util/Random.h"

namespace slotsrv {

struct StopColumn {
    ReelLines lines;
    unsigned symbols = 0;  // bit s: the window can stand for symbol s (shows it or a wild)
    int cells[kMaxRows] = {};
    int scatters = 0;
    bool jackpot = false;
};

// What a spin with every line played pays.
struct SpinPay {
    int64_t lineMultiple = 0;  // sum over the lines, in line bets
    int scatterCount = 0;
    bool jackpot = false;
};

class ColumnTable {
  public:
    // The sheet is borrowed and outlives the table.
    explicit ColumnTable(const MachineSheet& sheet);

    SpinPay pay(const int stops[kReels]) const;
    // Draws the stops as drawStops does (the same numbers from `random`) and pays them.
    SpinPay play(Random& random) const;

  private:
    SpinPay payColumns(const StopColumn* const column[kReels]) const;

    const MachineSheet& sheet_;
    std::array<std::vector<StopColumn>, kReels> columns_;
    LineSet allLines_ = 0;
    // What one more of a kind adds to a line's pay: [symbol][run].
    int64_t runStep_[kWild][kReels + 1] = {};
};

}  // namespace slotsrv
