// The game's frame in the headless desktop host, uncapped (each frame 1/60 s of game time, drawn as
// fast as it goes), as the host times it: the library's update and drawing into the 960x640
// surface. Each benchmark is one host run; its time is set by hand to what it stands for.
//
// - HostFrameLobbySession: about 30 s of game time: a new guest signs in, picks the daily bonus,
//   and spins three outcomes the server forces (a big win, five of a kind, the jackpot with its
//   celebration) on the lobby with all eight machines built and the top bar and tournament panel
//   running. Time: the 99th percentile frame (and the host's memory at the end as counters).
//   Baseline_HostFrame: the same host on the game's idle splash.
// - HostMemoryLobby: the host's resident set with the lobby built (time: its highest resident set,
//   one millisecond standing for one megabyte). Baseline_HostMemory: the same host on the engine's
//   test library, the host's own share.
// A run that does not reach every event of its script is reported as an error. The session's
// screenshots (inside the big win, the badge, the celebration) land in screenshots/host_bench/.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "HostSession.h"
#include "ScriptSteps.h"

namespace {

using host_bench::HostSession;
using script_steps::awaitLine;

const std::vector<std::string> kForcedSpins = {"--tour_bots", "3", "--test_spins", "big,five,jackpot"};
constexpr const char* kSpinTap = "tap 836 594\n";

// A new guest into the lobby: sign in, pick the daily bonus's first cup, close its summary.
std::string intoTheLobby() {
    return "wait 1\ntap 680 490\n" + awaitLine("pageCount: ") + "wait 1\ntap 225 350\nwait 4\ntap 480 490\n" +
           awaitLine("m_collectDailyBonusAPI successful") + "wait 1\n";
}

// The session's screenshots stay in the build tree, to be looked at.
std::string shot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(SLOTS_SCREENSHOTS) / "host_bench";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Every spin waits for its reels to stop; the big win and the jackpot for their light shows. The
// host's memory is read at the end.
std::string sessionScript(const HostSession& s) {
    return intoTheLobby() + kSpinTap + awaitLine("onSlotsMachineStoped") + awaitLine("m_winSoundID") +
           "wait 1\nscreenshot " + shot("big-win.png") + "\nwait 4\n" + kSpinTap +
           awaitLine("onSlotsMachineStoped") + "wait 1\nscreenshot " + shot("five-of-a-kind.png") +
           "\nwait 3\n" + kSpinTap + awaitLine("onSlotsMachineStoped") + awaitLine("m_winSoundID") +
           "wait 3\nscreenshot " + shot("celebration.png") + "\nwait 6\nscreenshot " + s.path("end.png") +
           "\n" + s.awaitMeasured();
}

// Why a session missed one of its events, or empty.
std::string missedEvent(const HostSession& s) {
    if (s.count("pageCount: 8") != 1) return "the lobby did not build its eight machines";
    if (s.count("onSlotsMachineStoped") != 3) return "not every spin stopped";
    if (s.count("m_winSoundID") != 2) return "the big win or the jackpot showed no light show";
    if (s.count("[LUA ERROR]") != 0) return "the game's script failed";
    for (const char* name : {"big-win.png", "five-of-a-kind.png", "celebration.png"}) {
        if (s.count(shot(name)) != 1) return std::string("no screenshot ") + name;
    }
    return "";
}

void reportFrames(benchmark::State& state, const host_bench::FrameFigures& f) {
    state.SetIterationTime(f.p99Ms / 1000.0);
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["p50_ms"] = f.p50Ms;
    state.counters["p99_ms"] = f.p99Ms;
    state.counters["max_ms"] = f.maxMs;
    state.counters["over_8ms"] = static_cast<double>(f.over8Ms);
}

void reportMemory(benchmark::State& state, const host_bench::Memory& m) {
    state.SetIterationTime(m.hwmMb / 1000.0);
    state.counters["rss_mb"] = m.rssMb;
    state.counters["hwm_mb"] = m.hwmMb;
}

void Baseline_HostFrame(benchmark::State& state) {
    for (auto _ : state) {
        HostSession session("splash", {});
        if (!session.run("", "--frames 600")) {
            state.SkipWithError(session.why().c_str());
            return;
        }
        reportFrames(state, host_bench::figuresOf(session.frameTimes()));
    }
}
BENCHMARK(Baseline_HostFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void HostFrameLobbySession(benchmark::State& state) {
    for (auto _ : state) {
        HostSession session("session", kForcedSpins);
        if (!session.run(sessionScript(session), "", "end.png")) {
            state.SkipWithError(session.why().c_str());
            return;
        }
        const std::string missed = missedEvent(session);
        if (!missed.empty()) {
            state.SkipWithError(missed.c_str());
            return;
        }
        reportFrames(state, host_bench::figuresOf(session.frameTimes()));
        state.counters["end_rss_mb"] = session.memory().rssMb;
        state.counters["end_hwm_mb"] = session.memory().hwmMb;
    }
}
BENCHMARK(HostFrameLobbySession)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void Baseline_HostMemory(benchmark::State& state) {
    for (auto _ : state) {
        HostSession session("test-library", {});
        const std::string script =
            "wait 2\nscreenshot " + session.path("shown.png") + "\n" + session.awaitMeasured();
        if (!session.run(script, "--library enginetest", "shown.png")) {
            state.SkipWithError(session.why().c_str());
            return;
        }
        reportMemory(state, session.memory());
    }
}
BENCHMARK(Baseline_HostMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void HostMemoryLobby(benchmark::State& state) {
    for (auto _ : state) {
        HostSession session("lobby", {});
        const std::string script = intoTheLobby() + "wait 1\nscreenshot " + session.path("lobby.png") + "\n" +
                                   session.awaitMeasured();
        if (!session.run(script, "", "lobby.png")) {
            state.SkipWithError(session.why().c_str());
            return;
        }
        if (session.count("pageCount: 8") != 1) {
            state.SkipWithError("the lobby did not build its eight machines");
            return;
        }
        reportMemory(state, session.memory());
    }
}
BENCHMARK(HostMemoryLobby)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
