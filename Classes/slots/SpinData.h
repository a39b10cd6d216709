// One spin's outcome. Matrices hold one list per reel (left to right) of its rows (top to bottom);
// a matrix the server sent in any other shape than an array of integer arrays is empty.
#pragma once

#include <vector>

#include "slots/Combination.h"

struct SpinData {
    using Matrix = std::vector<std::vector<int>>;

    int win = 0;
    int totalWin = 0;
    Matrix matrix;                          // the symbols to show
    std::vector<Combination> combinations;  // the winning lines, in server order
    Matrix choose;                          // > 0: the cell takes part in a scatter-type win
    Matrix wildMatrix;                      // kept, not read by any machine
    Matrix jackpotMatrix;                   // > 0: the cell shows the jackpot symbol
    bool winJackpot = false;
    long long jackpotWin = 0;  // only read when winJackpot
};
