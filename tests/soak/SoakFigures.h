// The counts a soak run reports: what the players did (from the hosts' logs), what the server
// recorded (its ledger and access log), and what went wrong.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace soak {

// One player's side, counted by its driver from the host's log.
struct PlayerFigures {
    int sessions = 0;      // hosts started
    int logins = 0;        // lobbies reached
    int emptyLobbies = 0;  // lobbies without machines (a maintenance answer at sign-in)
    int spinsSent = 0;     // spin requests the client sent
    int spinsSettled = 0;  // spins whose reels stopped
    int autoSpinRounds = 0;
    int pages = 0;
    int bonusCollections = 0;  // timed-bonus requests sent
    int dailyBonuses = 0;
    int purchasesStarted = 0;
    int purchasesVerified = 0;
    int purchasesCancelled = 0;
    int connectionErrors = 0;  // connection-error dialogs in a machine
    int dialogsCleared = 0;    // unexpected dialogs closed (rating, tournament result, maintenance...)
    int tournamentPolls = 0;
    int lostSync = 0;                           // a round whose event did not come and no dialog explained it
    std::map<std::string, int> spinsByMachine;  // spin requests by the machine on show

    PlayerFigures& operator+=(const PlayerFigures& other);
};

// The server's side, from its database and access log.
struct ServerFigures {
    int64_t spins = 0;
    std::map<std::string, int64_t> spinsByEndpoint;
    int64_t orders = 0;
    int64_t bonusesCollected = 0;           // answered timed-bonus collections
    int64_t tournamentPolls = 0;            // answered standings requests
    int64_t tournamentPrizes = 0;           // places paid at the end of a round
    int64_t tournamentRounds = 0;           // rounds with a score
    std::map<std::string, int64_t> faults;  // injected faults by kind
    int restarts = 0;
};

struct SoakFigures {
    PlayerFigures players;
    ServerFigures server;
    double wallSeconds = 0;
};

std::ostream& operator<<(std::ostream& out, const SoakFigures& figures);

}  // namespace soak
