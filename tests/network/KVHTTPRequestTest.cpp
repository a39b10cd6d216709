// The HTTP request engine against a real server in the test process.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

#include "NetworkTest.h"
#include "engine/base/RefPtr.h"
#include "network/KVHTTPRequest.h"

namespace nettest {
namespace {

using engine::RefPtr;

// Runs KVHTTPRequest against a server in the test process and checks what the server received,
// what the delegate heard and what the request reports about itself. A typical test sets a route,
// builds and configures a request, then calls runToCompletion, which starts it and pumps the main
// loop. Pumping is needed because a worker does the transfer while a frame delivers the result.
// Configuration has to come before start(), since later changes are refused. Some tests hold
// frames back to examine the time between the worker's end and delivery.
class KVHTTPRequestTest : public NetworkTest {
  protected:
    // Starts `request` and pumps the main loop until its delegate hears.
    void runToCompletion(KVHTTPRequest* request) {
        request->start();
        // A fatal assertion in a helper leaves the helper and not the calling test, so callers
        // still check the delegate's counts before they use the results.
        ASSERT_TRUE(pumpUntil([this] { return delegate.done(); })) << "no completion within the bound";
    }

    // The requests hold a pointer to this. The test framework builds a new fixture for each test,
    // so no calls carry over.
    RecordingDelegate delegate;
};

TEST_F(KVHTTPRequestTest, PostBodyHasSortedEscapedFieldsAndATrailingAmpersand) {
    server.answer("/form", R"({"status":"ok"})");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/form"), KVHTTPRequest::kMethodPost);
    request->addPOSTValue("uid", "a b");
    request->addPOSTValue("appVer", "332");
    runToCompletion(request.get());

    ASSERT_EQ(delegate.count("finished"), 1u);
    const std::vector<Exchange> seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // uid was added first, yet appVer leads because fields go out in key order. The space becomes
    // %20 and not a plus sign, and the last field ends in & like the others.
    EXPECT_EQ(seen[0].body, "appVer=332&uid=a%20b&");
    EXPECT_EQ(request->getResponseString(), R"({"status":"ok"})");
}

TEST_F(KVHTTPRequestTest, RepeatedFieldKeepsItsPlaceAndTakesTheNewValue) {
    server.answer("/form", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/form"), KVHTTPRequest::kMethodPost);
    request->addPOSTValue("b", "1");
    request->addPOSTValue("a", "x&y=z");
    request->addPOSTValue("b", "2");
    runToCompletion(request.get());
    ASSERT_EQ(server.received().size(), 1u);
    // The second "b" replaces the value 1 and adds no second field. The & and = inside the value
    // of "a" are escaped, so a server cannot take them for separators.
    EXPECT_EQ(server.received()[0].body, "a=x%26y%3Dz&b=2&");
}

TEST_F(KVHTTPRequestTest, PostWithoutFieldsSendsAnEmptyBody) {
    server.answer("/empty", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/empty"), KVHTTPRequest::kMethodPost);
    runToCompletion(request.get());
    const std::vector<Exchange> seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "");
    // The length must be stated as 0 and not left out, so that the server knows at once that no
    // body follows.
    const auto length = seen[0].headers.find("Content-Length");
    ASSERT_NE(length, seen[0].headers.end());
    EXPECT_EQ(length->second, "0");
}

TEST_F(KVHTTPRequestTest, RawPostDataReplacesTheFields) {
    server.answer("/raw", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/raw"), KVHTTPRequest::kMethodGet);
    // The request is created as a GET and given a field. setPOSTData turns it into a POST and
    // sends its text alone, so "dropped" must not appear in the body.
    request->addPOSTValue("dropped", "1");
    request->setPOSTData(R"({"a":1})");
    runToCompletion(request.get());
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].body, R"({"a":1})");
}

TEST_F(KVHTTPRequestTest, ServerErrorStatusStillFinishesWithItsBody) {
    server.answer("/broken", "internal trouble", 500);
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/broken"), KVHTTPRequest::kMethodGet);
    runToCompletion(request.get());
    ASSERT_EQ(delegate.count("finished"), 1u);
    // Failure means that the transfer broke down, not that the server was unhappy. A 500 answer is
    // a finished request with curl code 0, so callers have to look at the status code themselves.
    EXPECT_EQ(delegate.count("failed"), 0u);
    EXPECT_EQ(delegate.calls[0].request, request.get());
    EXPECT_EQ(request->getRequestState(), KVHTTPRequest::kStateCompleted);
    EXPECT_EQ(request->getResponseStatusCode(), 500);
    EXPECT_EQ(request->getResponseString(), "internal trouble");
    EXPECT_EQ(request->getCurlCode(), 0);
    EXPECT_EQ(request->getCurlMessage(), "");
}

TEST_F(KVHTTPRequestTest, UnreachableHostFailsWithCurlsMessage) {
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/nothing";
    RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(&delegate, url, KVHTTPRequest::kMethodGet);
    request->setTimeout(5);
    const auto started = std::chrono::steady_clock::now();
    runToCompletion(request.get());
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    ASSERT_EQ(delegate.count("failed"), 1u);
    EXPECT_EQ(delegate.count("finished"), 0u);
    EXPECT_EQ(request->getRequestState(), KVHTTPRequest::kStateFailed);
    EXPECT_EQ(request->getCurlCode(), CURLE_COULDNT_CONNECT);
    EXPECT_EQ(request->getCurlMessage(), curl_easy_strerror(CURLE_COULDNT_CONNECT));
    // A refused connection has to be reported at once and not after the five-second timeout has
    // run out.
    EXPECT_LT(elapsed, 5.0);
    // Results belong to completed requests only.
    clearLogs();
    // Reading the result of a failed request gives empty text and logs the assertion, and the
    // process goes on. The logs were cleared just before, so the message must come from this call.
    EXPECT_EQ(request->getResponseString(), "");
    EXPECT_TRUE(logContains("Assert failed: getResponseString: Request not completed"));
}

TEST_F(KVHTTPRequestTest, SilentHostFailsAtTheTimeout) {
    // This route leaves the request without an answer, so the timeout is what ends it.
    server.route("/silent", [](const Exchange&) { return Reply{200, "", "text/plain", true}; });
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/silent"), KVHTTPRequest::kMethodGet);
    request->setTimeout(1.9f);  // truncated to one second
    EXPECT_EQ(request->getTimeoutMs(), 1000);
    const auto started = std::chrono::steady_clock::now();
    runToCompletion(request.get());
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    ASSERT_EQ(delegate.count("failed"), 1u);
    EXPECT_EQ(request->getCurlCode(), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(request->getCurlMessage(), curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    // The lower bound allows 10 ms of clock difference below the 1000 ms timeout. The upper bound
    // is wide, so a busy machine does not fail the test.
    EXPECT_GE(elapsed, 0.99);
    EXPECT_LT(elapsed, kGenerousSeconds);
}

TEST_F(KVHTTPRequestTest, TimeoutIsTruncatedToWholeSecondsAndUnusableValuesKeepTheDefault) {
    struct Case {
        float seconds;
        long ms;
    };
    // 7.9 becomes 7 whole seconds, so 7000 ms. 0.5 is a usable value and is cut to 0, not replaced
    // by the default. A negative number, one too large for the milliseconds, and NaN leave the
    // default in place; converting the last two to an integer type would be undefined behaviour.
    const Case cases[] = {
        {7.9f, 7000},
        {20.0f, 20000},
        {0.5f, 0},
        {-3.0f, KVHTTPRequest::kDefaultTimeoutMs},
        {1e30f, KVHTTPRequest::kDefaultTimeoutMs},
        {std::numeric_limits<float>::quiet_NaN(), KVHTTPRequest::kDefaultTimeoutMs},
    };
    for (const Case& c : cases) {
        RefPtr<KVHTTPRequest> request =
            KVHTTPRequest::createWithUrl(&delegate, server.url("/"), KVHTTPRequest::kMethodGet);
        request->setTimeout(c.seconds);
        EXPECT_EQ(request->getTimeoutMs(), c.ms) << c.seconds;
    }
}

// Records the state it dies in, so a test can tell that the worker had finished first.
class TrackedRequest : public KVHTTPRequest {
  public:
    // Writes through both pointers without a check, so they must be set before the last reference
    // goes, and their targets must outlive the request. The base part is still whole here, so its
    // state can be read.
    ~TrackedRequest() override {
        *stateAtDestruction = getRequestState();
        *destroyed = true;
    }
    int* stateAtDestruction = nullptr;
    bool* destroyed = nullptr;
};

TEST_F(KVHTTPRequestTest, CancelRightAfterStartDeliversNothingAndOutlivesItsWorker) {
    server.route("/slow", [](const Exchange&) { return Reply{200, "", "text/plain", true}; });
    int stateAtDestruction = -1;
    bool destroyed = false;
    // Held by a raw pointer so that the test can give up its own reference at a chosen moment. A
    // RefPtr would keep the request alive to the end of the scope.
    auto* request = new TrackedRequest();
    request->stateAtDestruction = &stateAtDestruction;
    request->destroyed = &destroyed;
    ASSERT_TRUE(request->initWithDelegate(&delegate, server.url("/slow"), KVHTTPRequest::kMethodGet));
    std::string event;
    request->setScriptListener([&event](const std::string& name, KVHTTPRequest*) { event = name; });

    request->start();
    request->cancel();
    request->release();  // the transfer's own reference is now the only one
    // The caller's reference is gone, but the transfer still holds one. It is given back by a
    // frame and none has run yet, so this check does not race with the worker.
    EXPECT_FALSE(destroyed);

    // Once this returns, the request is freed and its pointer must not be used, so the checks
    // below read the locals it wrote to.
    ASSERT_TRUE(pumpUntil([&destroyed] { return destroyed; })) << "the cancelled request was never freed";
    EXPECT_TRUE(delegate.calls.empty());
    // A state of "in progress" here would mean that the object died while its worker was still
    // using it.
    EXPECT_EQ(stateAtDestruction, KVHTTPRequest::kStateFailed);
    // Cancelling silences the delegate, but the script listener is still told.
    EXPECT_EQ(event, "cancelled");
}

// Notes the thread it is told on and whether the request was still alive then.
struct ThreadNotingDelegate : RecordingDelegate {
    // Reads the flag through its pointer, so that must be set before the request starts. The flag
    // is still false if the request is freed after this call and not before it.
    void requestFinished(KVHTTPRequest* request) override {
        RecordingDelegate::requestFinished(request);
        toldOn = std::this_thread::get_id();
        aliveWhenTold = !*destroyed;
    }
    std::thread::id toldOn;
    bool aliveWhenTold = false;
    bool* destroyed = nullptr;
};

TEST_F(KVHTTPRequestTest, FinishedTransferWaitsForAFrameAndHoldsTheLastReferenceUntilThen) {
    server.answer("/held", R"({"status":"ok"})");
    int stateAtDestruction = -1;
    bool destroyed = false;
    ThreadNotingDelegate told;
    told.destroyed = &destroyed;
    auto* request = new TrackedRequest();
    request->stateAtDestruction = &stateAtDestruction;
    request->destroyed = &destroyed;
    ASSERT_TRUE(request->initWithDelegate(&told, server.url("/held"), KVHTTPRequest::kMethodGet));
    request->start();
    request->release();  // the caller lets go at once; the transfer's reference remains

    // No frame runs while the worker finishes: nothing may be delivered off the main loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls the state without stepping a frame, so the worker ends while its result stays
    // undelivered. Using the pointer after release() is valid here because the transfer's
    // reference lasts until a frame runs. The deadline keeps a stuck transfer from hanging the
    // test.
    while (request->getRequestState() == KVHTTPRequest::kStateInProgress &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(request->getRequestState(), KVHTTPRequest::kStateCompleted);
    // Gives a delivery from the worker thread time to show up before the next line says there was
    // none.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(told.calls.empty());
    EXPECT_FALSE(destroyed);

    // One frame must do both jobs in order: tell the delegate, then give the reference back. That
    // frees the request, so the pointer is dead from here on.
    step(1);
    ASSERT_EQ(told.count("finished"), 1u);
    EXPECT_EQ(told.toldOn, std::this_thread::get_id());
    EXPECT_TRUE(told.aliveWhenTold);
    EXPECT_TRUE(destroyed) << "the transfer's reference was not given back after delivery";
    EXPECT_EQ(stateAtDestruction, KVHTTPRequest::kStateCompleted);
}

TEST_F(KVHTTPRequestTest, CancelAfterTheWorkerEndedStillDeliversNothing) {
    server.answer("/quick", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/quick"), KVHTTPRequest::kMethodGet);
    request->start();
    ASSERT_TRUE(server.waitForRequests(1, kGenerousSeconds));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (request->getRequestState() == KVHTTPRequest::kStateInProgress &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The worker has ended but no frame has run, so a finished result is waiting. Cancelling now
    // must drop it.
    request->cancel();
    // Several frames run, so a late delivery would have its chance to appear.
    step(3);
    EXPECT_TRUE(delegate.calls.empty());
    // The worker had already settled the state, and a late cancel does not rewrite it to failed.
    // The RefPtr keeps the request readable.
    EXPECT_EQ(request->getRequestState(), KVHTTPRequest::kStateCompleted);
}

TEST_F(KVHTTPRequestTest, InFlightCountsAStartedRequestUntilAFramesPollGivesItBack) {
    server.answer("/quick", "{}");
    server.route("/slow", [](const Exchange&) { return Reply{200, "", "text/plain", true}; });
    // The count is static and shared by all requests, so the test compares it with its starting
    // value and does not expect zero.
    const int before = KVHTTPRequest::countInFlight();
    RefPtr<KVHTTPRequest> answered =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/quick"), KVHTTPRequest::kMethodGet);
    RefPtr<KVHTTPRequest> cancelled =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/slow"), KVHTTPRequest::kMethodGet);
    answered->start();
    cancelled->start();
    EXPECT_EQ(KVHTTPRequest::countInFlight(), before + 2);

    // Ended on the worker but not yet polled: still out, its reference not given back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (answered->getRequestState() == KVHTTPRequest::kStateInProgress &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answered->getRequestState(), KVHTTPRequest::kStateCompleted);
    // Completion on the worker does not lower the count. Code that waits for it to fall must
    // therefore keep frames running, or it waits for ever.
    EXPECT_EQ(KVHTTPRequest::countInFlight(), before + 2);

    cancelled->cancel();
    // Both requests return their references through polls, the cancelled one as well, so the count
    // falls back by two.
    ASSERT_TRUE(pumpUntil([before] { return KVHTTPRequest::countInFlight() == before; }));
    // The single call belongs to the answered request; the cancelled one adds neither a finish nor
    // a failure.
    EXPECT_EQ(delegate.count("finished"), 1u);
    EXPECT_EQ(delegate.count("failed"), 0u);
}

TEST_F(KVHTTPRequestTest, BodyLargerThanTheBufferStepArrivesWhole) {
    std::string body;
    // Five steps and 123 bytes make the body outgrow several buffer steps and end off a step
    // boundary. Multiplying by 7 runs through all 256 byte values, zero included, so code that
    // stops at a NUL would lose data.
    for (size_t i = 0; body.size() < 5 * KVHTTPRequest::kBufferStep + 123; ++i) body += char(i * 7 % 256);
    server.route("/big", [&body](const Exchange&) {
        return Reply{200, body, "application/octet-stream", false};
    });
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/big"), KVHTTPRequest::kMethodGet);
    runToCompletion(request.get());

    ASSERT_EQ(delegate.count("finished"), 1u);
    EXPECT_EQ(request->getResponseString(), body);
    const std::vector<unsigned char> data = request->getResponseData();
    EXPECT_EQ(std::string(data.begin(), data.end()), body);

    const std::string path = writableDir() + "/body.bin";
    ASSERT_TRUE(request->saveResponseData(path));
    std::ifstream saved(path, std::ios::binary);
    // The file is read back while the request is still alive, so saveResponseData must have
    // written everything out before it returned.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), body);
    // Missing directories are not created: the save returns false and logs the assertion.
    EXPECT_FALSE(request->saveResponseData(writableDir() + "/missing/dir/body.bin"));
    EXPECT_TRUE(logContains("Assert failed: saveResponseData: open file failure"));
}

TEST_F(KVHTTPRequestTest, HeadersGoOutAndComeBackRaw) {
    server.answer("/headers", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/headers"), KVHTTPRequest::kMethodGet);
    // The header is passed as one complete line, name and value together, and the server sees the
    // two parts split.
    request->addRequestHeader("X-Slots-Test: 42");
    request->setAcceptEncoding(1);
    runToCompletion(request.get());

    const Exchange seen = server.received().at(0);
    const auto custom = seen.headers.find("X-Slots-Test");
    ASSERT_NE(custom, seen.headers.end());
    EXPECT_EQ(custom->second, "42");
    const auto encoding = seen.headers.find("Accept-Encoding");
    ASSERT_NE(encoding, seen.headers.end());
    // The argument 1 given to setAcceptEncoding comes out as gzip alone.
    EXPECT_EQ(encoding->second, "gzip");
    const auto user = seen.headers.find("User-Agent");
    ASSERT_NE(user, seen.headers.end());
    EXPECT_EQ(user->second, "libcurl");

    const std::vector<std::string>& headers = request->getResponseHeaders();
    ASSERT_FALSE(headers.empty());
    // The status line is kept as the first header, and lines keep their CRLF ending. Code that
    // compares header values has to allow for it.
    EXPECT_EQ(headers.front().rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_EQ(headers.front().substr(headers.front().size() - 2), "\r\n");
}

TEST_F(KVHTTPRequestTest, CompressedAnswerIsDecoded) {
    const std::string body(20000, 'z');
    server.route("/gz", [&body](const Exchange&) { return Reply{200, body, "text/plain", false}; });
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/gz"), KVHTTPRequest::kMethodGet);
    request->setAcceptEncoding(1);
    runToCompletion(request.get());
    // Without this check a server that sent plain text would pass too, because the body would
    // match either way. The raw headers still name the encoding although the body has been
    // decoded.
    bool compressed = false;
    for (const std::string& line : request->getResponseHeaders()) {
        compressed = compressed || line.find("Content-Encoding: gzip") != std::string::npos;
    }
    EXPECT_TRUE(compressed) << "the server did not compress; the test shows nothing";
    EXPECT_EQ(request->getResponseString(), body);
}

TEST_F(KVHTTPRequestTest, SetUpAfterStartIsRefusedAndLogged) {
    server.answer("/once", "{}");
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/once"), KVHTTPRequest::kMethodGet);
    request->start();
    // These three calls come after start(), so they are logged and ignored. The checks below show
    // that nothing leaked through: the default timeout stays, the method is still GET, and the
    // server sees one request.
    request->setTimeout(1);
    request->addPOSTValue("late", "1");
    request->start();
    EXPECT_TRUE(logContains("Assert failed: setTimeout: request not idle"));
    EXPECT_TRUE(logContains("Assert failed: addPOSTValue: request not idle"));
    EXPECT_TRUE(logContains("Assert failed: start: request not idle"));
    ASSERT_TRUE(pumpUntil([this] { return delegate.done(); }));
    EXPECT_EQ(request->getTimeoutMs(), KVHTTPRequest::kDefaultTimeoutMs);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "GET");
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(KVHTTPRequestTest, ScriptListenerHearsHowTheRequestEnded) {
    server.answer("/ok", "{}");
    struct Case {
        std::string url;
        std::string event;
    };
    const Case cases[] = {
        {server.url("/ok"), "completed"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", "failed"},
    };
    for (const Case& c : cases) {
        std::string event;
        // There is no delegate here, so the listener alone must be enough. The event string is
        // declared before the request because the listener keeps a reference to it.
        RefPtr<KVHTTPRequest> request =
            KVHTTPRequest::createWithUrl(nullptr, c.url, KVHTTPRequest::kMethodGet);
        request->setScriptListener([&event](const std::string& name, KVHTTPRequest*) { event = name; });
        request->start();
        ASSERT_TRUE(pumpUntil([&event] { return !event.empty(); })) << c.url;
        EXPECT_EQ(event, c.event) << c.url;
    }
}

TEST_F(KVHTTPRequestTest, DownloadReportsProgressAgainstTheProbedLength) {
    const std::string body(300000, 'd');
    server.route("/file", [&body](const Exchange&) {
        return Reply{200, body, "application/octet-stream", false};
    });
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/file"), KVHTTPRequest::kMethodGet);
    request->setIsDownload(true);
    runToCompletion(request.get());
    ASSERT_EQ(delegate.count("finished"), 1u);
    EXPECT_EQ(request->getResponseString().size(), body.size());
    const std::vector<Exchange> seen = server.received();
    // Download mode costs two exchanges: a HEAD to learn the length, then the transfer itself.
    // Routes used for downloads have to answer both.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "HEAD");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(delegate.progress.empty());
    for (const auto& [soFar, expected] : delegate.progress) {
        // The total is the probed length, 300000, in each report, so the progress can be shown as
        // a fraction from the first one.
        EXPECT_EQ(expected, static_cast<long>(body.size()));
        EXPECT_GT(soFar, 0);
        EXPECT_LE(soFar, expected);
    }
}

TEST_F(KVHTTPRequestTest, OnlyHttpAndHttpsAddressesAreFetched) {
    // The file really exists, so a request for it would succeed if the scheme were let through. A
    // missing file would fail for the wrong reason.
    const std::string secret = writableDir() + "secret.txt";
    std::ofstream(secret) << "local file";
    server.answer("/plain", "{}");
    const struct {
        std::string url, setUrl;  // setUrl: replaced before start, when not empty
        bool fetched;
    } cases[] = {
        {server.url("/plain"), "", true},
        {"file://" + secret, "", false},
        {server.url("/plain"), "file://" + secret, false},
        {"FILE://" + secret, "", false},
        {"dict://127.0.0.1:" + std::to_string(server.port()) + "/d", "", false},
        {"gopher://127.0.0.1:" + std::to_string(server.port()) + "/", "", false},
    };
    for (const auto& c : cases) {
        RecordingDelegate told;
        RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(&told, c.url, KVHTTPRequest::kMethodGet);
        // Swapping the address after creation shows that a check made at creation alone would not
        // be enough.
        if (!c.setUrl.empty()) request->setRequestUrl(c.setUrl);
        request->start();
        ASSERT_TRUE(pumpUntil([&told] { return told.done(); })) << c.url;
        EXPECT_EQ(told.count("finished"), c.fetched ? 1u : 0u) << c.url << " " << c.setUrl;
        if (!c.fetched) {
            // The exact code matters, because a refused connection would also count as a failure.
            // The dict and gopher rows use the test server's own port, so the scheme is what stops
            // them.
            EXPECT_EQ(request->getCurlCode(), CURLE_UNSUPPORTED_PROTOCOL) << c.url << " " << c.setUrl;
        }
    }
}

TEST_F(KVHTTPRequestTest, DownloadOfAFileAddressProbesNothingAndFails) {
    const std::string secret = writableDir() + "secret.bin";
    // A file of known, nonzero size gives a probe something to report if it were to open the
    // address.
    std::ofstream(secret) << std::string(1000, 's');
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, "file://" + secret, KVHTTPRequest::kMethodGet);
    request->setIsDownload(true);
    runToCompletion(request.get());
    EXPECT_EQ(delegate.count("failed"), 1u);
    EXPECT_TRUE(delegate.progress.empty()) << "the local file's length leaked through the probe";
}

}  // namespace
}  // namespace nettest
