// One player of a soak: its own device and stored values, hosts started one after another, each
// signing in and playing rounds (manual spins, auto-spin, paging, the timed bonus, the store) while
// the server fails in every way; the driver answers what the game shows, error dialogs included.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "HostConversation.h"
#include "HostProcess.h"
#include "SoakFigures.h"

namespace soak {

struct PlayerSetup {
    int index = 0;
    std::string dir;  // the player's folder: device/, data/, its hosts' outputs
    std::string lobbyUrl;
    std::string facebookToken;  // empty: a guest
    unsigned seed = 1;
    int roundsPerSession = 40;
    std::vector<std::string> environment;  // of every host
};

// A point of the game's 960 x 640 layout, origin top left.
struct Point {
    int x;
    int y;
};

// How a host run ended.
struct HostEnd {
    int exitCode = -1;  // -1: killed (it did not end by itself)
    std::string output;
};

class PlayerDriver {
  public:
    explicit PlayerDriver(PlayerSetup setup);

    // Sessions until `enough()` or `deadline`.
    void play(const std::function<bool()>& enough, std::chrono::steady_clock::time_point deadline);
    // A session of `spins` manual spins and one purchase, against a server without faults.
    void warmUp(int spins);
    // Signs in once and leaves (lastShownCredits: the balance that login showed).
    void signInOnly();

    // Where the game keeps its stored values.
    std::string userDefaultsFile() const { return setup_.dir + "/data/slots/UserDefault.xml"; }
    const std::string& facebookToken() const { return setup_.facebookToken; }
    int64_t playerId() const { return playerId_; }
    // The balance in the answer of the last sign-in, as the game logged it; -1 before one.
    int64_t lastShownCredits() const { return shownCredits_; }
    const PlayerFigures& figures() const { return figures_; }
    const std::vector<HostEnd>& ends() const { return ends_; }

  private:
    enum class Dialogs { None, Closed, BackToLoading, Stuck };
    // How a spin under way ended: its reels stopped; an error or a dialog the driver got past (the
    // game may be signed in again); or the game is out of step.
    enum class Settled { Stopped, Recovered, Lost };

    // A host with a streamed script; false when it did not start.
    bool begin(const std::string& store);
    void end();
    bool signIn();
    void dailyBonus();
    Dialogs clearDialogs();
    bool dialogOpen();
    // Each false when the session should end (the host is gone or the game is out of step).
    bool round();
    bool spin();
    bool autoSpin();
    bool stopAutoSpin();
    bool page();
    bool collect();
    bool buy();
    bool press(Point button, const std::string& answer);
    Settled settle();
    bool awaitLobby(size_t from);
    bool afterError();
    bool afterSilence(const std::string& why);
    bool afterStore();
    bool lost();
    // A line in the player's driver.log: what the driver saw and did about it, with the time.
    void note(const std::string& what);

    PlayerSetup setup_;
    std::mt19937 random_;
    PlayerFigures figures_;
    std::vector<HostEnd> ends_;
    std::atomic<int64_t> playerId_{-1};
    int64_t shownCredits_ = -1;
    int signIns_ = 0;  // lobbies reached: a new one means the machine was left
    std::unique_ptr<e2e::HostProcess> host_;
    std::unique_ptr<HostConversation> talk_;
    std::chrono::steady_clock::time_point born_ = std::chrono::steady_clock::now();
};

}  // namespace soak
