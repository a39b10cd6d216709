// Timed tournaments in rounds: a round is matching for its match length, then frozen for its
// frozen length, then the next round starts. Rounds are counted from an epoch kept in the
// database, so a restart continues the same round. A player's score is the sum of the wins of
// their spins while a round is matching; the prize pool is a seed plus a share of the round's
// bets; when a round ends the top three are paid half, three tenths and a fifth of the pool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "store/Database.h"
#include "util/Clock.h"

namespace slotsrv {

enum class TourKind { Fast = 0, Regular = 1 };
constexpr int kTourKinds = 2;

struct TourPhase {
    int64_t round = 0;
    bool matching = false;
    int64_t start = 0;
    int64_t end = 0;        // end of matching
    int64_t frozenEnd = 0;  // start of the next round
};

struct TourEntry {
    std::string uid;
    int64_t rank = 0;
    int64_t win = 0;
    int64_t bonus = 0;  // prize of the place (top three)
    bool bot = false;
    int64_t playerId = 0;  // real players
    std::string name;
    int64_t level = 0;
    int64_t credits = 0;
};

struct Standings {
    TourPhase phase;
    int64_t now = 0;
    int64_t pool = 0;
    int64_t totalPlayers = 0;
    std::vector<TourEntry> top;    // places 1-3
    std::vector<TourEntry> range;  // five places around the asking player
};

class Tournaments {
  public:
    Tournaments(Database& db, const Clock& clock, const Settings& settings);

    // Reads (or fixes, on a fresh database) the epoch of the rounds.
    Status start();
    TourPhase phaseAt(TourKind kind, int64_t now) const;
    // Inside the spin's transaction: counts the bet and the win in every matching round.
    Status recordSpin(Sql& sql, int64_t playerId, int64_t bet, int64_t win, int64_t now);
    // Settles what has ended, then the standings of the current (or just frozen) round.
    Result<Standings> standings(TourKind kind, const std::string& uid);
    // Pays the prizes of every ended round not yet paid.
    Status settleDue();

  private:
    struct Schedule {
        const char* name;
        int64_t match;
        int64_t frozen;
    };
    Result<std::vector<TourEntry>> ranking(Sql& sql, TourKind kind, const TourPhase& phase, int64_t at,
                                           int64_t& pool) const;
    Status settle(Sql& sql, TourKind kind, int64_t round);

    Database& db_;
    const Clock& clock_;
    Schedule schedules_[kTourKinds];
    int bots_;
    int64_t prizeSeed_;
    double prizeRate_;
    int64_t epoch_ = 0;
    bool roundsNow_ = false;  // development: the rounds start again at start()
};

}  // namespace slotsrv
