// What one soak run does: how many players share how many spins, the faults the server injects,
// how often it restarts, and the bounds that turn a stuck run into a failure.
#pragma once

#include <string>
#include <vector>

namespace soak {

struct SoakPlan {
    std::string name;                 // folder of the run under the temporary directory
    int players = 2;                  // each its own host, device and stored values
    int spins = 100;                  // spins the server must have recorded, over all players
    int facebookPlayers = 1;          // of the players, those who sign in through the simulated Facebook
    int roundsPerSession = 40;        // rounds before a player ends its host and signs in again
    double restartEverySeconds = 20;  // the server is stopped and started again on its port
    double downSeconds = 1.5;         // how long it stays away (connections refused meanwhile)
    double boundSeconds = 600;        // the whole fault phase, past which the run fails
    unsigned seed = 17;
    bool everyMachine = false;  // the end checks want spins on all eight machines               // the
                                // faults' and the players' choices
    // The fault shares of every path the game uses.
    double fault500 = 0.012;
    double faultLate = 0.03;
    int faultLateMs = 700;
    double faultTruncated = 0.01;
    double faultMalformed = 0.01;
    double faultMaintenance = 0.005;
    // Extra environment of every host (a sanitizer runtime preloaded into java).
    std::vector<std::string> hostEnvironment;
};

}  // namespace soak
