// A replay checks the library against its recording: what it takes as recorded is answered, and the
// first thing that differs stops it with a message naming the frame and what was expected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SessionPlayer.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Session;
using engine::SessionPlayer;
using engine::TapeLine;

// The start of every tape line built here; fields that a kind does not use keep their defaults.
TapeLine at(uint64_t frame, TapeLine::Kind kind) {
    TapeLine line;
    line.frame = frame;
    line.kind = kind;
    return line;
}

// The value is in milliseconds, as wallClockMillis returns it.
TapeLine wall(uint64_t frame, int64_t value) {
    TapeLine line = at(frame, TapeLine::Kind::Clock);
    line.name = "wall";
    line.value = value;
    return line;
}

// The ticket ties a request to its answer: the tape line of the answer must carry the same number,
// and openExchange hands that number to the library.
TapeLine send(uint64_t frame, uint64_t ticket, const std::string& request) {
    TapeLine line = at(frame, TapeLine::Kind::Send);
    line.number = ticket;
    line.text = request;
    return line;
}

// A successful transfer with status 200; the frame is the one at which takeExchange may first
// return it.
TapeLine answer(uint64_t frame, uint64_t ticket, const std::string& body) {
    TapeLine line = at(frame, TapeLine::Kind::Answer);
    line.number = ticket;
    line.exchange.transferred = true;
    line.exchange.status = 200;
    line.exchange.body = body;
    return line;
}

// The arguments stay empty, which is why a mismatch message shows the call as getUUID() with
// nothing in the brackets.
TapeLine callout(uint64_t frame, const std::string& name, const std::string& reply) {
    TapeLine line = at(frame, TapeLine::Kind::Callout);
    line.name = name;
    line.answer = reply;
    return line;
}

TapeLine check(uint64_t frame, uint64_t sum) {
    TapeLine line = at(frame, TapeLine::Kind::Check);
    line.number = sum;
    return line;
}

// Leaves the tape's header at its defaults, since these tests set only the lines. The order of the
// lines is kept as given.
engine::Tape tapeOf(std::vector<TapeLine> lines) {
    engine::Tape tape;
    tape.lines = std::move(lines);
    return tape;
}

class SessionPlayerTest : public engine::testing::EngineTest {
  protected:
    // One frame as the host runs it.
    void frame(Session& session) {
        // The replay's own calls must enclose the engine step: beforeFrame moves the replay on to
        // the next frame, and afterFrame comes once the frame's work is done.
        session.beforeFrame();
        step(1);
        session.afterFrame();
    }
};

TEST_F(SessionPlayerTest, ARunThatTakesEverythingAsRecordedEndsWithTheRecording) {
    // No view draws pixels here, so the frames' checksum is 0.
    SessionPlayer player(tapeOf({wall(0, 1766570000123), callout(0, "getUUID", "device-1"),
                                 send(1, 4, "GET http://h/a"), answer(3, 4, "{\"ok\":1}"), check(3, 0)}));
    // Both readings happen before the first beforeFrame, while the replay is still at frame 0,
    // where the tape has them.
    EXPECT_EQ(player.wallClockMillis(), 1766570000123);
    // The callback would return a different text, so getting "device-1" proves that the reply came
    // from the tape.
    EXPECT_EQ(player.hostCall("getUUID", "", [] { return std::string("asked the host"); }), "device-1");
    frame(player);
    // One frame has run, so this request is made at frame 1 as recorded, and it receives the
    // recorded ticket 4.
    EXPECT_EQ(player.openExchange("GET http://h/a"), 4u);
    EXPECT_FALSE(player.takeExchange(4).has_value());
    frame(player);
    EXPECT_FALSE(player.takeExchange(4).has_value());  // recorded at frame 3
    EXPECT_EQ(player.state(), Session::State::Running);
    // The third frame is written out instead of calling frame(), because the answer has to be
    // taken between beforeFrame and afterFrame. The closing afterFrame then meets the checksum of
    // frame 3, the last line on the tape.
    player.beforeFrame();
    const std::optional<engine::HttpExchange> due = player.takeExchange(4);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->body, "{\"ok\":1}");
    player.afterFrame();
    EXPECT_EQ(player.state(), Session::State::Finished) << player.message();
    EXPECT_EQ(player.message(), "replay: all 3 frames as recorded (1 checksums matched)");
}

TEST_F(SessionPlayerTest, RecordedHostEventsAreGivenAtTheirFrame) {
    std::vector<unsigned> seenAt;
    unsigned frames = 0;
    engine::setHostEventHandler("probe", [&](const std::vector<std::string>& args) -> std::string {
        EXPECT_EQ(args, std::vector<std::string>{"x"});
        // The counter goes up only after frame() returns, so a 2 stored here means that two frames
        // were complete and the handler ran during the third call.
        seenAt.push_back(frames);
        return std::string();
    });
    TapeLine event = at(2, TapeLine::Kind::Input);
    event.input.kind = engine::SessionInput::Kind::HostEvent;
    event.input.name = "probe";
    event.input.args = {"x"};
    SessionPlayer player(tapeOf({event, at(4, TapeLine::Kind::End)}));
    // What the host itself sends during a replay is not part of it.
    player.input(event.input);
    // Had the direct input call above reached the handler, seenAt would also hold a 0.
    for (; frames < 4; ++frames) frame(player);
    EXPECT_EQ(seenAt, std::vector<unsigned>{2});
    // The handler refers to local variables of this test, so it must be gone before they are.
    engine::setHostEventHandler("probe", nullptr);
}

