// The exact long-run figures of a sheet, computed from the strips rather than sampled: every cell
// shows each symbol with its strip frequency and reels stop independently, so a line's expected
// pay is a sum over the 11^5 symbol combinations, and scatter and jackpot odds follow from the
// per-reel windows.
#pragma once

#include "math/MachineSheet.h"

namespace slotsrv {

struct ExactFigures {
    double lineRtp = 0;        // line wins over total bet
    double scatterRtp = 0;     // scatter wins over total bet
    double baseRtp = 0;        // both
    double jackpotChance = 0;  // per spin
};

ExactFigures exactFigures(const MachineSheet& sheet);

}  // namespace slotsrv
