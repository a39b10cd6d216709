// The fixture of the tournament tests: a running scene with the panel's, the timer's and the dialog
// atlases loaded, a fresh fast-match store, the player "me", and an in-process server standing in for
// both servers. Rows and whole answers are built from short descriptions.
#pragma once

#include <string>
#include <vector>

#include "NetworkTest.h"
#include "tournament/QuickMatchInfo.h"

namespace engine {
class Scene;
}
class QuickMatchCenter;

namespace tourtest {

constexpr const char* kMe = "me";

// A rank row (rank > 0) or a top row (bonus given) of player `uid`.
QuickMatchInfo rankRow(const std::string& uid, int rank, long long win);
QuickMatchInfo topRow(const std::string& uid, long long win, long long bonus);

// One answer of the fast-match request.
struct Answer {
    std::string status = "MATCHING";  // "MATCHING", "FROZEN" or anything else
    long long tour = 7;
    long long secondsLeft = 60;  // of the phase the answer is in, from the server's now
    long long jackpot = 250000;
    int players = 12;
    std::vector<QuickMatchInfo> ranks;
    std::vector<QuickMatchInfo> tops;
};
std::string matchBody(const Answer& answer);

class TournamentTest : public nettest::NetworkTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    static QuickMatchCenter& store();
    // Writes `answer` into the store as if it had just been received.
    static void storeAnswer(const Answer& answer);
    // Effects played whose path starts with `stem` and an extension.
    size_t effectsPlayed(const std::string& stem) const;
    // Writes the running scene into <build>/screenshots/tournament/<name>.png.
    std::string shot(const std::string& name);

    engine::Scene* scene_ = nullptr;
    // Real time the tear-down lets cancelled and running transfers end in, so each request's own
    // reference is given back before the test ends.
    double drainSeconds_ = 0.3;
};

}  // namespace tourtest