// One way to depart from a tape. The expected text is only a part of the message, so a case may
// leave out the beginning, as AnotherCallout does.
struct Divergence {
    const char* name;
    std::vector<TapeLine> lines;
    std::function<void(SessionPlayer&)> run;  // what the library does, frame by frame
    const char* expected;
};

class ReplayDivergence : public SessionPlayerTest, public ::testing::WithParamInterface<Divergence> {};

// The reason must be found both in the player's message and in the log.
TEST_P(ReplayDivergence, StopsAtTheFirstFrameThatDiffersAndSaysWhatWasExpected) {
    SessionPlayer player(tapeOf(GetParam().lines));
    GetParam().run(player);
    EXPECT_EQ(player.state(), Session::State::Diverged);
    EXPECT_NE(player.message().find(GetParam().expected), std::string::npos) << player.message();
    EXPECT_TRUE(logContains(GetParam().expected));
}

// Moves the replay on without an engine step: after frames(p, 1) the player is at frame 1, and
// whatever the case does next counts as happening there.
void frames(SessionPlayer& player, int count) {
    for (int i = 0; i < count; ++i) {
        player.beforeFrame();
        player.afterFrame();
    }
}

// Each tape ends at frame 5, later than the point where its case departs, so the recording cannot
// run out first. AnotherPicture expects checksum 1 where nothing is drawn and the sum is 0.
// ARequestNeverSent is reported at frame 2, because the request could still be made until frame 1
// was over. The names become parts of test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayDivergence,
    ::testing::Values(
        Divergence{"AnotherRequest",
                   {send(1, 1, "GET http://h/a?token=***"), at(5, TapeLine::Kind::End)},
                   [](SessionPlayer& p) {
                       // Puts the replay at frame 1, where the tape has its request, so that only
                       // the URL differs. Both token values appear as *** in the message.
                       frames(p, 1);
                       p.openExchange("GET http://h/b?token=real-value");
                   },
                   "frame 1 differs from the recording: expected the request GET http://h/a?token=***, the "
                   "library sent GET http://h/b?token=***"},
        Divergence{
            "AnotherPicture",
            {check(2, 1), at(5, TapeLine::Kind::End)},
            [](SessionPlayer& p) { frames(p, 3); },
            "frame 2 differs from the recording: expected the frame checksum 0000000000000001, the replay "
            "drew 0000000000000000 (the last checksum that matched was frame 0)"},
        Divergence{
            "AReadingTooMany",
            {wall(0, 5), at(5, TapeLine::Kind::End)},
            [](SessionPlayer& p) {
                // The first call uses up the only recorded reading; the second finds none left.
                p.wallClockMillis();
                p.wallClockMillis();
            },
            "frame 0 differs from the recording: the library took a wall clock reading that the recording "
            "does not have"},
        Divergence{"AReadingEarly",
                   {wall(2, 5), at(5, TapeLine::Kind::End)},
                   [](SessionPlayer& p) {
                       // The reading is on the tape, but for frame 2, and this one is taken at
                       // frame 1. The message therefore names the later frame instead of calling
                       // the reading unrecorded.
                       frames(p, 1);
                       p.wallClockMillis();
                   },
                   "frame 1 differs from the recording: the library took a wall clock reading here; the "
                   "recording has it at frame 2"},
        Divergence{"ARequestNeverSent",
                   {send(1, 1, "GET http://h/a"), at(5, TapeLine::Kind::End)},
                   [](SessionPlayer& p) { frames(p, 2); },
                   "frame 2 differs from the recording: the library did not take the request GET http://h/a "
                   "that the recording has at frame 1"},
        Divergence{"AnotherCallout",
                   {callout(0, "getUUID", "d"), at(5, TapeLine::Kind::End)},
                   [](SessionPlayer& p) { p.hostCall("getADID", "", nullptr); },
                   "expected the call-out getUUID(), the library called getADID()"}),
    [](const ::testing::TestParamInfo<Divergence>& shown) { return std::string(shown.param.name); });

// The wrong request at frame 0 ends the replay. The tape still holds an answer for frame 1, a
// checksum of 9 that an empty picture would not match, and a clock reading; none of them may
// produce an answer or replace the first message.
TEST_F(SessionPlayerTest, AfterADivergenceNothingMoreIsAnsweredOrReported) {
    SessionPlayer player(tapeOf({send(0, 1, "GET http://h/a"), answer(1, 1, "x"), check(1, 9), wall(2, 7),
                                 at(3, TapeLine::Kind::End)}));
    // Ticket 0 stands for a request that was not accepted.
    EXPECT_EQ(player.openExchange("GET http://h/other"), 0u);
    const std::string first = player.message();
    frames(player, 3);
    EXPECT_FALSE(player.takeExchange(1).has_value());
    player.wallClockMillis();
    EXPECT_EQ(player.message(), first);
    EXPECT_EQ(player.state(), Session::State::Diverged);
}

}  // namespace
