// What a screen of symbols pays on a sheet: line wins (left to right, wilds substituting),
// the scatter win and whether the jackpot is hit. Pure functions, shared by the server's spins,
// the simulation and the exact figures, so the three can never disagree.
#pragma once

#include <cstdint>
#include <vector>

#include "math/MachineSheet.h"

namespace slotsrv {

struct Matrix {
    int rows = 0;
    int cell[kReels][kMaxRows] = {};  // [reel][row], row 0 at the top
};

struct LineWin {
    int lineIndex = 0;     // 1-based, as shown to the player
    int symbol = 0;        // the paying symbol (kWild for a line of wilds)
    int count = 0;         // cells from the left that take part
    int64_t multiple = 0;  // times the line bet
};

struct Evaluation {
    std::vector<LineWin> lines;
    int scatterCount = 0;
    int64_t scatterMultiple = 0;  // times the total bet
    bool jackpot = false;         // the jackpot symbol on every reel

    int64_t lineMultipleSum() const;
};

// The screen for the given stop of every reel: row r of reel i shows strip[(stop + r) % length].
Matrix matrixAt(const MachineSheet& sheet, const int stops[kReels]);

// Pay of one line's five symbols, in line-bet multiples; sets the paying symbol and count.
int64_t linePay(const MachineSheet& sheet, const int symbols[kReels], int& symbol, int& count);

// Evaluates the first `lineCount` lines on line sets (see LineSets.h); `out` is overwritten (its
// storage reused).
void evaluate(const MachineSheet& sheet, const Matrix& matrix, int lineCount, Evaluation& out);

}  // namespace slotsrv
