/*
 * Turns a request into a batch of simulated spins and the statistics drawn from them. simulate()
 * calls playAll(), which cuts the spins into chunks, lets worker threads play them through one
 * shared ColumnTable and merges the chunk tallies into one. It then derives rates, spread and
 * interval from that total and adds the figures worked out from the sheet alone. Inside a chunk
 * wins are whole line bets; from Tally on they are in total bets. formatReport() only prints a
 * finished report.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "math/ReelStops.h"
#include "sim/ColumnTable.h"
#include "util/Random.h"

namespace slotsrv {

namespace {

// Part of what a seed means: the chunk number goes into the chunk's own seed, so changing this
// size changes the figures a given seed yields. It also bounds the sum of squares: 65536 spins fit
// in 63 bits while the mean squared win stays below 2^47.
constexpr int64_t kChunk = 1 << 16;

// Figures of a stretch of spins; merged with Chan's formula.
struct Tally {
    // Spins covered; zero marks an empty tally, which merge() skips.
    int64_t n = 0;
    // Mean win per spin, and the sum of squared distances from it (not yet divided by the spin
    // count).
    double mean = 0, m2 = 0;
    double lineSum = 0, scatterSum = 0;
    int64_t hits = 0, jackpots = 0;
    double max = 0;

    // A chunk's integer sums of wins in line bets (every line played) over `lines` lines.
    static Tally fromSums(int64_t spins, int64_t lines, int64_t lineWins, int64_t scatterWins, int64_t sum,
                          int64_t squares, int64_t hitCount, int64_t jackpotCount, int64_t largest) {
        Tally t;
        if (spins == 0) return t;
        // One total bet is a line bet on each line, so a win of 50 line bets on 20 lines counts as
        // 2.5.
        const double perBet = 1.0 / double(lines);
        t.n = spins;
        t.mean = double(sum) * perBet / double(spins);
        // Sum of squares less the squared sum over n, scaled twice because it is a square. On 20
        // lines, spins winning 0 and 40 give (1600 - 40 * 40 / 2) / 400 = 2, which matches returns
        // of 0 and 2 around a mean of 1.
        t.m2 = (double(squares) - double(sum) * double(sum) / double(spins)) * perBet * perBet;
        t.lineSum = double(lineWins) * perBet;
        t.scatterSum = double(scatterWins) * perBet;
        t.hits = hitCount;
        t.jackpots = jackpotCount;
        t.max = double(largest) * perBet;
        return t;
    }

    void merge(const Tally& o) {
        // Also keeps the division below from meeting a total of zero when both sides are empty.
        if (o.n == 0) return;
        const int64_t total = n + o.n;
        const double delta = o.mean - mean;
        mean += delta * double(o.n) / double(total);
        // Needs n as it was before this merge and the delta to the old mean, so n is updated
        // afterwards. Merging into a fresh tally has n = 0, which drops the last term and simply
        // takes over the other's figures.
        m2 += o.m2 + delta * delta * double(n) * double(o.n) / double(total);
        n = total;
        lineSum += o.lineSum;
        scatterSum += o.scatterSum;
        hits += o.hits;
        jackpots += o.jackpots;
        max = std::max(max, o.max);
    }
};

// Sums in whole line bets, so the loop does no division; squares stay within 64 bits for a chunk.
Tally playChunk(const ColumnTable& table, const MachineSheet& sheet, uint64_t seed, int64_t chunk,
                int64_t spins) {
    Random random(mixWords(seed, uint64_t(chunk)));
    const int64_t lines = int64_t(sheet.lines.size());
    int64_t lineWins = 0, scatterWins = 0, sum = 0, squares = 0, hits = 0, jackpots = 0, largest = 0;
    for (int64_t i = 0; i < spins; ++i) {
        const SpinPay pay = table.play(random);
        // Scatter pays are per total bet, hence the factor of lines to reach line bets. Counts
        // above 5 pay as 5.
        const int64_t scatter = sheet.scatterPays[size_t(std::min(pay.scatterCount, 5))] * lines;
        const int64_t win = pay.lineMultiple + scatter;
        lineWins += pay.lineMultiple;
        scatterWins += scatter;
        sum += win;
        squares += win * win;
        hits += win > 0;
        // The jackpot is counted but adds nothing to the win; its return enters later as the
        // request's jackpot rate.
        jackpots += pay.jackpot;
        largest = std::max(largest, win);
    }
    return Tally::fromSums(spins, lines, lineWins, scatterWins, sum, squares, hits, jackpots, largest);
}

// Chunks of spins on the request's threads, each chunk seeded by its number, so the figures do not
// depend on how many threads share the work.
Tally playAll(const SimulationRequest& request) {
    const MachineSheet& sheet = *request.sheet;
    const ColumnTable table(sheet);
    // Rounds up so a last, shorter chunk takes the remainder: 100000 spins make 2 chunks, of 65536
    // and 34464.
    const int64_t chunks = (request.spins + kChunk - 1) / kChunk;
    std::vector<Tally> tallies(size_t(std::max<int64_t>(chunks, 0)));
    std::atomic<int64_t> nextChunk{0};
    std::atomic<int64_t> done{0};
    std::mutex progressMutex;
    auto worker = [&] {
        // The atomic counter hands out each chunk number once, and a chunk has its own slot in
        // tallies, so results need no lock.
        for (int64_t c = nextChunk++; c < chunks; c = nextChunk++) {
            const int64_t spins = std::min(kChunk, request.spins - c * kChunk);
            tallies[size_t(c)] = playChunk(table, sheet, request.seed, c, spins);
            const int64_t finished = done += spins;
            if (request.progress) {
                std::lock_guard<std::mutex> lock(progressMutex);
                request.progress(finished, request.spins);
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is a worker too: 4 threads start 3 more, and a count of 0 or less leaves
    // the work to the caller.
    for (int t = 1; t < std::max(1, request.threads); ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads) thread.join();

    Tally total;
    // Merged in chunk order after the joins, not as chunks finish: floating-point sums depend on
    // their order, and this keeps the rounding equal for any thread count.
    for (const Tally& t : tallies) total.merge(t);
    return total;
}

}  // namespace

SimulationReport simulate(const SimulationRequest& request) {
    const MachineSheet& sheet = *request.sheet;
    const Tally total = playAll(request);
    SimulationReport r;
    r.machine = sheet.name;
    r.rows = sheet.rows;
    r.lines = int(sheet.lines.size());
    r.spins = total.n;
    r.seed = request.seed;
    // At least 1, so a request without spins reports zeros instead of dividing by zero.
    const double n = double(std::max<int64_t>(total.n, 1));
    r.lineRtp = total.lineSum / n;
    r.scatterRtp = total.scatterSum / n;
    r.baseRtp = total.mean;
    r.jackpotRate = request.jackpotRate;
    // The jackpot share is added as a constant, so it shifts the interval below without widening
    // it.
    r.rtp = r.baseRtp + r.jackpotRate;
    r.standardDeviation = total.n > 1 ? std::sqrt(total.m2 / double(total.n - 1)) : 0.0;
    // A normal approximation: with a deviation of 8 over 1000000 spins it is 1.96 * 8 / 1000 =
    // 0.01568, or about 1.57 percentage points either way.
    const double halfWidth = 1.96 * r.standardDeviation / std::sqrt(n);
    r.rtpLow = r.rtp - halfWidth;
    r.rtpHigh = r.rtp + halfWidth;
    r.hitFrequency = double(total.hits) / n;
    r.volatilityIndex = 1.645 * r.standardDeviation;
    r.jackpotHits = total.jackpots;
    r.maxWin = total.max;
    r.exact = exactFigures(sheet);
    return r;
}

std::string formatReport(const SimulationReport& r) {
    char buffer[2048];
    // Adds the same jackpot share as the simulated RTP, so the two printed figures can be compared
    // directly.
    const double exactRtp = r.exact.baseRtp + r.jackpotRate;
    const double jackpotEvery = r.jackpotHits ? double(r.spins) / double(r.jackpotHits) : 0.0;
    // Shares are stored as fractions and multiplied by 100 here. A very long machine name would
    // cut the text short at the buffer's end, not overrun it.
    std::snprintf(buffer, sizeof buffer,
                  "machine            %s (5 reels x %d rows, %d lines)\n"
                  "spins              %lld (seed %llu)\n"
                  "RTP                %.3f %%\n"
                  "RTP 95%% interval   %.3f %% .. %.3f %%\n"
                  "  line wins        %.3f %%\n"
                  "  scatter wins     %.3f %%\n"
                  "  jackpot feed     %.3f %% (returned through the progressive pool)\n"
                  "exact RTP          %.3f %% (line %.3f %%, scatter %.3f %%)\n"
                  "hit frequency      %.3f %% (1 in %.2f)\n"
                  "standard deviation %.3f (per spin, in total bets)\n"
                  "volatility index   %.3f (90 %% confidence: 1.645 x standard deviation)\n"
                  "jackpot hits       %lld (1 in %.0f; exact 1 in %.0f)\n"
                  "largest win        %.1f x total bet\n",
                  r.machine.c_str(), r.rows, r.lines, static_cast<long long>(r.spins),
                  static_cast<unsigned long long>(r.seed), 100 * r.rtp, 100 * r.rtpLow, 100 * r.rtpHigh,
                  100 * r.lineRtp, 100 * r.scatterRtp, 100 * r.jackpotRate, 100 * exactRtp,
                  100 * r.exact.lineRtp, 100 * r.exact.scatterRtp, 100 * r.hitFrequency,
                  r.hitFrequency > 0 ? 1 / r.hitFrequency : 0.0, r.standardDeviation, r.volatilityIndex,
                  static_cast<long long>(r.jackpotHits), jackpotEvery,
                  r.exact.jackpotChance > 0 ? 1 / r.exact.jackpotChance : 0.0, r.maxWin);
    return buffer;
}

}  // namespace slotsrv
