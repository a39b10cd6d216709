// Plays a sheet many times and reports its figures: RTP with a 95 % confidence interval, hit
// frequency, standard deviation and volatility index of the return per spin (win over total bet,
// all lines played). Work is cut into fixed chunks, each with its own seed, so a (seed, spins)
// pair gives the same report whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "math/ExactSheet.h"
#include "math/MachineSheet.h"

namespace slotsrv {

struct SimulationRequest {
    const MachineSheet* sheet = nullptr;  // borrowed; outlives the call
    int64_t spins = 0;
    uint64_t seed = 1;
    int threads = 1;
    double jackpotRate = 0;  // share of every bet fed into the progressive pool
    // Called now and then with spins done so far (from a worker thread, one call at a time).
    std::function<void(int64_t done, int64_t total)> progress;
};

struct SimulationReport {
    std::string machine;
    int rows = 0;
    int lines = 0;
    int64_t spins = 0;
    uint64_t seed = 0;
    double lineRtp = 0;
    double scatterRtp = 0;
    double baseRtp = 0;
    double jackpotRate = 0;
    double rtp = 0;                  // base + jackpot rate
    double rtpLow = 0, rtpHigh = 0;  // 95 % confidence interval of rtp
    double hitFrequency = 0;
    double standardDeviation = 0;
    double volatilityIndex = 0;  // 1.645 standard deviations (90 % confidence)
    int64_t jackpotHits = 0;
    double maxWin = 0;  // largest return of one spin, in total bets
    ExactFigures exact;
};

SimulationReport simulate(const SimulationRequest& request);

// The machine's sheet as printed by `slots-server simulate`.
std::string formatReport(const SimulationReport& report);

}  // namespace slotsrv
