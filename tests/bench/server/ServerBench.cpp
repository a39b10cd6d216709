// Sections: the server under test; loopback requests; simulation.
//
// Loopback: a batch of requests from 1, 4 or 16 client threads at once (each thread its own player
// and its own keep-alive connection) to the in-process server on 127.0.0.1, spins against the
// server's trivial endpoint "/ping" of the same server. The time is the server's CPU time (the
// process's less the clients'), so the ratio is a spin's server cost in pings; requests_per_s
// (wall clock) gives the throughput curve over the client counts.
// Simulate: the simulation mode's spins on one core against drawing the same number of reel stops
// and screens; items_per_second is simulated spins per second per core.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "math/ReelStops.h"
#include "math/SpinEvaluator.h"
#include "service/ServerApp.h"
#include "sim/Simulator.h"
#include "util/Clock.h"
#include "util/Crypto.h"
#include "util/Random.h"

namespace {

using namespace slotsrv;

// --- the server under test -----------------------------------------------------------------------

constexpr int kClients = 16;  // the most client threads; each its own player
constexpr int kRequestsPerClient = 25;
const char* const kSecret = "BenchSecret0123456789abcdefABCDEF";

struct BenchPlayer {
    std::string id;
    std::string token;
};

class BenchServer {
  public:
    BenchServer() {
        char pattern[] = "/tmp/slots-server-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) dir_ = made;
        Settings s;
        const std::pair<const char*, std::string> values[] = {
            {"demo", "false"},
            {"access_log", "off"},
            {"threads", "32"},
            {"port", "0"},
            {"api_secret", kSecret},
            {"db", dir_ + "/bench.db"},
            {"start_credits", "1000000000000"},
        };
        for (const auto& [name, value] : values) {
            if (!s.set(name, value)) return;
        }
        Result<std::unique_ptr<ServerApp>> app = ServerApp::create(s, clock_);
        if (!app) return;
        app_ = std::move(app.value());
        Result<int> port = app_->start();
        if (!port) return;
        port_ = port.value();
        for (int i = 0; i < kClients; ++i) {
            BenchPlayer p = login("quorvelmariganBench" + std::to_string(i));
            if (p.token.empty()) return;
            players_.push_back(p);
        }
    }

