// Simulated tournament players, so that one real player still sees a living tournament. Their
// profiles say they are bots; their play is a fixed function of (kind, round, bot, time), so it
// is the same after a restart and needs no storage.
#pragma once

#include <cstdint>
#include <string>

namespace slotsrv {

struct BotProfile {
    std::string uid;   // "bot-<n>", never a real player id
    std::string name;  // ends in " (bot)"
    int64_t level = 0;
    int64_t credits = 0;
};

struct BotPlay {
    int64_t win = 0;  // score so far
    int64_t bets = 0;
};

constexpr int64_t kBotTickSeconds = 10;

BotProfile botProfile(int index);
// Score and bets of bot `index` after `elapsed` seconds of the round.
BotPlay botPlay(const std::string& kind, int64_t round, int index, int64_t elapsed);

}  // namespace slotsrv
