/*
 * Turns a configured list of outcome words into reel stops that show those outcomes.
 * parseForcedOutcomes builds the list, take hands out one entry per matching spin, and stopsFor
 * searches for stops by drawing at random, evaluating the screen and keeping the first that fits.
 * One mutex guards both the queue and the random generator.
 */
#include "game/ForcedSpins.h"

#include <sstream>

#include "math/SpinEvaluator.h"
#include "store/PlayerRecords.h"

namespace slotsrv {

namespace {

constexpr int kSearchDraws = 400000;
constexpr int64_t kBigWinTotalBets = 10;

struct OutcomeWord {
    const char* word;
    ForcedOutcome outcome;
};

constexpr OutcomeWord kWords[] = {
    {"lose", ForcedOutcome::Lose}, {"win", ForcedOutcome::Win},         {"big", ForcedOutcome::Big},
    {"five", ForcedOutcome::Five}, {"jackpot", ForcedOutcome::Jackpot}, {"levelup", ForcedOutcome::LevelUp},
};

// Text made only of blanks comes back empty, which the parser skips.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool hasFive(const Evaluation& e) {
    for (const LineWin& win : e.lines) {
        if (win.count == kReels) return true;
    }
    return false;
}

// Whether a screen shows the outcome; wins in line bets, so the bet per line does not matter.
bool shows(const Evaluation& e, int lines, ForcedOutcome outcome) {
    // Line wins are already in line bets, while the scatter pays on the total bet and is scaled by
    // the lines. On 20 lines, a line sum of 50 and a scatter multiple of 5 make 150, below the
    // big-win limit of 200.
    const int64_t win = e.lineMultipleSum() + e.scatterMultiple * lines;
    const int64_t big = kBigWinTotalBets * lines;
    switch (outcome) {
        case ForcedOutcome::Lose:
            return win == 0 && !e.jackpot;
        case ForcedOutcome::Win:
            // Needs a line win: a screen that pays by scatter alone is not accepted.
            return !e.lines.empty() && win < big && !e.jackpot;
        case ForcedOutcome::Big:
            return win >= big && !hasFive(e) && !e.jackpot;
        case ForcedOutcome::Five:
            return hasFive(e) && win < big && !e.jackpot;
        case ForcedOutcome::AnyFive:
            return hasFive(e) && !e.jackpot;
        case ForcedOutcome::Jackpot:
            return e.jackpot;
        case ForcedOutcome::LevelUp:
            return win == 0 && !e.jackpot;
    }
    return false;
}

// A stop that shows a jackpot symbol somewhere in the reel's window.
int jackpotStop(const MachineSheet& sheet, int reel, Random& random) {
    const std::vector<int>& strip = sheet.strips[size_t(reel)];
    std::vector<int> places;
    for (size_t i = 0; i < strip.size(); ++i) {
        if (strip[i] == kJackpotSymbol) places.push_back(int(i));
    }
    // A reel without the symbol gets an ordinary random stop, which also avoids drawing from an
    // empty list.
    if (places.empty()) return int(random.below(uint32_t(strip.size())));
    const int place = places[random.below(uint32_t(places.size()))];
    const int row = int(random.below(uint32_t(sheet.rows)));
    // Steps back from the symbol by the chosen row, wrapping at the strip's start. With 30 stops,
    // place 1 and row 2 give 29. The length is added first because % keeps the sign of a negative
    // operand.
    return (place - row + int(strip.size())) % int(strip.size());
}

}  // namespace

// Words are case-sensitive and keep their order. Empty items are skipped, so "win,,big," gives two
// outcomes, but one unknown word rejects the whole list.
Result<std::vector<ForcedOutcome>> parseForcedOutcomes(const std::string& text) {
    std::vector<ForcedOutcome> out;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const std::string word = trimmed(item);
        if (word.empty()) continue;
        bool known = false;
        for (const OutcomeWord& w : kWords) {
            if (word == w.word) {
                out.push_back(w.outcome);
                known = true;
            }
        }
        if (!known) {
            return makeError(ErrorCode::BadRequest, "unknown spin outcome \"" + word +
                                                        "\" (lose, win, big, five, jackpot, levelup)");
        }
    }
    return out;
}

bool findForcedStops(const MachineSheet& sheet, int lines, ForcedOutcome outcome, Random& random,
                     int stops[kReels]) {
    Evaluation evaluation;
    for (int draw = 0; draw < kSearchDraws; ++draw) {
        // On few lines every five of a kind is a big win: take one after half the search.
        const ForcedOutcome wanted =
            outcome == ForcedOutcome::Five && draw >= kSearchDraws / 2 ? ForcedOutcome::AnyFive : outcome;
        for (int reel = 0; reel < kReels; ++reel) {
            // jackpotStop only brings the symbol into each reel's window; shows still decides
            // whether the screen counts.
            stops[reel] = outcome == ForcedOutcome::Jackpot
                              ? jackpotStop(sheet, reel, random)
                              : int(random.below(uint32_t(sheet.strips[size_t(reel)].size())));
        }
        evaluate(sheet, matrixAt(sheet, stops), lines, evaluation);
        if (shows(evaluation, lines, wanted)) return true;
    }
    // The stops now hold the last rejected draw, so the caller must not use them.
    return false;
}

// A nonzero seed makes the searches repeatable; 0 takes the seed from entropy.
ForcedSpins::ForcedSpins(std::vector<ForcedOutcome> outcomes, std::string player, uint64_t seed)
    : outcomes_(outcomes.begin(), outcomes.end()),
      player_(std::move(player)),
      random_(seed ? Random(seed) : Random::fromEntropy()) {}

std::optional<ForcedOutcome> ForcedSpins::take(Database& db, int64_t playerId) {
    {
        // This first look avoids a database read once the list is used up. The lock is released
        // before the read, so other spins do not wait on the database, and the queue has to be
        // checked again afterwards.
        std::lock_guard<std::mutex> lock(mutex_);
        if (outcomes_.empty()) return std::nullopt;
    }
    if (!player_.empty()) {
        std::string identity;
        Status read = db.read([&](Sql& sql) -> Status {
            Result<std::optional<PlayerRecord>> found = findPlayer(sql, playerId);
            if (!found) return found.error();
            if (found.value()) identity = found.value()->identity;
            return Status::success();
        });
        // A failed read counts as another player, and an unknown player leaves identity empty,
        // which cannot equal player_ here. Either way the outcome stays queued.
        if (!read || identity != player_) return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (outcomes_.empty()) return std::nullopt;
    const ForcedOutcome next = outcomes_.front();
    outcomes_.pop_front();
    return next;
}

// The lock is held for the whole search because random_ is shared, so take and other searches wait
// until it ends.
bool ForcedSpins::stopsFor(ForcedOutcome outcome, const MachineSheet& sheet, int lines, int stops[kReels]) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findForcedStops(sheet, lines, outcome, random_, stops);
}

}  // namespace slotsrv