    ~BenchServer() {
        app_.reset();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    bool ok() const { return players_.size() == size_t(kClients); }
    int port() const { return port_; }
    const BenchPlayer& player(int i) const { return players_[size_t(i)]; }

  private:
    BenchPlayer login(const std::string& uid) const {
        httplib::Client http("127.0.0.1", port_);
        const std::string key = md5Hex(kSecret + (",uid=" + uid + ",appVer=332,device=1"));
        httplib::Result r = http.Post("/player/create", "appVer=332&device=1&key=" + key + "&uid=" + uid,
                                      "application/x-www-form-urlencoded");
        BenchPlayer p;
        if (!r || r->status != 200) return p;
        const std::string& body = r->body;
        p.id = field(body, "\"playerId\":", ",}");
        p.token = field(body, "\"token\":\"", "\"");
        return p;
    }

    static std::string field(const std::string& body, const std::string& start, const char* stops) {
        const size_t at = body.find(start);
        if (at == std::string::npos) return "";
        const size_t from = at + start.size();
        return body.substr(from, body.find_first_of(stops, from) - from);
    }

    std::string dir_;
    SystemClock clock_;
    std::unique_ptr<ServerApp> app_;
    int port_ = 0;
    std::vector<BenchPlayer> players_;
};

BenchServer& benchServer() {
    static BenchServer server;
    return server;
}

// --- loopback requests ---------------------------------------------------------------------------

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct BatchResult {
    bool ok = true;
    double clientCpu = 0;  // seconds, all client threads
};

// One batch: every client sends its requests at the same time.
BatchResult runBatch(std::vector<std::unique_ptr<httplib::Client>>& clients,
                     const std::function<std::string(int)>& target) {
    std::vector<std::thread> threads;
    std::vector<char> good(clients.size(), 1);
    std::vector<double> cpu(clients.size(), 0.0);
    for (size_t c = 0; c < clients.size(); ++c) {
        threads.emplace_back([&, c] {
            const double started = threadCpuSeconds();
            const std::string path = target(int(c));
            for (int i = 0; i < kRequestsPerClient; ++i) {
                httplib::Result r = clients[c]->Get(path.c_str());
                if (!r || r->status != 200 || r->body.find("\"status\":\"ok\"") == std::string::npos)
                    good[c] = 0;
            }
            cpu[c] = threadCpuSeconds() - started;
        });
    }
    for (std::thread& t : threads) t.join();
    BatchResult result;
    for (size_t c = 0; c < clients.size(); ++c) {
        result.ok = result.ok && good[c];
        result.clientCpu += cpu[c];
    }
    return result;
}

// The benchmark's time is the server's CPU time per batch: the process's CPU time less that of the
// client threads and of the timing thread.
void runLoopback(benchmark::State& state, const std::function<std::string(int)>& target) {
    BenchServer& server = benchServer();
    if (!server.ok()) {
        state.SkipWithError("the server did not start");
        return;
    }
    const int clientCount = int(state.range(0));
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int c = 0; c < clientCount; ++c) {
        clients.emplace_back(new httplib::Client("127.0.0.1", server.port()));
        clients.back()->set_tcp_nodelay(true);
        clients.back()->set_keep_alive(true);
    }
    double wall = 0, serverCpu = 0;
    int64_t requests = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const double processBefore = processCpuSeconds();
        const double ownBefore = threadCpuSeconds();
        const BatchResult batch = runBatch(clients, target);
        const double own = threadCpuSeconds() - ownBefore;
        const double cpu = processCpuSeconds() - processBefore - own - batch.clientCpu;
        if (!batch.ok) {
            state.SkipWithError("a request failed");
            return;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        serverCpu += cpu;
        requests += clientCount * kRequestsPerClient;
        state.SetIterationTime(cpu > 0 ? cpu : 1e-9);
    }
    state.counters["requests_per_s"] = wall > 0 ? double(requests) / wall : 0.0;
    state.counters["server_cpu_us"] = requests > 0 ? 1e6 * serverCpu / double(requests) : 0.0;
}

void loopbackClients(benchmark::internal::Benchmark* b) {
    b->ArgName("clients")->Arg(1)->Arg(4)->Arg(kClients)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void Baseline_Loopback(benchmark::State& state) {
    runLoopback(state, [](int) { return std::string("/ping"); });
}
BENCHMARK(Baseline_Loopback)->Apply(loopbackClients);

std::string spinTarget(char type, int lines, int client) {
    const BenchPlayer& p = benchServer().player(client);
    return std::string("/app/quorvelType") + type + ".spin?bet=10&lineCount=" + std::to_string(lines) +
           "&uid=" + p.id + "&token=" + p.token + "&device=1";
}

void LoopbackSpinTypeA(benchmark::State& state) {
    runLoopback(state, [](int client) { return spinTarget('A', 30, client); });
}
BENCHMARK(LoopbackSpinTypeA)->Apply(loopbackClients);

void LoopbackSpinTypeB(benchmark::State& state) {
    runLoopback(state, [](int client) { return spinTarget('B', 50, client); });
}
BENCHMARK(LoopbackSpinTypeB)->Apply(loopbackClients);

// --- simulation ----------------------------------------------------------------------------------

// Enough spins that the report's fixed part (the exact figures, the column table) stays a few per cent.
constexpr int64_t kSimulatedSpins = 1 << 20;

void Baseline_Simulate(benchmark::State& state) {
    const MachineSheet& sheet = machineTypeA();
    Random random(7);
    int stops[kReels];
    for (auto _ : state) {
        for (int64_t i = 0; i < kSimulatedSpins; ++i) {
            drawStops(random, sheet, stops);
            const Matrix m = matrixAt(sheet, stops);
            benchmark::DoNotOptimize(m.cell[0][0]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSimulatedSpins);
}
BENCHMARK(Baseline_Simulate);

void runSimulation(benchmark::State& state, const MachineSheet& sheet) {
    uint64_t seed = 1;
    for (auto _ : state) {
        SimulationRequest request;
        request.sheet = &sheet;
        request.spins = kSimulatedSpins;
        request.seed = seed++;
        request.threads = 1;
        const SimulationReport report = simulate(request);
        benchmark::DoNotOptimize(report.rtp);
    }
    state.SetItemsProcessed(state.iterations() * kSimulatedSpins);
}

void SimulateTypeA(benchmark::State& state) {
    runSimulation(state, machineTypeA());
}
BENCHMARK(SimulateTypeA);

void SimulateTypeB(benchmark::State& state) {
    runSimulation(state, machineTypeB());
}
BENCHMARK(SimulateTypeB);

}  // namespace
