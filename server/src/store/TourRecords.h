// Tournament rounds (bets fed into the prizes, settled flag), players' scores and paid prizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/Database.h"

namespace slotsrv {

struct TourScore {
    int64_t playerId = 0;
    int64_t win = 0;
    std::string name;
    int64_t level = 0;
    int64_t credits = 0;
    int64_t bets = 0;  // the player's bets in the round
};

struct TourRound {
    int64_t round = 0;
    int64_t bets = 0;  // bets counted on the round itself (by servers before the per-player count)
    bool settled = false;
};

// Counts a spin in a round: the player's bet and win.
Status addRoundPlay(Sql& sql, const std::string& kind, int64_t round, int64_t playerId, int64_t bet,
                    int64_t win);
Result<std::optional<TourRound>> findRound(Sql& sql, const std::string& kind, int64_t round);
// Highest score first.
Result<std::vector<TourScore>> roundScores(Sql& sql, const std::string& kind, int64_t round);
// Unsettled rounds numbered up to `lastRound`, oldest first.
Result<std::vector<TourRound>> unsettledRounds(Sql& sql, const std::string& kind, int64_t lastRound);
Status markRoundSettled(Sql& sql, const std::string& kind, int64_t round);
Status insertPrize(Sql& sql, const std::string& kind, int64_t round, int rank, const std::string& uid,
                   int64_t bonus);

}  // namespace slotsrv
