// One winning line of a spin, as the server reports it.
#pragma once

#include <vector>

struct Combination {
    std::vector<int> winLine;     // per reel, the row (0 = top) of the line's cell; empty when malformed
    std::vector<int> lineChoose;  // per reel, 1 when that cell is part of the win; empty when malformed
    int win = 0;                  // coins won by the line
    int element = 0;              // the winning symbol id
    int lineIndex = 0;            // the line's number, shown to the player
};
