// Sections: the answer and the server; round trips; decoding.
//
// RoundTrip: a SpinAPI from start() to its delegate, decoded, pumped by fixed-step frames as fast as
// they go, against a bare libcurl GET (a new easy handle each time) of the same answer, same server.
// PacedRoundTrip: the same with frames paced like the game's, against the bare GET plus one frame.
// Decode: the spin decoder (parse, then fill the spin data, win classes and account) against parsing.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <json/value.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/DataCenter.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "network/JsonAccess.h"
#include "slots/SpinAPI.h"

namespace {

// --- the answer and the server -------------------------------------------------------------------

const char kSpinAnswer[] = R"({"status":"ok","result":{"data":[{"win":150,"total_win":150,
"matrix":[[1,2,3],[4,5,6],[7,8,9],[1,2,3],[4,5,6]],"wild_matrix":[[0,0,0],[0,1,0],[0,0,0],[0,0,0],[0,0,0]],
"choose":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],"jckpot_mx":[[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,0,0]],
"combinations":[{"win":100,"element":4,"lineIndex":1,"winLine":[1,1,1,1,1],"lineChoose":[1,1,1,0,0]},
{"win":50,"element":2,"lineIndex":7,"winLine":[0,1,2,1,0],"lineChoose":[1,1,0,0,0]}],
"win_jackpot":false,"jackpot_win":0}],"account":{"credits":100150,"is_level_up":false,"level_up_bonus":0,
"level":12,"exp":3300,"level_up_xp":9000},"bet":100,"jackpot":{"jackpot_pool":5000000},
"win_type":{"TINY_WIN":1,"SMALL_WIN":2},"total_win_type":{"BIG_WIN":1}}})";

class SpinServer {
  public:
    SpinServer() {
        server_.set_tcp_nodelay(true);
        server_.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kSpinAnswer, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~SpinServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

SpinServer& spinServer() {
    static SpinServer server;
    return server;
}

// The decoder logs every answer's spin count; a benchmark has no reader for it.
void quietLog() {
    engine::setLogSink([](const std::string&) {});
}

// --- round trips ---------------------------------------------------------------------------------

size_t keepBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

bool bareGet(const std::string& url) {
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    benchmark::DoNotOptimize(body);
    return ok;
}

std::string spinUrl() {
    curl_global_init(CURL_GLOBAL_ALL);
    return spinServer().url() + "/app/quorvelTypeA.spin";
}

void Baseline_RoundTrip(benchmark::State& state) {
    const std::string url = spinUrl();
    for (auto _ : state) {
        if (!bareGet(url)) state.SkipWithError("transfer failed");
    }
}
BENCHMARK(Baseline_RoundTrip);

struct SpinDelegate : KVHTTPRequestDelegate {
    void requestFinished(KVHTTPRequest*) override { done = true; }
    void requestFailed(KVHTTPRequest*) override { done = failed = true; }
    bool done = false;
    bool failed = false;
};

void RoundTripSpin(benchmark::State& state) {
    quietLog();
    Singleton<DataCenter>::getInstance()->gameServerUrl = spinServer().url();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        SpinDelegate delegate;
        engine::RefPtr<SpinAPI> spin = SpinAPI::create(&delegate, 100, 30, SlotsTypeQuorvelA);
        spin->start();
        while (!delegate.done) director->mainLoop(1.0f / 60);
        if (delegate.failed || !spin->decodeOk || spin->getSpinDataList().size() != 1) {
            state.SkipWithError("spin not decoded");
        }
    }
}
BENCHMARK(RoundTripSpin);

// The game's pace: a frame every 1/60 s, the main thread asleep in between. A spin starts during
// a frame (a tap) and should be told on the first frame after its answer arrived, so the figure to
// beat is a bare GET plus one frame (slept, like the game's wait for its next frame).
using Clock = std::chrono::steady_clock;
constexpr Clock::duration kFrame = std::chrono::microseconds(16667);
constexpr int kPacedIterations = 60;

void Baseline_PacedRoundTrip(benchmark::State& state) {
    const std::string url = spinUrl();
    for (auto _ : state) {
        if (!bareGet(url)) state.SkipWithError("transfer failed");
        std::this_thread::sleep_until(Clock::now() + kFrame);
    }
}
BENCHMARK(Baseline_PacedRoundTrip)->Iterations(kPacedIterations)->Unit(benchmark::kMillisecond);

void PacedRoundTripSpin(benchmark::State& state) {
    quietLog();
    Singleton<DataCenter>::getInstance()->gameServerUrl = spinServer().url();
    engine::Director* director = engine::Director::getInstance();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director->mainLoop(1.0f / 60);
        SpinDelegate delegate;
        engine::RefPtr<SpinAPI> spin = SpinAPI::create(&delegate, 100, 30, SlotsTypeQuorvelA);
        state.ResumeTiming();
        Clock::time_point frame = Clock::now();
        spin->start();
        while (!delegate.done) {
            frame += kFrame;
            std::this_thread::sleep_until(frame);
            director->mainLoop(1.0f / 60);
            ++frames;
        }
        if (delegate.failed || !spin->decodeOk) state.SkipWithError("spin not decoded");
    }
    // 1: told on the first frame after the start (the answer takes far less than a frame here).
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PacedRoundTripSpin)->Iterations(kPacedIterations)->Unit(benchmark::kMillisecond);

// --- decoding ------------------------------------------------------------------------------------

void Baseline_Decode(benchmark::State& state) {
    const std::string text = kSpinAnswer;
    for (auto _ : state) {
        Json::Value root;
        benchmark::DoNotOptimize(JsonAccess::parse(text, root));
    }
}
BENCHMARK(Baseline_Decode);

void DecodeSpin(benchmark::State& state) {
    quietLog();
    const std::string text = kSpinAnswer;
    engine::RefPtr<SpinAPI> spin = SpinAPI::create(nullptr, 100, 30, SlotsTypeQuorvelA);
    for (auto _ : state) {
        spin->decode(text);
        benchmark::DoNotOptimize(spin->getSpinDataList().data());
    }
}
BENCHMARK(DecodeSpin);

}  // namespace
