// HttpClient against a real local server: avatar-style downloads, failures, time-outs, TLS checks
// and the lifetime of the receiver.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// The explicit length of 16 matters because the data holds NUL bytes. Built from the bare literal,
// the string would end at the first NUL, after 8 bytes, and the body comparison would no longer
// show that binary data survives.
const std::string kAvatarBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// A receiver that reports when it is destroyed.
class Receiver : public engine::Ref {
  public:
    // The pointer is borrowed, so the flag must outlive the receiver, whose destructor writes
    // through it.
    explicit Receiver(bool* destroyed) : destroyed_(destroyed) {}
    ~Receiver() override { *destroyed_ = true; }

  private:
    bool* destroyed_;
};

// What the response callback copied out, so that a test can check it after the callback has
// returned. The status starts at -1 because 0 is a real result here: tests expect it when a
// transfer fails without an HTTP answer, and a callback that never ran must not look like that.
struct Delivery {
    bool delivered = false;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    std::string url;
    std::string tag;
    bool onMainThread = false;
    int calls = 0;
};

// Runs a real HTTP server on its own thread while the test thread plays the engine's main loop.
// get() queues a request, stepUntil() steps frames until the callback has filled a Delivery, and
// the /held route lets a test keep a transfer open for as long as it needs.
class HttpClientTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        server_.set_tcp_nodelay(true);
        server_.Get("/avatar/7", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kAvatarBytes, "image/png");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such avatar", "text/plain");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/avatar/7"); });
        // Parks the server's handler until releaseHeld(). The arrival is counted first, so
        // waitForHeldRequest() can tell that the transfer is really in progress.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++heldArrived_;
            changed_.notify_all();
            // Waiting gives up the mutex, so the test thread can still take it. The 20 second
            // limit is longer than the 15 seconds of stepUntil(), so a stuck test fails on its own
            // check before a late answer arrives. If released_ is already set, the handler answers
            // at once.
            changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known and url() works as soon
        // as SetUp() ends. Letting the system pick the port avoids clashes with other processes.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost and leave listen() running for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // SetUp() runs on the thread that later steps the frames, so this is the id the callbacks
        // are compared with.
        mainThread_ = std::this_thread::get_id();
    }

    void TearDown() override {
        // The client goes first, which abandons transfers still open before the server is taken
        // down. Releasing the held handlers before stop() and join() keeps the shutdown from
        // waiting out their 20 seconds.
        HttpClient::destroyInstance();
        releaseHeld();
        server_.stop();
        thread_.join();
        EngineTest::TearDown();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Sends a GET whose callback copies the response into `out`. That Delivery is captured by
    // reference and must live until the callback has run or the client is destroyed. The request
    // is returned so that a test can wrap its callback before stepping a frame; the receiver may
    // be null.
    HttpRequest* get(const std::string& address, const std::string& tag, engine::Ref* receiver,
                     Delivery& out) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(address);
        request->setTag(tag);
        request->setResponseCallback(receiver, [this, &out](HttpClient*, HttpResponse* response) {
            out.delivered = true;
            ++out.calls;
            out.succeeded = response->isSucceed();
            out.status = response->getResponseCode();
            // Copying by iterators takes the whole buffer, whereas treating it as C text would
            // stop at the first NUL.
            out.body.assign(response->getResponseData().begin(), response->getResponseData().end());
            out.error = response->getErrorBuffer();
            out.url = response->getUrl();
            out.tag = response->getTag();
            out.onMainThread = std::this_thread::get_id() == mainThread_;
        });
        HttpClient::getInstance()->send(request);
        return request;
    }

    // Steps frames until the condition holds, within a generous bound.
    bool stepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The condition is tested before the first frame, so one that already holds costs no step.
        // The short sleep gives the transfer time to progress and bounds the loop at roughly 7500
        // frames in 15 seconds.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool waitForHeldRequest() {
        // Steps no frames, so the request has to reach the server without help from the main loop.
        // The predicate also covers a request that arrived before this call.
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(15), [this] { return heldArrived_ > 0; });
    }

    void releaseHeld() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays set for the rest of the test, so later requests to /held are answered without
        // waiting.
        released_ = true;
        changed_.notify_all();
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // This counter and released_ are shared between the server's threads and the test thread; both
    // are read and written under mutex_.
    int heldArrived_ = 0;
    bool released_ = false;
};

