/*
 * Runs a soak from start to finish and gathers its evidence into a SoakOutcome. run() starts a
 * server without faults, warms the players up, restarts it with faults and periodic restarts, and
 * lets faultPhase() play until the ledger and access log show enough. A last sign-in against a
 * faultless server follows, then collect() joins the stopped server's records with each driver's.
 * Players act on threads of their own, and every phase joins them before the next begins.
 */
#include "SoakRun.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "ServerLedger.h"
#include "SoakServer.h"

namespace soak {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Streams the value rather than using std::to_string, so 0.012 becomes "0.012" and not "0.012000".
std::string share(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

constexpr const char* kBonusPath = "/player/collectbonus";
constexpr const char* kStandingsPath = "getRankInfo";

// Injected faults by kind, from the access log's marks.
std::map<std::string, int64_t> faultsOf(const std::string& log) {
    std::map<std::string, int64_t> out;
    const std::string mark = " fault=";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        // The kind runs up to the next space or newline. When neither follows, the length is past
        // the end and substr cuts it to what is left.
        ++out[log.substr(from, log.find_first_of(" \n", from) - from)];
    }
    return out;
}

// Answered requests (status 200) whose path holds `path`.
int64_t answered(const std::string& log, const std::string& path) {
    std::istringstream lines(log);
    int64_t n = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line marked with a fault is left out even if its status is 200, so an injected bad
        // answer does not pass for a real one.
        if (line.find(path) != std::string::npos && line.find(" 200 ") != std::string::npos &&
            line.find(" fault=") == std::string::npos) {
            ++n;
        }
    }
    return n;
}

// Every kind of fault injected, a timed bonus paid and standings answered.
bool everyEventIn(const std::string& log) {
    // Kinds absent from the log have no entry in the map, so count() tells whether each one has
    // come at least once.
    const std::map<std::string, int64_t> faults = faultsOf(log);
    const bool everyFault = std::all_of(kFaultKinds.begin(), kFaultKinds.end(),
                                        [&faults](const std::string& kind) { return faults.count(kind) > 0; });
    return everyFault && answered(log, kBonusPath) > 0 && answered(log, kStandingsPath) > 0;
}

}  // namespace

SoakRun::SoakRun(SoakPlan plan, std::string serverBinary)
    : plan_(std::move(plan)), serverBinary_(std::move(serverBinary)) {
    // The process id keeps runs going on side by side apart; leftovers from an earlier process
    // with the same id are removed below.
    dir_ = (fs::temp_directory_path() / ("slots-soak-" + plan_.name + "-" + std::to_string(::getpid())))
               .string();
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/server");
}

// Flags and their values alternate in one flat list. The access log is asked for with or without
// faults, since faultsOf() and answered() read their counts from it.
std::vector<std::string> SoakRun::serverSettings(bool faults, int run) const {
    // Short timers, so that bonuses come due and tournament rounds end during the run.
    std::vector<std::string> settings = {"--bonus_interval",      "15", "--tour_fast_match",    "30",
                                         "--tour_fast_frozen",    "8",  "--tour_regular_match", "60",
                                         "--tour_regular_frozen", "8",  "--access_log",         "-"};
    if (!faults) return settings;
    // The run number shifts the seed: plan seed 17 gives 19 for run 2, so a restarted server does
    // not replay the same faults.
    settings.insert(settings.end(),
                    {"--fault_500", share(plan_.fault500), "--fault_late", share(plan_.faultLate),
                     "--fault_late_ms", std::to_string(plan_.faultLateMs), "--fault_truncated",
                     share(plan_.faultTruncated), "--fault_malformed", share(plan_.faultMalformed),
                     "--fault_maintenance", share(plan_.faultMaintenance), "--fault_seed",
                     std::to_string(plan_.seed + static_cast<unsigned>(run))});
    return settings;
}

SoakOutcome SoakRun::run() {
    SoakOutcome outcome;
    const auto started = Clock::now();
    SoakServer server(serverBinary_, dir_ + "/server");
    const SoakServer::Settings plain = [this](int run) { return serverSettings(false, run); };
    // Each run of the server draws its own faults: a seed of its own, repeatable from the plan's.
    const SoakServer::Settings faulty = [this](int run) { return serverSettings(true, run); };
    if (!server.start(plain)) {
        outcome.serverLog = server.log();
        return outcome;
    }
    outcome.serverStarted = true;
    for (int i = 0; i < plan_.players; ++i) {
        PlayerSetup setup;
        setup.index = i;
        setup.dir = dir_ + "/player-" + std::to_string(i);
        setup.lobbyUrl = server.lobbyUrl();
        // A token of the run's own, random enough to be found nowhere else in the output.
        if (i < plan_.facebookPlayers) {
            setup.facebookToken = "soak-" + std::to_string(plan_.seed) + "-" + std::to_string(::getpid()) +
                                  "-" + std::to_string(i) + "-facebook-access";
        }
        // Keeps players' seeds apart, also between neighbouring plan seeds: 17 gives 17000, 17001
        // and so on, while 18 starts at 18000.
        setup.seed = plan_.seed * 1000 + static_cast<unsigned>(i);
        setup.roundsPerSession = plan_.roundsPerSession;
        setup.environment = plan_.hostEnvironment;
        // Held by pointer because the driver has an atomic member and cannot be moved when the
        // vector grows.
        players_.push_back(std::make_unique<PlayerDriver>(setup));
    }

    // Warm-up: each player signs in, spins and buys once, so its store holds its values.
    std::vector<std::thread> threads;
    // The captured reference is to the vector's element, not to a loop copy, so players_ must not
    // change while these threads run.
    for (auto& player : players_) threads.emplace_back([&player] { player->warmUp(3); });
    for (std::thread& thread : threads) thread.join();
    threads.clear();
    // collect() indexes this by player, so it must have one entry for each before then. The stored
    // values are read after the join, when the warm-up is over.
    outcome.players.resize(players_.size());
    for (size_t i = 0; i < players_.size(); ++i) {
        outcome.players[i].valuesBefore = readStoredValues(players_[i]->userDefaultsFile());
    }

    outcome.restartsCameUp = server.restart(faulty, plan_.downSeconds);
    server.startRestarting(plan_.restartEverySeconds, plan_.downSeconds);
    faultPhase(server, outcome);
    // stopRestarting() stands on the left so that it is called even when an earlier restart
    // failed; the other order would skip it. The restart below follows the same rule.
    outcome.restartsCameUp = server.stopRestarting() && outcome.restartsCameUp;

    // The next login, against a server without faults.
    outcome.restartsCameUp = server.restart(plain, 0) && outcome.restartsCameUp;
    for (auto& player : players_) threads.emplace_back([&player] { player->signInOnly(); });
    for (std::thread& thread : threads) thread.join();
    // Stopped before the log is taken and the ledger read, so that both are final when collect()
    // counts them.
    server.stop();
    outcome.figures.server.restarts = server.restarts();
    outcome.serverLog = server.log();
    outcome.figures.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    collect(outcome);
    return outcome;
}

