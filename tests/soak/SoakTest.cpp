// The soak through the game: players in headless hosts against a slots-server that fails in every way
// it can (500, late, cut off, not JSON, maintenance, and refused while it restarts), until the server
// has recorded the planned spins. Then the end checks: every host ended by itself without a crash or
// a sanitizer report, the next login shows the server's balance, the stored values kept every key,
// and no output holds a login token, an access token or the API secret.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "OutputScan.h"
#include "SoakRun.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Java itself is not built with the sanitizer: its runtime goes in first, and the JVM's own signals
// and allocations are left alone.
std::vector<std::string> hostEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
    return {
        "LD_PRELOAD=" SLOTS_ASAN_RUNTIME,
        "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:detect_leaks=0:"
        "abort_on_error=0:exitcode=86"};
#else
    return {};
#endif
}

// Files a JVM that crashed leaves in its working directory.
std::vector<std::string> fatalErrorFiles(fs::file_time_type since) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hs_err_pid", 0) == 0 && entry.last_write_time() >= since) found.push_back(name);
    }
    return found;
}

void expectSoundEnd(const soak::SoakPlan& plan, const soak::SoakOutcome& outcome,
                    fs::file_time_type started) {
    const soak::SoakFigures& figures = outcome.figures;
    std::cout << figures;
    ASSERT_TRUE(outcome.serverStarted) << outcome.serverLog;
    EXPECT_TRUE(outcome.restartsCameUp);
    EXPECT_TRUE(outcome.reachedSpins) << "the run's bound passed first";
    EXPECT_GE(figures.server.spins, plan.spins);

    // Every host ended by itself, with nothing of a crash in its output.
    std::string everything = outcome.serverLog;
    for (const soak::PlayerOutcome& player : outcome.players) {
        for (const soak::HostEnd& end : player.ends) {
            EXPECT_EQ(end.exitCode, 0)
                << end.output.substr(end.output.size() > 4000 ? end.output.size() - 4000 : 0);
            for (const std::string& sign : soak::crashSigns(end.output)) ADD_FAILURE() << "host: " << sign;
            everything += end.output;
        }
    }
    for (const std::string& sign : soak::crashSigns(outcome.serverLog)) ADD_FAILURE() << "server: " << sign;
    EXPECT_EQ(fatalErrorFiles(started), std::vector<std::string>{});
    EXPECT_EQ(soak::leakedSecrets(everything, outcome.secrets, outcome.tokenDigests),
              std::vector<std::string>{});
    EXPECT_FALSE(outcome.tokenDigests.empty()) << "the scan had tokens to look for";

    for (const soak::PlayerOutcome& player : outcome.players) {
        SCOPED_TRACE("player " + std::to_string(player.playerId));
        // The next login shows what the server holds.
        EXPECT_GE(player.shownCredits, 0);
        EXPECT_EQ(player.shownCredits, player.storedCredits);
        // The server recorded no spin the client did not send, and every spin the client saw settle.
        EXPECT_LE(player.serverSpins, player.figures.spinsSent);
        EXPECT_GE(player.serverSpins, player.figures.spinsSettled);
        ASSERT_TRUE(player.valuesBefore.has_value());
        ASSERT_TRUE(player.valuesAfter.has_value()) << "the stored values no longer parse";
        EXPECT_FALSE(player.valuesBefore->empty());
        EXPECT_EQ(soak::storedValueProblems(*player.valuesBefore, *player.valuesAfter),
                  std::vector<std::string>{});
    }

    // What the soak is for happened, many times.
    for (const std::string& kind : soak::kFaultKinds) {
        EXPECT_GT(figures.server.faults.count(kind) ? figures.server.faults.at(kind) : 0, 0) << kind;
    }
    EXPECT_GT(figures.server.restarts, 1);
    EXPECT_GT(figures.players.connectionErrors, 0);
    EXPECT_GT(figures.players.autoSpinRounds, 0);
    EXPECT_GT(figures.players.pages, 0);
    EXPECT_GT(figures.players.purchasesVerified, 0);
    EXPECT_GT(figures.server.orders, 0);
    EXPECT_GT(figures.server.bonusesCollected, 0);
    EXPECT_GT(figures.server.tournamentPolls, 0);
    EXPECT_EQ(figures.players.lostSync, 0) << "rounds out of step: a screen that did not answer";
    if (plan.everyMachine) {
        for (const auto& [machine, spins] : figures.players.spinsByMachine) EXPECT_GT(spins, 0) << machine;
        EXPECT_GE(figures.players.spinsByMachine.size(), 8u) << "every machine of the lobby spun";
    }
}

// SLOTS_SOAK_SPINS and SLOTS_SOAK_PLAYERS change a plan's size (to repeat a failing run smaller).
void sizeFromEnvironment(soak::SoakPlan& plan) {
    if (const char* spins = std::getenv("SLOTS_SOAK_SPINS")) plan.spins = std::atoi(spins);
    if (const char* players = std::getenv("SLOTS_SOAK_PLAYERS")) plan.players = std::atoi(players);
}

// Runs the plan and checks its end; the run's folder (every host's log, the server's) stays when a
// check failed.
void soakWith(const soak::SoakPlan& plan) {
    const auto started = fs::file_time_type::clock::now();
    soak::SoakRun run(plan, SLOTS_SERVER);
    expectSoundEnd(plan, run.run(), started);
    if (::testing::Test::HasFailure()) {
        std::cout << "soak: the run's logs are in " << run.folder() << "\n";
    } else {
        fs::remove_all(run.folder());
    }
}

TEST(Soak, ShortThroughTheGameWithEveryFault) {
    soak::SoakPlan plan;
    plan.name = "short";
    // Two players and higher shares: every kind of fault still comes many times in a few minutes.
    plan.players = 2;
    plan.spins = kAddressSanitizer ? 60 : 90;
    plan.roundsPerSession = 25;
    plan.restartEverySeconds = 15;
    plan.boundSeconds = 300;
    plan.fault500 = 0.02;
    plan.faultLate = 0.05;
    plan.faultTruncated = 0.02;
    plan.faultMalformed = 0.02;
    plan.faultMaintenance = 0.015;
    sizeFromEnvironment(plan);
    plan.hostEnvironment = hostEnvironment();
    soakWith(plan);
}

TEST(Soak, LongTenThousandSpins) {
    const char* wanted = std::getenv("SLOTS_SOAK");
    if (!wanted || std::string(wanted) != "long") GTEST_SKIP() << "the long soak runs with SLOTS_SOAK=long";
    soak::SoakPlan plan;
    plan.name = "long";
    plan.players = 14;
    plan.facebookPlayers = 2;
    plan.spins = 10000;
    plan.roundsPerSession = 60;
    plan.restartEverySeconds = 30;
    plan.boundSeconds = 3600;
    plan.everyMachine = true;
    sizeFromEnvironment(plan);
    plan.hostEnvironment = hostEnvironment();
    soakWith(plan);
}

}  // namespace