TEST_F(HttpClientTest, AvatarDownloadSucceedsOnTheMainLoop) {
    Delivery delivery;
    get(url("/avatar/7"), "uid-7", nullptr, delivery);
    // No frame has been stepped since send(), so the request must still count as pending however
    // fast the server answers.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 1u);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_TRUE(delivery.succeeded);
    EXPECT_EQ(delivery.status, 200);
    EXPECT_EQ(delivery.body, kAvatarBytes);  // binary, NUL bytes included
    EXPECT_EQ(delivery.error, "");
    EXPECT_EQ(delivery.url, url("/avatar/7"));
    EXPECT_EQ(delivery.tag, "uid-7");
    EXPECT_TRUE(delivery.onMainThread);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    // Further frames after delivery would expose a callback that is run twice.
    step(5);
    EXPECT_EQ(delivery.calls, 1);
}

TEST_F(HttpClientTest, NotFoundIsAFailedResponseWithItsStatus) {
    Delivery delivery;
    get(url("/missing"), "uid-404", nullptr, delivery);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_FALSE(delivery.succeeded);
    // The server did answer, so the status is kept although the response counts as failed.
    // Failures without an answer report 0 instead.
    EXPECT_EQ(delivery.status, 404);
    EXPECT_EQ(delivery.error, "HTTP 404");
    EXPECT_EQ(delivery.tag, "uid-404");
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
    Delivery delivery;
    get(url("/moved"), "uid-7", nullptr, delivery);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_TRUE(delivery.succeeded);
    EXPECT_EQ(delivery.body, kAvatarBytes);
    EXPECT_EQ(delivery.url, url("/moved"));  // the request's URL, as the caller gave it
}

TEST_F(HttpClientTest, TimeOutFailsWithoutAStatus) {
    // Far shorter than the handler's 20 second wait, so the client gives up first. The handler
    // stays parked until TearDown() releases it.
    HttpClient::getInstance()->setTimeout(0.3f);
    Delivery delivery;
    get(url("/held"), "slow", nullptr, delivery);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_FALSE(delivery.succeeded);
    EXPECT_EQ(delivery.status, 0);
    EXPECT_NE(delivery.error.find("timed out"), std::string::npos) << delivery.error;
}

