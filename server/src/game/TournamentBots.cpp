/*
 * Computes the bots' profiles and tournament scores from seeds alone. botPlay() replays a bot's
 * round from its first tick on each call, seeding a new generator for each tick, so a later call
 * repeats the earlier ticks and adds to them.
 */
#include "game/TournamentBots.h"

#include "util/Random.h"

namespace slotsrv {

namespace {

const char* const kNames[] = {"Mila", "Ravi", "Joss", "Tamsin", "Oskar",   "Priya",  "Dario", "Wren",
                              "Ines", "Hugo", "Noor", "Felix",  "Saoirse", "Teodor", "Ama",   "Lucan"};
constexpr int kNameCount = int(sizeof(kNames) / sizeof(kNames[0]));
const int64_t kTotalBets[] = {1500, 3000, 7500, 15000, 30000};
constexpr int kSpinsPerTick = 3;

// A hand-written hash keeps the seeds the same across builds, which std::hash does not promise.
// The unsigned overflow wraps by design.
uint64_t kindWord(const std::string& kind) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : kind) h = (h ^ c) * 1099511628211ULL;
    return h;
}

}  // namespace

BotProfile botProfile(int index) {
    BotProfile p;
    p.uid = "bot-" + std::to_string(index + 1);
    // Names repeat after sixteen bots: indexes 0 and 16 are both Mila, told apart by the uids
    // bot-1 and bot-17.
    p.name = std::string(kNames[index % kNameCount]) + " (bot)";
    Random random(mixWords(0xb07ULL, uint64_t(index)));
    p.level = 5 + int64_t(random.below(120));
    p.credits = 50000 + int64_t(random.below(5000000));
    return p;
}

BotPlay botPlay(const std::string& kind, int64_t round, int index, int64_t elapsed) {
    BotPlay play;
    const int64_t totalBet = kTotalBets[index % 5];
    // Only whole ticks count: 25 seconds give two.
    for (int64_t tick = 0; tick < elapsed / kBotTickSeconds; ++tick) {
        Random random(mixWords(kindWord(kind), uint64_t(round), uint64_t(index), uint64_t(tick)));
        if (random.unit() < 0.4) continue;  // resting
        for (int spin = 0; spin < kSpinsPerTick; ++spin) {
            play.bets += totalBet;
            const double u = random.unit();
            const double v = random.unit();
            // u picks the payout band and v the place within it. With a bet of 1500, u = 0.7 and v
            // = 0.5 return 0.5 + 0.75 = 1.25 times the bet, 1875.
            const double ret = u < 0.55   ? 0.0
                               : u < 0.85 ? 0.5 + 1.5 * v
                               : u < 0.97 ? 2.0 + 8.0 * v
                                          : 10.0 + 40.0 * v;
            play.win += int64_t(ret * double(totalBet));
        }
    }
    return play;
}

}  // namespace slotsrv
