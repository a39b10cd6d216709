// The request base: decode before the caller hears, and the three outcomes a caller can see.
#include <gtest/gtest.h>
#include <json/value.h>

#include <thread>

#include "NetworkTest.h"
#include "engine/base/RefPtr.h"
#include "network/BaseNetworkRequest.h"

namespace nettest {
namespace {

using engine::RefPtr;

// Records what its decoder saw; can reject every answer.
class ProbeRequest : public BaseNetworkRequest {
  public:
    static ProbeRequest* create(KVHTTPRequestDelegate* delegate, const std::string& url) {
        return engine::createRef<ProbeRequest>(delegate, url, kMethodGet, kTimeoutSeconds);
    }
    int decodes = 0;
    std::string decodedBody;
    std::string status;
    std::thread::id decodeThread;
    bool reject = false;

  protected:
    // Keeps copies of what it is handed, because the parsed tree and the text are only references
    // here. The counter lets a test tell "never decoded" from "decoded an empty answer", which the
    // copied text alone could not show.
    void decodeAnswer(const Json::Value& root, const std::string& body) override {
        ++decodes;
        decodedBody = body;
        // A missing status reads as empty text, so the probe itself does not demand the member.
        status = root.get("status", "").asString();
        decodeThread = std::this_thread::get_id();
        // The flag is only ever lowered here. An answer the probe accepts must therefore get its
        // true from the base class, and that is what the table below checks.
        if (reject) decodeOk = false;
    }
};

// Notes the request's decode flag at the moment it is told, and on which thread.
struct CallerDelegate : RecordingDelegate {
    void requestFinished(KVHTTPRequest* request) override {
        RecordingDelegate::requestFinished(request);
        // Copied during the callback, because reading the flag after the loop has run would not
        // prove that decoding came before the report. The cast holds because the tests hand this
        // delegate to ProbeRequest objects only.
        decodeOkWhenTold = static_cast<BaseNetworkRequest*>(request)->decodeOk;
        toldOn = std::this_thread::get_id();
    }
    bool decodeOkWhenTold = false;
    std::thread::id toldOn;
};

class BaseNetworkRequestTest : public NetworkTest {
  protected:
    // A failed ASSERT leaves this helper but not the test that called it, so callers still check
    // the recorded calls themselves.
    void run(ProbeRequest* request) {
        request->start();
        ASSERT_TRUE(pumpUntil([this] { return caller.done(); }));
    }
    // A member of the fixture, so it outlives the requests that the test bodies hold in local
    // variables and that point to it.
    CallerDelegate caller;
};

TEST_F(BaseNetworkRequestTest, CompletedTransfersAreDecodedBeforeTheCallerHears) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        bool reject;
        bool decodeOk;
        int decodes;
    };
    // A row with zero decodes must end with the flag down. The 503 row shows that the HTTP status
    // does not matter to the decoder: its body is decoded like that of a 200.
    const Case cases[] = {
        {"answer", R"({"status":"ok"})", 200, false, true, 1},
        {"answer the class rejects", R"({"status":"error"})", 200, true, false, 1},
        {"answer with an error status code", R"({"status":"ok"})", 503, false, true, 1},
        {"empty body", "", 200, false, false, 0},
        {"body that is not JSON", "<html>", 200, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each row; otherwise the second row would count two "finished" calls
        // and could stop waiting at once.
        caller = CallerDelegate();
        server.answer("/probe", c.body, c.status);
        RefPtr<ProbeRequest> request = ProbeRequest::create(&caller, server.url("/probe"));
        // Must be set before the start, since the decoder reads it while the transfer is being
        // completed.
        request->reject = c.reject;
        run(request.get());
        // Fatal on purpose: the next line indexes the first recorded call.
        ASSERT_EQ(caller.count("finished"), 1u);
        EXPECT_EQ(caller.calls[0].request, request.get());
        EXPECT_EQ(caller.decodeOkWhenTold, c.decodeOk);
        EXPECT_EQ(request->decodes, c.decodes);
        // Without a decode the copy stays empty, so comparing it would wrongly fail the "<html>"
        // row.
        if (c.decodes) {
            EXPECT_EQ(request->decodedBody, c.body);
        }
        // An undecodable body is still a completed transfer, so the error code stays 0 and
        // decodeOk alone carries the verdict.
        EXPECT_EQ(request->getErrorCode(), 0);
    }
}

TEST_F(BaseNetworkRequestTest, FailedTransferReachesTheCallerUndecoded) {
    RefPtr<ProbeRequest> request =
        ProbeRequest::create(&caller, "http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    run(request.get());
    EXPECT_EQ(caller.count("failed"), 1u);
    EXPECT_EQ(caller.count("finished"), 0u);
    EXPECT_EQ(request->decodes, 0);
    EXPECT_FALSE(request->decodeOk);
    EXPECT_EQ(request->getErrorCode(), 0);
}

TEST_F(BaseNetworkRequestTest, CancelledRequestIsNeverDecodedNorReported) {
    server.answer("/probe", R"({"status":"ok"})");
    RefPtr<ProbeRequest> request = ProbeRequest::create(&caller, server.url("/probe"));
    request->start();
    request->cancel();
    // A count of 1 means that only the local RefPtr is left, so whatever held the request during
    // the transfer has let go of it.
    ASSERT_TRUE(pumpUntil([&request] { return request->getReferenceCount() == 1; }));
    // A few more turns of the loop give a late report the chance to show itself before the
    // recorder is checked for silence.
    step(3);
    EXPECT_TRUE(caller.calls.empty());
    EXPECT_EQ(request->decodes, 0);
}

TEST_F(BaseNetworkRequestTest, InitSetsTheTimeoutInWholeSeconds) {
    // 7.9 seconds loses its fraction before the conversion to milliseconds: 7 * 1000 = 7000,
    // neither 7900 nor the 8000 that rounding would give.
    RefPtr<ProbeRequest> request = engine::createRef<ProbeRequest>(&caller, server.url("/"), 0, 7.9f);
    EXPECT_EQ(request->getTimeoutMs(), 7000);
}

TEST_F(BaseNetworkRequestTest, DecodeThreadDecodesAwayAndReportsOnTheMainLoop) {
    server.answer("/probe", R"({"status":"threaded"})");
    RecordingDelegate transfer;  // the transfer itself reports here, so the probe is not decoded yet
    RefPtr<ProbeRequest> request = ProbeRequest::create(&caller, server.url("/probe"));
    // Initialising again redirects the transfer's report to the plain recorder, while the caller
    // given to create() is still the one told after the threaded decode.
    request->initWithDelegate(&transfer, server.url("/probe"), KVHTTPRequest::kMethodGet);
    request->start();
    ASSERT_TRUE(pumpUntil([&transfer] { return transfer.done(); }));
    // Proves that the transfer alone decoded nothing, so the single decode counted below belongs
    // to the decode thread.
    ASSERT_EQ(request->decodes, 0);

    request->createDecodeThread();
    ASSERT_TRUE(pumpUntil([this] { return caller.done(); }));
    EXPECT_EQ(request->decodes, 1);
    EXPECT_EQ(request->status, "threaded");
    // The test's own thread pumps the loop, so its id stands for the main loop: the decode must
    // differ from it and the report must match it.
    EXPECT_NE(request->decodeThread, std::this_thread::get_id());
    EXPECT_EQ(caller.toldOn, std::this_thread::get_id());
    EXPECT_TRUE(caller.decodeOkWhenTold);
    // The report may arrive before the decode work has dropped its reference; two more steps let
    // the count settle at the local RefPtr's 1.
    step(2);
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

}  // namespace
}  // namespace nettest
