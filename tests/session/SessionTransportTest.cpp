// Both HTTP transports inside a recorded session: recorded against a real server in the test process,
// the exchange is written down without its secrets; replayed, the same request gets the recorded
// answer at the recorded frame and nothing reaches the network.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "NetworkTest.h"
#include "app/Util.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/SessionPlayer.h"
#include "engine/platform/SessionRecorder.h"
#include "network/KVHTTPRequest.h"

namespace nettest {
namespace {

using engine::RefPtr;

// The token appears in the request URL and in the server's answer, so one search of the tape
// covers both places. kMaskedAnswer is kAnswer with only the token's value replaced, and it is the
// body that a replay delivers.
constexpr char kToken[] = "tok-7f3a9c21e5";
constexpr char kAnswer[] = R"({"token":"tok-7f3a9c21e5","coins":1200})";
constexpr char kMaskedAnswer[] = R"({"token":"***","coins":1200})";

// Tests call record(), run a request to its end, then call replay() and make the same request
// again with a new delegate or callback. Recorder and player take turns as the one global session,
// and both use the file at tapePath().
class SessionTransportTest : public NetworkTest {
  protected:
    // The session and the HttpClient are global, so both are cleared before the base class takes
    // down the rest; otherwise the next test would inherit them.
    void TearDown() override {
        engine::setSession(nullptr);
        engine::HttpClient::destroyInstance();
        NetworkTest::TearDown();
    }

    // Joined without a separator, so writableDir() has to end in one.
    std::string tapePath() const { return writableDir() + "session.jsonl"; }

