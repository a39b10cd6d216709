// The latest accepted tournament state of each kind, kept for the whole process and read by the
// lobby's tournament panel, the ranking lists and the result dialog (main thread only).
#pragma once

#include <vector>

#include "tournament/MatchType.h"
#include "tournament/QuickMatchInfo.h"

class QuickMatchCenter {
  public:
    static constexpr int kInitialTopRows = 3;
    static constexpr int kInitialRankRows = 5;

    // The store of that kind, created empty on first use; null for any other value.
    static QuickMatchCenter* getInstance(int type);

    // A copy of the first valid row whose uid is the player's own id; an empty row when none.
    QuickMatchInfo findUserRank() const;
    QuickMatchInfo findUserTop() const;

    std::vector<QuickMatchInfo> topList = std::vector<QuickMatchInfo>(kInitialTopRows);
    std::vector<QuickMatchInfo> rankList = std::vector<QuickMatchInfo>(kInitialRankRows);
    long long jackpot = 0;
    long long endTime = 0;        // server clock, seconds
    long long serverTime = 0;     // the server's "now" at the answer
    long long frozenEndTime = 0;  // server clock, seconds
    long long receivedAt = 0;     // device clock, seconds
    int totalPlayers = 0;
    int status = MatchStatusNone;
    long long tourId = -1;

  private:
    // Owned by nobody: they live for the process, as every process-wide store of the game.
    static QuickMatchCenter* zut_instance;
    static QuickMatchCenter* brek_instance;
};
