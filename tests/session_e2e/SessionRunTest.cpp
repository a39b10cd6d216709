// A play session of the game recorded in the desktop host against a real slots-server (a guest's
// login and daily bonus, paging to the next machine, spins, a store purchase) and replayed headless
// with the server gone: to the same checksums as recorded; with a recorded answer edited, to the
// first frame that differs; and a recording (of a Facebook login) holds no token or secret.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "BuildSettings.h"
#include "HostProcess.h"
#include "ServerRunFixture.h"
#include "engine/platform/SessionTape.h"

namespace {

namespace fs = std::filesystem;
using engine::TapeLine;

// Surface pixels, origin top left, on the default 960 x 640 surface.
const std::string kSession = std::string("wait 1\n") +
                             "tap 680 490\nwait 5\n"     // sign in as a guest
                             "tap 225 350\nwait 5\n"     // the daily bonus's first cup
                             "tap 480 490\nwait 2\n"     // its summary's close button
                             "tap 618 594\nwait 1.5\n"   // page to the next machine
                             "tap 836 594\nwait 3\n"     // spin
                             "tap 836 594\nwait 3\n"     // and again
                             "tap 290 33\nwait 1\n"      // the top bar's buy button
                             "tap 800 266\nwait 2.5\n"   // the store's first row
                             "tap 480 540\nwait 0.5\n";  // close the store
constexpr int kChecksumEvery = 30;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SessionRunTest : public gallery_test::ServerRunFixture {
  protected:
    SessionRunTest() : ServerRunFixture("slots-session-") {}

    // Plays `script` against a fresh server, recording into recording.jsonl; the server is stopped after.
    void record(const std::string& script, const std::string& hostOptions = "") {
        ASSERT_TRUE(server_.start(SLOTS_SERVER, path("server"))) << server_.log();
        std::ofstream(path("input.txt")) << script;
        e2e::HostProcess host;
        ASSERT_TRUE(host.start(server_.lobbyUrl(), path("data"),
                               "--data-dir '" + path("device") + "' --script '" + path("input.txt") +
                                   "' --checksum-every " + std::to_string(kChecksumEvery) + " --record '" +
                                   path("recording.jsonl") + "' " + hostOptions));
        ASSERT_EQ(host.wait(), 0) << host.output();
        recordLog_ = host.output();
        server_.stop();
    }

    // Replays `file` with nothing listening at the lobby address; the host's exit code and output.
    int replay(const std::string& file, std::string& output) {
        // The replay's own settings directory goes under this test's directory.
        fs::create_directories(path("tmp"));
        setenv("TMPDIR", path("tmp").c_str(), 1);
        e2e::HostProcess host;
        if (!host.start("http://127.0.0.1:9/", path("replay-data"), "--replay '" + file + "'")) return -1;
        const int code = host.wait();
        output = host.output();
        return code;
    }

    std::vector<TapeLine> recorded() const {
        engine::TapeReading reading = engine::readTapeFile(path("recording.jsonl"));
        EXPECT_TRUE(reading.tape.has_value()) << reading.error;
        return reading.tape ? reading.tape->lines : std::vector<TapeLine>{};
    }

    std::string recordLog_;
};

TEST_F(SessionRunTest, ARecordedSessionReplaysHeadlessAndOfflineToTheSameChecksums) {
    record(kSession);
    if (HasFatalFailure()) return;
    const std::vector<TapeLine> lines = recorded();
    // The session did what it was meant to: every one of these reached the server and came back.
    std::string requests;
    size_t checks = 0, touches = 0, answers = 0;
    for (const TapeLine& line : lines) {
        if (line.kind == TapeLine::Kind::Send) requests += line.text + "\n";
        checks += line.kind == TapeLine::Kind::Check;
        answers += line.kind == TapeLine::Kind::Answer && line.exchange.status == 200;
        touches +=
            line.kind == TapeLine::Kind::Input && line.input.kind == engine::SessionInput::Kind::TouchBegin;
    }
    for (const char* path : {"/player/create", "/player/collectpreday", "/app/quorvelTypeA.spin?"}) {
        EXPECT_NE(requests.find(path), std::string::npos) << path << "\n" << requests;
    }
    EXPECT_EQ(touches, 9u);
    EXPECT_GE(answers, 8u);
    // The purchase: the store asked of the host, its result given back to the game.
    bool asked = false, paid = false;
    for (const TapeLine& line : lines) {
        asked |= line.kind == TapeLine::Kind::Callout && line.name == "buyItem";
        paid |= line.kind == TapeLine::Kind::Input && line.input.name == "androidPaymentSucceed";
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(paid);

    std::smatch ran;
    ASSERT_TRUE(std::regex_search(recordLog_, ran, std::regex("run ended after (\\d+) frames")))
        << recordLog_;
    std::string output;
    ASSERT_EQ(replay(path("recording.jsonl"), output), 0) << output;
    EXPECT_NE(output.find("replay: all " + ran[1].str() + " frames as recorded (" + std::to_string(checks) +
                          " checksums matched)"),
              std::string::npos)
        << output;
    EXPECT_GT(checks, 20u);
}

TEST_F(SessionRunTest, AReplayOfAnEditedAnswerStopsAtTheFirstFrameThatDiffers) {
    // Into the lobby only: the balance of the login answer is shown in the top bar.
    record(kSession.substr(0, kSession.find("tap 618 594")));
    if (HasFatalFailure()) return;
    std::string text = readAll(path("recording.jsonl"));
    const std::regex credits("\\\\\"credits\\\\\":200000");
    ASSERT_TRUE(std::regex_search(text, credits)) << "the login answer's balance is not in the recording";
    text =
        std::regex_replace(text, credits, "\\\"credits\\\":200777", std::regex_constants::format_first_only);
    std::ofstream(path("edited.jsonl"), std::ios::binary) << text;

    uint64_t answeredAt = 0;
    for (const TapeLine& line : recorded()) {
        if (line.kind == TapeLine::Kind::Answer && answeredAt == 0) answeredAt = line.frame;
    }
    std::string output;
    ASSERT_EQ(replay(path("edited.jsonl"), output), 1) << output;
    std::smatch stop;
    ASSERT_TRUE(
        std::regex_search(output, stop,
                          std::regex("replay: frame (\\d+) differs from the recording: expected the frame "
                                     "checksum [0-9a-f]{16}, the replay drew [0-9a-f]{16} \\(the last "
                                     "checksum that matched was frame (\\d+)\\)")))
        << output;
    const uint64_t frame = std::stoull(stop[1]);
    // The frames before the edited answer drew as recorded; the first checked frame after it that
    // shows the balance is where it stops, the checkpoint before it having matched.
    EXPECT_GT(frame, answeredAt);
    EXPECT_EQ(std::stoull(stop[2]), frame - kChecksumEvery);
    EXPECT_EQ(output.find("all "), std::string::npos) << output;

    // The unedited recording replays whole.
    ASSERT_EQ(replay(path("recording.jsonl"), output), 0) << output;
}

TEST_F(SessionRunTest, ARecordingHoldsNoTokenOrSecret) {
    // A Facebook login this time: its token passes from the host to the game and on to the server.
    const std::string facebookToken = "fb-3c7e91d2a5b8";
    std::string script = kSession.substr(0, kSession.find("tap 618 594")) + "tap 836 594\nwait 3\n";
    script.replace(script.find("tap 680 490"), 11, "tap 280 490");
    record(script, "--facebook-token " + facebookToken);
    if (HasFatalFailure()) return;
    const std::string text = readAll(path("recording.jsonl"));
    ASSERT_NE(text.find("/app/quorvelTypeA.spin?"), std::string::npos);
    ASSERT_NE(text.find("fbloginsuccess"), std::string::npos);
    ASSERT_NE(recordLog_.find("Facebook login succeeded"), std::string::npos) << recordLog_;
    EXPECT_EQ(text.find(facebookToken), std::string::npos);
    // Every token the server issued and every request key went out as "***" and nothing else.
    const std::regex tokenValue("[?&]token=([^&\" ]*)"), keyValue("[?&]key=([^&\" ]*)"),
        facebookValue("[?&]at=([^&\" ]*)");
    const std::regex tokenMember("\\\\\"token\\\\\":\\\\\"([^\\\\]*)\\\\\"");
    // Each kind of secret occurs, and every occurrence is masked.
    for (const std::regex* pattern : {&tokenValue, &keyValue, &facebookValue, &tokenMember}) {
        size_t found = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it, ++found) {
            EXPECT_EQ((*it)[1].str(), "***") << (*it)[0].str();
        }
        EXPECT_GT(found, 0u);
    }
    EXPECT_NE(text.find("\\\"token\\\":\\\"***\\\""), std::string::npos);
    EXPECT_EQ(text.find(settings::kApiSecret), std::string::npos);
}

}  // namespace