TEST_F(HttpClientTest, UnreachableServerFails) {
    // A port the server has just given up is a good choice for a refused connection, since it was
    // valid a moment ago and now has no listener.
    const int closedPort = port_;
    server_.stop();
    thread_.join();
    // TearDown() joins thread_ unconditionally, and joining a std::thread that was already joined
    // throws. An empty thread gives it something to join.
    thread_ = std::thread([] {});
    Delivery delivery;
    get("http://127.0.0.1:" + std::to_string(closedPort) + "/avatar/7", "gone", nullptr, delivery);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_FALSE(delivery.succeeded);
    EXPECT_EQ(delivery.status, 0);
    EXPECT_FALSE(delivery.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    const char* urls[] = {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"};
    for (const char* address : urls) {
        SCOPED_TRACE(address);
        // A fresh Delivery per address makes stepUntil() wait for this request rather than see the
        // flag of the previous one.
        Delivery delivery;
        get(address, "t", nullptr, delivery);
        ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
        EXPECT_FALSE(delivery.succeeded);
        EXPECT_EQ(delivery.body, "");
        EXPECT_FALSE(delivery.error.empty());
    }
}

TEST_F(HttpClientTest, ReceiverIsReleasedOnlyAfterDelivery) {
    bool destroyed = false;
    auto* receiver = new Receiver(&destroyed);
    Delivery delivery;
    bool aliveInCallback = false;
    HttpRequest* request = get(url("/held"), "uid-9", receiver, delivery);
    const auto inner = request->getCallback();
    // The wrapper is installed before release(), while the test's own reference still keeps the
    // receiver alive during the swap. It notes the receiver's state before passing the response on
    // to the recording callback.
    request->setResponseCallback(receiver, [&](HttpClient* client, HttpResponse* response) {
        aliveInCallback = !destroyed;
        inner(client, response);
    });
    receiver->release();  // from here on only the request keeps it

    ASSERT_TRUE(waitForHeldRequest());
    // Ten frames pass with the transfer known to be open, so the receiver must survive ordinary
    // frames and not just the moment of sending.
    step(10);
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(delivery.delivered);

    releaseHeld();
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(delivery.succeeded);
    // stepUntil() returns right after the frame that delivered, so the receiver must already be
    // released by the end of that frame.
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, ShutdownAbandonsTransfersAndReleasesTheirReceivers) {
    bool destroyed = false;
    auto* receiver = new Receiver(&destroyed);
    Delivery delivery;
    get(url("/held"), "uid-1", receiver, delivery);
    receiver->release();
    ASSERT_TRUE(waitForHeldRequest());

    // The handler is still parked, so the client has to drop a transfer that cannot finish. The
    // receiver must be gone when this call returns, with no further frame needed.
    HttpClient::destroyInstance();
    EXPECT_TRUE(destroyed);
    step(3);
    EXPECT_FALSE(delivery.delivered);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    Delivery first;
    Delivery second;
    HttpRequest* request = get(url("/missing"), "first", nullptr, first);
    const auto inner = request->getCallback();
    // Records the first response, then sends from inside the callback, while the client is still
    // delivering. Waiting for the second delivery is enough, because it cannot be sent before the
    // first has arrived.
    request->setResponseCallback(nullptr, [&](HttpClient* client, HttpResponse* response) {
        inner(client, response);
        get(url("/avatar/7"), "second", nullptr, second);
    });
    ASSERT_TRUE(stepUntil([&] { return second.delivered; }));
    EXPECT_EQ(first.status, 404);
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, NullTransportFailsEveryRequest) {
    // The server is up and the address is good, so the failure can come from the replaced
    // transport alone. It still has to arrive through the callback.
    HttpClient::getInstance()->setTransport(std::make_unique<engine::NullHttpTransport>());
    Delivery delivery;
    get(url("/avatar/7"), "offline", nullptr, delivery);
    ASSERT_TRUE(stepUntil([&] { return delivery.delivered; }));
    EXPECT_FALSE(delivery.succeeded);
    EXPECT_EQ(delivery.error, "no network transport");
}

TEST_F(HttpClientTest, TimeoutDefaultsToThirtySeconds) {
    EXPECT_FLOAT_EQ(HttpClient::getInstance()->getTimeout(), 30.0f);
    // Changes the shared instance; TearDown() destroys it, so the next test sees the default
    // again.
    HttpClient::getInstance()->setTimeout(2.5f);
    EXPECT_FLOAT_EQ(HttpClient::getInstance()->getTimeout(), 2.5f);
}

#ifdef SLOTS_TEST_TLS_CERT
// TLS against a server whose certificate is self-signed: refused by default, accepted once its
// certificate is the configured CA bundle.
class HttpClientTlsTest : public HttpClientTest {};

TEST_F(HttpClientTlsTest, PeerIsVerifiedAgainstTheCABundle) {
    httplib::SSLServer tls(SLOTS_TEST_TLS_CERT, SLOTS_TEST_TLS_KEY);
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/avatar/7", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAvatarBytes, "image/png");
    });
    const int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread tlsThread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string address = "https://127.0.0.1:" + std::to_string(tlsPort) + "/avatar/7";

    Delivery untrusted;
    // A self-signed certificate is not among the system's authorities, so the handshake fails
    // before any HTTP answer and the status stays 0.
    HttpClient::getInstance()->setCABundle("/etc/ssl/certs/ca-certificates.crt");
    get(address, "tls", nullptr, untrusted);
    ASSERT_TRUE(stepUntil([&] { return untrusted.delivered; }));
    EXPECT_FALSE(untrusted.succeeded);
    EXPECT_EQ(untrusted.status, 0);

    Delivery trusted;
    // The same client takes the new bundle for its next request. A self-signed certificate is its
    // own issuer, so listing it as an authority makes verification succeed.
    HttpClient::getInstance()->setCABundle(SLOTS_TEST_TLS_CERT);
    get(address, "tls", nullptr, trusted);
    ASSERT_TRUE(stepUntil([&] { return trusted.delivered; }));
    EXPECT_TRUE(trusted.succeeded) << trusted.error;
    EXPECT_EQ(trusted.body, kAvatarBytes);

    // listen_after_bind() blocks its thread until stop(), so joining first would never return.
    tls.stop();
    tlsThread.join();
}
#endif

}  // namespace
