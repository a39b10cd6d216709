// How requests share the transfer worker: no thread per request, connections used again.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NetworkTest.h"
#include "engine/base/RefPtr.h"
#include "network/KVHTTPRequest.h"

namespace nettest {
namespace {

using engine::RefPtr;

// Keeps connections alive (the shared test server closes each one) and answers with the client's
// port, so an answer tells which connection carried it.
class KeepAliveServer {
  public:
    KeepAliveServer() {
        server_.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::to_string(request.remote_port), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~KeepAliveServer() {
        // Stopping first ends the listen loop; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/port"; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Linux lists one directory per thread of the process under /proc/self/task, so the number of
// entries is the number of live threads.
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

class TransferWorkerTest : public NetworkTest {
  protected:
    // Runs one GET to its end and returns the body only if "finished" was reported exactly once. A
    // failed request gives an empty result, which callers compare with the text they expect.
    std::string fetch(const std::string& url) {
        RecordingDelegate told;
        RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(&told, url, KVHTTPRequest::kMethodGet);
        request->start();
        EXPECT_TRUE(pumpUntil([&told] { return told.done(); }));
        return told.count("finished") == 1 ? request->getResponseString() : std::string();
    }
};

TEST_F(TransferWorkerTest, RequestsOneAfterAnotherUseTheSameConnection) {
    KeepAliveServer keepAlive;
    const std::string first = fetch(keepAlive.url());
    ASSERT_FALSE(first.empty());
    // If the first answer named port 40000, the next three must name it too, since a new
    // connection would normally come from another client port. Numbering starts at 2 because the
    // first fetch was request 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fetch(keepAlive.url()), first) << "request " << i + 2;
}

TEST_F(TransferWorkerTest, ClosedConnectionsAreReplacedWithoutFailures) {
    // The shared test server closes every connection after one answer.
    server.answer("/once", "{}");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fetch(server.url("/once")), "{}") << "request " << i + 1;
}

TEST_F(TransferWorkerTest, RequestsInFlightTogetherAddNoThreads) {
    server.answer("/warm", "{}");
    // A complete request first, so that threads started on first use already exist when the
    // baseline is counted.
    ASSERT_EQ(fetch(server.url("/warm")), "{}");
    const size_t before = threadCount();

    // The held replies keep all eight transfers open at once, which is the moment the thread count
    // has to be taken.
    server.route("/held", [](const Exchange&) { return Reply{200, "", "text/plain", true}; });
    RecordingDelegate told;
    std::vector<RefPtr<KVHTTPRequest>> requests;
    for (int i = 0; i < 8; ++i) {
        requests.emplace_back(
            KVHTTPRequest::createWithUrl(&told, server.url("/held"), KVHTTPRequest::kMethodGet));
        requests.back()->start();
    }
    // Nine is the warm-up request plus the eight held ones, as the server counts from its
    // construction.
    ASSERT_TRUE(server.waitForRequests(9, kGenerousSeconds)) << "not all eight transfers reached the server";
    EXPECT_EQ(threadCount(), before);

    for (auto& request : requests) request->cancel();
    // cancel() alone does not finish the job: each request stays in the cancelled state until its
    // transfer is dropped, so this pumps until none is left there.
    ASSERT_TRUE(pumpUntil([&requests] {
        for (auto& request : requests) {
            if (request->getRequestState() == KVHTTPRequest::kStateCancelled) return false;
        }
        return true;
    })) << "a cancelled transfer was not dropped";
    // One more step gives a stray callback the chance to arrive before the check that cancelled
    // requests told the delegate nothing.
    step(1);
    EXPECT_TRUE(told.calls.empty());
}

}  // namespace
}  // namespace nettest
