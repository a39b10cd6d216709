#include "PlayerDriver.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

#include "SessionCount.h"

// Sections: layout; sessions; signing in; dialogs; rounds.

namespace soak {

namespace {

// --- layout ----------------------------------------------------------------------------------------
// The hosts draw the game's 960 x 640 layout at half that size.
constexpr float kScale = 0.5f;
constexpr const char* kSurface = "480x320";
// Frames of 1/30 s of game time: half the drawing for the same play (drawing is what costs).
constexpr const char* kFps = "30";
constexpr Point kGuest{680, 490};
constexpr Point kFacebook{280, 490};
constexpr Point kFirstCup{225, 350};
constexpr Point kSummaryClose{480, 490};
constexpr Point kSpin{836, 594};
constexpr Point kAuto{716, 594};
constexpr Point kNextMachine{618, 594};
constexpr Point kPreviousMachine{524, 594};
constexpr Point kCollect{690, 33};
constexpr Point kStore{290, 33};
constexpr Point kStoreRows[] = {{805, 332}, {805, 398}};
constexpr Point kRestart{360, 490};
// Nothing to press there on any screen: on a dialog it is the dimmed background, which logs a touch.
constexpr Point kProbe{60, 620};
// The buttons that close each dialog the game may show unasked, in an order where none lands on
// another dialog's buy button: first-purchase offer; store; rating, exit and connection error
// (restart); maintenance, tournament result and daily-bonus summary.
constexpr Point kClosers[] = {{940, 50}, {480, 540}, {330, 478}, {480, 490}};
// Enough for a few dialogs in a row (the download scene's retry may fail again): each closer six times.
constexpr int kCloseAttempts = 24;
// A restart of the download screen that fails again waits half a second of real time, this often at most.
constexpr int kDownloadRetries = 40;
constexpr const char* kDownloadRetried = "connectErrorCallback";
constexpr int kPressTries = 30;  // a jackpot's celebration and a big win's count-up take a while
constexpr int kStopTries = 3;
// A dialog's buttons take touches once it has scaled in.
constexpr const char* kDialogShowing = "wait 0.8";
constexpr int kSignInAttempts = 8;
// Bounds in game seconds: a loaded machine draws more slowly, and what the game shows takes its time.
constexpr double kLobbyBoundSeconds = 40;
constexpr double kLobbyPollSeconds = 2;
constexpr double kPressSeconds = 1;
constexpr double kSettleBoundSeconds = 60;
constexpr double kSettlePollSeconds = 2;
constexpr double kNextAutoSpinSeconds = 40;

constexpr const char* kLobbyBuilt = "\npageCount: ";
constexpr const char* kSpinSent = "spin?bet=";
constexpr const char* kSpinSettled = "onSlotsMachineStoped";
constexpr const char* kConnectionError = "showConnectionErrorDialog";
constexpr const char* kDialogTouched = "onBackgroundClicked";

// The value of `"name":<integer>` in the last login answer of `text`, or -1.
int64_t answerNumber(const std::string& text, const std::string& name) {
    const size_t answer = text.rfind("content -> ");
    if (answer == std::string::npos) return -1;
    const std::string line = text.substr(answer, text.find('\n', answer) - answer);
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1;
    char* end = nullptr;
    const char* digits = line.c_str() + at + key.size();
    const long long value = std::strtoll(digits, &end, 10);
    return end == digits ? -1 : value;
}

}  // namespace

PlayerDriver::PlayerDriver(PlayerSetup setup) : setup_(std::move(setup)), random_(setup_.seed) {
    std::filesystem::create_directories(setup_.dir + "/device");
    std::ofstream(setup_.dir + "/marker") << "the host's scripts await this file to say where they are";
}

// --- sessions --------------------------------------------------------------------------------------

void PlayerDriver::play(const std::function<bool()>& enough, std::chrono::steady_clock::time_point deadline) {
    for (int session = 0; !enough() && std::chrono::steady_clock::now() < deadline; ++session) {
        // Every third host's store cancels its purchases.
        if (!begin(session % 3 == 2 ? "cancel" : "success")) return;
        if (signIn()) {
            for (int i = 0; i < setup_.roundsPerSession && !enough(); ++i) {
                if (std::chrono::steady_clock::now() > deadline || !round()) break;
            }
        }
        end();
    }
}

void PlayerDriver::warmUp(int spins) {
    if (!begin("success")) return;
    if (signIn()) {
        for (int i = 0; i < spins; ++i) spin();
        buy();
    }
    end();
}

void PlayerDriver::signInOnly() {
    shownCredits_ = -1;
    if (begin("success") && signIn()) talk_->sync(1);
    end();
}

bool PlayerDriver::begin(const std::string& store) {
    host_ = std::make_unique<e2e::HostProcess>();
    std::string arguments = "--uncapped --fps " + std::string(kFps) + " --size " + std::string(kSurface) +
                            " --script - --store " + store + " --data-dir '" + setup_.dir + "/device'";
    if (!setup_.facebookToken.empty()) arguments += " --facebook-token '" + setup_.facebookToken + "'";
    e2e::HostLaunch launch{setup_.lobbyUrl, setup_.dir + "/data", arguments, true, setup_.environment};
    if (!host_->start(launch)) return false;
    talk_ = std::make_unique<HostConversation>(*host_, kScale, setup_.dir + "/marker");
    ++figures_.sessions;
    talk_->mark();
    // The splash offers its buttons a moment after the library has started.
    talk_->await({"LOAD LUA FILE"}, 60);
    talk_->step("wait 1");
    return true;
}

void PlayerDriver::end() {
    if (!host_) return;
    talk_->sync();
    host_->closeInput();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (host_->running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    HostEnd ended;
    // A host that has not ended by itself is killed (by its destructor): exit code -1.
    if (!host_->running()) ended.exitCode = host_->wait();
    ended.output = host_->output();
    countSession(ended.output, figures_);
    std::ofstream(setup_.dir + "/host-" + std::to_string(ends_.size()) + ".log") << ended.output;
    ends_.push_back(std::move(ended));
    talk_.reset();
    host_.reset();
}

// --- signing in ------------------------------------------------------------------------------------

bool PlayerDriver::signIn() {
    size_t from = host_->outputSize();
    for (int attempt = 0; attempt < kSignInAttempts && talk_->alive(); ++attempt) {
        // A download scene's retry may have built the lobby while its dialog was being closed.
        talk_->markAt(from);
        if (talk_->await({kLobbyBuilt}, 0) < 0) {
            const Point login = setup_.facebookToken.empty() ? kGuest : kFacebook;
            talk_->tap(login.x, login.y);
        }
        if (awaitLobby(from)) {
            const std::string seen = host_->outputFrom(from);
            const size_t built = seen.rfind(kLobbyBuilt);
            if (seen.compare(built + std::string(kLobbyBuilt).size(), 1, "0") == 0) {
                note("an empty lobby");
                return false;
            }
            const std::string answer = seen.substr(0, built);
            if (const int64_t id = answerNumber(answer, "playerId"); id > 0) playerId_ = id;
            shownCredits_ = answerNumber(answer, "credits");
            if (answerNumber(answer, "can_day_bonus2") > 0) dailyBonus();
            // The first-purchase offer opens a moment after the lobby.
            talk_->step("wait 2");
            const Dialogs dialogs = clearDialogs();
            if (dialogs == Dialogs::Stuck) return false;
            if (dialogs != Dialogs::BackToLoading) {
                ++signIns_;
                return true;
            }
            from = host_->outputSize();
            continue;
        }
        // No lobby: the loading or the download scene shows its connection-error dialog.
        note("no lobby after signing in");
        if (clearDialogs() == Dialogs::Stuck) return false;
    }
    return lost();
}

// The lobby built since `from`; false as soon as a dialog shows that it will not come.
bool PlayerDriver::awaitLobby(size_t from) {
    for (double waited = 0; waited < kLobbyBoundSeconds && talk_->alive(); waited += kLobbyPollSeconds) {
        talk_->markAt(from);
        if (talk_->awaitGame({kLobbyBuilt}, kLobbyPollSeconds) == 0) return true;
        if (dialogOpen()) return false;
    }
    return false;
}

void PlayerDriver::dailyBonus() {
    talk_->step("wait 1.5");
    talk_->tap(kFirstCup.x, kFirstCup.y);
    talk_->step("wait 5");
    talk_->mark();
    talk_->tap(kSummaryClose.x, kSummaryClose.y);
    talk_->await({"m_collectDailyBonusAPI"}, 15);
}

// --- dialogs ---------------------------------------------------------------------------------------

// Closes whatever dialog is open, trying each known close button and looking again after each.
PlayerDriver::Dialogs PlayerDriver::clearDialogs() {
    const size_t from = host_->outputSize();
    Dialogs result = Dialogs::None;
    size_t lastClose = from;
    int retries = 0;
    for (int i = 0; i < kCloseAttempts && talk_->alive(); ++i) {
        if (!dialogOpen()) {
            const bool toLoading = host_->outputFrom(from).find("onConnectError") != std::string::npos;
            return toLoading ? Dialogs::BackToLoading : result;
        }
        // The download screen's restart was pressed and failed again (the server is still down): the
        // game retrying is no dialog that does not close, so the same button is tried again a little later.
        if (i > 0 && retries < kDownloadRetries &&
            host_->outputFrom(lastClose).find(kDownloadRetried) != std::string::npos) {
            ++retries;
            --i;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (result == Dialogs::None) ++figures_.dialogsCleared;
        if (result == Dialogs::None) talk_->step(kDialogShowing);
        result = Dialogs::Closed;
        note("a dialog is open");
        const Point closer = kClosers[i % (sizeof kClosers / sizeof kClosers[0])];
        lastClose = host_->outputSize();
        talk_->tap(closer.x, closer.y);
        talk_->step("wait 1");  // its exit animation, or the next scene
    }
    // The maintenance dialog's close ends the game: the host is gone, the next one signs in.
    if (!talk_->alive()) return result;
    note("a dialog that no close button closes");
    ++figures_.lostSync;
    return Dialogs::Stuck;
}

bool PlayerDriver::dialogOpen() {
    talk_->mark();
    talk_->tap(kProbe.x, kProbe.y);
    if (!talk_->sync()) return false;
    return talk_->sinceMark().find(kDialogTouched) != std::string::npos;
}

// --- rounds ----------------------------------------------------------------------------------------

bool PlayerDriver::round() {
    if (!talk_->alive()) return false;
    const int pick = static_cast<int>(random_() % 100);
    if (pick < 42) return spin();
    if (pick < 58) return autoSpin();
    if (pick < 78) return page();
    if (pick < 85) return collect();
    if (pick < 91) return buy();
    const Dialogs dialogs = clearDialogs();
    return dialogs == Dialogs::BackToLoading ? signIn() : dialogs != Dialogs::Stuck;
}

// After a round whose event did not come: a dialog explains it, or the game is out of step.
bool PlayerDriver::afterSilence(const std::string& why) {
    // A dialog took the tap (one that closes by itself, such as the tournament result, may be gone).
    const bool explained = talk_->sinceMark().find(kDialogTouched) != std::string::npos;
    const Dialogs dialogs = clearDialogs();
    if (dialogs == Dialogs::BackToLoading) return signIn();
    if (dialogs == Dialogs::None && !explained) {
        note("no answer, no dialog: " + why);
        ++figures_.lostSync;
    }
    return dialogs != Dialogs::Stuck;
}

bool PlayerDriver::spin() {
    if (!press(kSpin, kSpinSent)) return afterSilence("the spin button");
    return settle() != Settled::Lost;
}

// A machine's buttons answer once the last spin's presentation is over: tapped again until one does.
bool PlayerDriver::press(Point button, const std::string& answer) {
    talk_->mark();
    for (int tries = 0; tries < kPressTries && talk_->alive(); ++tries) {
        talk_->tap(button.x, button.y);
        if (talk_->awaitGame({answer}, kPressSeconds) == 0) return true;
    }
    return false;
}

// The spin under way ends: reels stopped, a connection error, or a dialog (maintenance).
PlayerDriver::Settled PlayerDriver::settle() {
    const auto recovered = [](bool goOn) { return goOn ? Settled::Recovered : Settled::Lost; };
    for (double waited = 0; waited < kSettleBoundSeconds; waited += kSettlePollSeconds) {
        const int outcome = talk_->awaitGame({kSpinSettled, kConnectionError}, kSettlePollSeconds);
        if (outcome == 0) return Settled::Stopped;
        if (outcome == 1) return recovered(afterError());
        if (!talk_->alive()) return Settled::Lost;
        if (dialogOpen()) return recovered(afterSilence("a spin"));
    }
    note("a spin that never ended");
    return recovered(lost());
}

bool PlayerDriver::autoSpin() {
    if (!press(kAuto, "autoSpinAction")) return afterSilence("the auto-spin button");
    const int spins = 2 + static_cast<int>(random_() % 5);
    for (int i = 0; i < spins; ++i) {
        const int signIns = signIns_;
        if (talk_->awaitGame({kSpinSent}, kNextAutoSpinSeconds) < 0) {
            // A dialog between two spins holds auto-spin; once it is closed auto-spin goes on.
            if (!afterSilence("auto-spin's next spin")) return false;
            return signIns != signIns_ || stopAutoSpin();
        }
        const Settled settled = settle();
        if (settled == Settled::Lost) return false;
        if (settled == Settled::Recovered) {
            // Signed in again: auto-spin is over. A dialog closed over the machine: it goes on.
            return signIns != signIns_ || stopAutoSpin();
        }
    }
    return stopAutoSpin();
}

// A dialog that opened meanwhile (a tournament's result) takes the tap: auto-spin goes on until a
// tap reaches its button.
bool PlayerDriver::stopAutoSpin() {
    for (int tries = 0; tries < kStopTries; ++tries) {
        talk_->mark();
        talk_->tap(kAuto.x, kAuto.y);
        const int stopped = talk_->awaitGame({"stop auto spin", kConnectionError, "autoSpinAction"}, 5);
        if (stopped == 1) return afterError();
        if (stopped == 2) continue;  // it had stopped already (its last spin failed): the tap restarted it
        if (stopped == 0) {
            // The spin under way when auto-spin stopped plays out.
            talk_->step("wait 4");
            return true;
        }
        const bool onDialog = talk_->sinceMark().find(kDialogTouched) != std::string::npos;
        const Dialogs dialogs = clearDialogs();
        if (dialogs == Dialogs::BackToLoading) return signIn();
        if (dialogs == Dialogs::Stuck || !talk_->alive()) return false;
        if (!onDialog) return afterSilence("stopping auto-spin");
    }
    return lost();
}

bool PlayerDriver::page() {
    if (!press(random_() % 4 == 0 ? kPreviousMachine : kNextMachine, " on show")) {
        return afterSilence("a machine's arrow");
    }
    talk_->step("wait 1");
    return true;
}

bool PlayerDriver::collect() {
    talk_->tap(kCollect.x, kCollect.y);
    talk_->step("wait 1.5");
    return talk_->sync();
}

bool PlayerDriver::buy() {
    talk_->tap(kStore.x, kStore.y);
    talk_->step("wait 1.5");
    talk_->mark();
    const Point row = kStoreRows[random_() % 2];
    talk_->tap(row.x, row.y);
    if (talk_->awaitGame({"store: purchase of"}, 3) == 0) {
        talk_->await({"purchase verified", "purchase refused", "failed", "cancelled"}, 20);
    }
    talk_->step("wait 1");
    return afterStore();
}

// The store closes itself after a purchase; after a cancelled or failed one it is still open.
bool PlayerDriver::afterStore() {
    const Dialogs dialogs = clearDialogs();
    if (dialogs == Dialogs::BackToLoading) return signIn();
    return dialogs != Dialogs::Stuck;
}

bool PlayerDriver::afterError() {
    talk_->step(kDialogShowing);
    talk_->mark();
    talk_->tap(kRestart.x, kRestart.y);
    if (talk_->awaitGame({"onConnectError"}, 3) == 0) return signIn();
    return afterSilence("the connection-error dialog's restart");
}

void PlayerDriver::note(const std::string& what) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - born_).count();
    std::ofstream(setup_.dir + "/driver.log", std::ios::app)
        << seconds << " s, host " << ends_.size() << ": " << what << "\n";
}

bool PlayerDriver::lost() {
    ++figures_.lostSync;
    return false;
}

}  // namespace soak
