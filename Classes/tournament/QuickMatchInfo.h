// One row of a tournament list: a leader (with its prize) or a player around this player (with rank).
#pragma once

#include <string>

#include "tournament/ParticipantInfo.h"

struct QuickMatchInfo {
    bool valid = false;  // the row holds a player
    long long bonus = 0;
    long long win = 0;
    std::string uid;
    int rank = 0;
    ParticipantInfo participant;
};