void SoakRun::faultPhase(const SoakServer& server, SoakOutcome& outcome) {
    // Holds only the path and connects anew for each query, so it can be used across the server's
    // restarts.
    const ServerLedger ledger(dir_ + "/server/server.db");
    // Atomic because this thread sets it while each player's thread polls it through the lambda.
    std::atomic<bool> enough{false};
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(plan_.boundSeconds));
    std::vector<std::thread> threads;
    for (auto& player : players_) {
        threads.emplace_back(
            [&player, &enough, deadline] { player->play([&enough] { return enough.load(); }, deadline); });
    }
    // The spins that count are the ones the server recorded; a short run may need a few more of
    // them before the rarer events (each fault kind, a paid bonus, a standings answer) have all come.
    const auto began = Clock::now();
    auto reportAt = began;
    bool everyEvent = false;
    while (!enough && Clock::now() < deadline) {
        int64_t spins = 0;
        for (const auto& [player, count] : ledger.spinsByPlayer()) spins += count;
        // The log is scanned only once the spins suffice, and no more after everyEvent has turned
        // true. More than one restart is required as well.
        if (!everyEvent && spins >= plan_.spins) everyEvent = server.restarts() > 1 && everyEventIn(server.log());
        if (spins >= plan_.spins && everyEvent) enough = true;
        if (Clock::now() >= reportAt) {
            const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
            std::cout << "soak: " << spins << " of " << plan_.spins << " spins after "
                      << static_cast<int>(seconds) << " s" << std::endl;
            // Advances from the planned time rather than from now, so reports stay near 0, 60 and
            // 120 s without drifting.
            reportAt += std::chrono::seconds(60);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // Must be read before the next line forces the flag: after a timeout it is still false, and
    // setting it then only tells the players to stop.
    outcome.reachedSpins = enough;
    enough = true;
    // The threads refer to the local flag, so they have to finish before this method returns.
    for (std::thread& thread : threads) thread.join();
}

void SoakRun::collect(SoakOutcome& outcome) {
    const ServerLedger ledger(dir_ + "/server/server.db");
    const std::map<int64_t, int64_t> spins = ledger.spinsByPlayer();
    ServerFigures& server = outcome.figures.server;
    for (const auto& [player, count] : spins) server.spins += count;
    server.spinsByEndpoint = ledger.spinsByEndpoint();
    server.orders = ledger.orders();
    server.tournamentPrizes = ledger.tournamentPrizes();
    server.tournamentRounds = ledger.tournamentRounds();
    server.faults = faultsOf(outcome.serverLog);
    server.bonusesCollected = answered(outcome.serverLog, kBonusPath);
    server.tournamentPolls = answered(outcome.serverLog, kStandingsPath);
    outcome.tokenDigests = ledger.sessionDigests();
    outcome.secrets = {SLOTS_API_SECRET};
    for (size_t i = 0; i < players_.size(); ++i) {
        const PlayerDriver& driver = *players_[i];
        PlayerOutcome& player = outcome.players[i];
        player.playerId = driver.playerId();
        player.shownCredits = driver.lastShownCredits();
        // -1 marks a player without a row, including one whose id is still -1 because no sign-in
        // gave it one.
        player.storedCredits = ledger.credits(player.playerId).value_or(-1);
        const auto found = spins.find(player.playerId);
        // The ledger groups recorded spins, so a player without any is absent from the map and
        // counts as 0.
        player.serverSpins = found == spins.end() ? 0 : found->second;
        player.valuesAfter = readStoredValues(driver.userDefaultsFile());
        player.ends = driver.ends();
        player.figures = driver.figures();
        outcome.figures.players += driver.figures();
        // Guests have no token and so add no secret to the list.
        if (!driver.facebookToken().empty()) outcome.secrets.push_back(driver.facebookToken());
    }
}

}  // namespace soak