    std::string tapeText() const {
        std::ifstream in(tapePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void record() {
        std::string error;
        auto recorder = engine::SessionRecorder::open(tapePath(), engine::TapeHeader{}, error);
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on.
        ASSERT_TRUE(recorder) << error;
        engine::setSession(std::move(recorder));
    }

    void replay() {
        // The recording is finished before the player opens the same file, so that it reads a
        // complete tape.
        engine::session().finish();
        std::string error;
        auto player = engine::SessionPlayer::open(tapePath(), writableDir() + "replay", error);
        ASSERT_TRUE(player) << error;
        engine::setSession(std::move(player));
    }

    // Frames as the host runs them, until `done` (true) or `limit` frames.
    bool framesUntil(const std::function<bool()>& done, int limit, int& frames) {
        // The condition is tested before each frame, so frames ends as the number of frames run
        // until done became true, and as 0 if it already was.
        for (frames = 0; frames < limit && !done(); ++frames) {
            engine::session().beforeFrame();
            step(1);
            engine::session().afterFrame();
            // Gives the server and the transport real time to work. With a limit of 5000 frames
            // the wait lasts at least five seconds before giving up.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so that success during the last permitted frame still counts.
        return done();
    }

    // The recorded frame of the answer to the ticket 1.
    uint64_t answerFrame() const {
        std::ifstream in(tapePath());
        engine::TapeReading reading = engine::readTape(in);
        // The first answer is enough, as each test that asks records a single request. A result of
        // 0 means that the tape has none.
        for (const engine::TapeLine& line : reading.tape->lines)
            if (line.kind == engine::TapeLine::Kind::Answer) return line.frame;
        return 0;
    }
};

TEST_F(SessionTransportTest, AGameRequestIsRecordedWithoutItsTokenAndReplayedAtItsFrameOffline) {
    server.answer("/player/login", kAnswer);
    const std::string url = server.url("/player/login?token=") + kToken + "&uid=u1";
    record();
    // Each run has its own delegate, so the counts of the live request cannot pass for those of
    // the replay.
    RecordingDelegate live;
    RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(&live, url, KVHTTPRequest::kMethodGet);
    request->start();
    int liveFrames = 0;
    ASSERT_TRUE(framesUntil([&] { return live.done(); }, 5000, liveFrames));
    ASSERT_EQ(live.count("finished"), 1u);
    EXPECT_EQ(request->getResponseString(), kAnswer);

    replay();
    const std::string text = tapeText();
    EXPECT_EQ(text.find(kToken), std::string::npos) << text;
    EXPECT_NE(text.find("token=***&uid=u1"), std::string::npos) << text;
    // Taken after the live request; an unchanged count at the end shows that the replayed one
    // never reached the server.
    const size_t before = server.received().size();

    RecordingDelegate replayed;
    // Uses the URL with the real token although the tape holds only ***, so the comparison has to
    // be made on masked text.
    RefPtr<KVHTTPRequest> again = KVHTTPRequest::createWithUrl(&replayed, url, KVHTTPRequest::kMethodGet);
    again->start();
    int replayFrames = 0;
    ASSERT_TRUE(framesUntil([&] { return replayed.done(); }, 5000, replayFrames));
    EXPECT_EQ(replayed.count("finished"), 1u);
    EXPECT_EQ(again->getResponseString(), kMaskedAnswer);
    EXPECT_EQ(again->getResponseStatusCode(), 200);
    // Delivered during the frame it was recorded on.
    EXPECT_EQ(static_cast<uint64_t>(replayFrames), answerFrame());
    EXPECT_EQ(server.received().size(), before);
    EXPECT_EQ(engine::session().state(), engine::Session::State::Finished) << engine::session().message();
}

TEST_F(SessionTransportTest, AFailedGameRequestReplaysAsTheSameFailure) {
    // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
    // record.
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/player/login";
    record();
    RecordingDelegate live;
    RefPtr<KVHTTPRequest> request = KVHTTPRequest::createWithUrl(&live, url, KVHTTPRequest::kMethodPost);
    request->start();
    int frames = 0;
    ASSERT_TRUE(framesUntil([&] { return live.done(); }, 5000, frames));
    ASSERT_EQ(live.count("failed"), 1u);
    // The replay is compared with the code seen live rather than with a fixed one, so the test
    // does not depend on how the platform reports a refused connection.
    const int code = request->getCurlCode();

    replay();
    RecordingDelegate replayed;
    RefPtr<KVHTTPRequest> again = KVHTTPRequest::createWithUrl(&replayed, url, KVHTTPRequest::kMethodPost);
    again->start();
    ASSERT_TRUE(framesUntil([&] { return replayed.done(); }, 5000, frames));
    EXPECT_EQ(replayed.count("failed"), 1u);
    EXPECT_EQ(again->getCurlCode(), code);
    EXPECT_EQ(again->getCurlMessage(), request->getCurlMessage());
}

TEST_F(SessionTransportTest, AnEngineRequestIsRecordedAndReplayedOffline) {
    server.answer("/avatar.png", "picture bytes");
    record();
    std::string seen;
    // Starts a request and returns at once. The callback fills seen with the status and the body,
    // which makes a non-empty seen the sign that the answer has arrived.
    const auto fetch = [&seen](const std::string& url) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback(nullptr, [&seen](engine::HttpClient*, engine::HttpResponse* response) {
            const std::vector<char>& body = response->getResponseData();
            seen = std::to_string(response->getResponseCode()) + " " + std::string(body.begin(), body.end());
        });
        engine::HttpClient::getInstance()->send(request);
    };
    fetch(server.url("/avatar.png"));
    int frames = 0;
    ASSERT_TRUE(framesUntil([&] { return !seen.empty(); }, 5000, frames));
    EXPECT_EQ(seen, "200 picture bytes");

    replay();
    // Drops the client that served the live request, so the next getInstance call sets up another
    // one while the replay is the current session.
    engine::HttpClient::destroyInstance();
    const size_t before = server.received().size();
    // Without this the wait below would end at frame 0 with the live result.
    seen.clear();
    fetch(server.url("/avatar.png"));
    ASSERT_TRUE(framesUntil([&] { return !seen.empty(); }, 5000, frames));
    EXPECT_EQ(seen, "200 picture bytes");
    EXPECT_EQ(static_cast<uint64_t>(frames), answerFrame());
    EXPECT_EQ(server.received().size(), before);
}

TEST_F(SessionTransportTest, TheNullTwinIsAFixedOfflineWorld) {
    // The server could answer this request, so the failure below comes from the session and not
    // from a missing route.
    server.answer("/player/login", kAnswer);
    engine::setSession(std::make_unique<engine::NullSession>());
    RecordingDelegate delegate;
    RefPtr<KVHTTPRequest> request =
        KVHTTPRequest::createWithUrl(&delegate, server.url("/player/login"), KVHTTPRequest::kMethodGet);
    request->start();
    int frames = 0;
    // Ten frames are enough because no network is involved; the request must fail almost at once.
    ASSERT_TRUE(framesUntil([&] { return delegate.done(); }, 10, frames));
    EXPECT_EQ(delegate.count("failed"), 1u);
    EXPECT_TRUE(server.received().empty());

    // Read twice to show that the wall clock stands still.
    EXPECT_EQ(Util::getCurrentTime(), engine::NullSession::kWallClockMillis);
    EXPECT_EQ(Util::getCurrentTime(), engine::NullSession::kWallClockMillis);
    engine::Session& twin = engine::session();
    EXPECT_EQ(twin.randomSeed("util"), 0u);
    const int64_t first = twin.frameClockNanos();
    // The frame clock does move, by one sixtieth of a second per reading: 1000000000 / 60 is
    // 16666666 nanoseconds in whole numbers.
    EXPECT_EQ(twin.frameClockNanos() - first, 1000000000 / 60);
    // The result is empty, not the callback's text, so the host's reply is not used.
    EXPECT_EQ(twin.hostCall("getUUID", "", [] { return std::string("asked the host"); }), "");
}

}  // namespace
}  // namespace nettest
