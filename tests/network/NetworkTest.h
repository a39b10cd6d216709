// The fixture of the network tests: the engine test fixture plus an in-process HTTP server, and a
// pump that steps the fixed-step main loop until a condition holds (real transfers take real time).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "TestServer.h"
#include "engine/testing/EngineTest.h"
#include "network/KVHTTPRequestDelegate.h"

namespace nettest {

// Records every delegate call, in order.
struct RecordingDelegate : KVHTTPRequestDelegate {
    void requestFinished(KVHTTPRequest* request) override { calls.push_back({"finished", request}); }
    void requestFailed(KVHTTPRequest* request) override { calls.push_back({"failed", request}); }
    void requestProgress(KVHTTPRequest* request, long soFar, long expected) override {
        progress.push_back({soFar, expected});
        (void)request;
    }
    size_t count(const std::string& kind) const {
        size_t n = 0;
        for (const auto& call : calls) n += call.kind == kind;
        return n;
    }
    bool done() const { return !calls.empty(); }

    struct Call {
        std::string kind;
        KVHTTPRequest* request;
    };
    std::vector<Call> calls;
    std::vector<std::pair<long, long>> progress;
};

class NetworkTest : public engine::testing::EngineTest {
  protected:
    static constexpr double kGenerousSeconds = 30;

    // Steps frames (sleeping a millisecond between them) until `done` or `seconds` of real time.
    bool pumpUntil(const std::function<bool()>& done, double seconds = kGenerousSeconds);

    TestServer server;
};

}  // namespace nettest
