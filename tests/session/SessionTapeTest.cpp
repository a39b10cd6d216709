// The recording's file format: what is refused (and how it is said), what survives a round trip,
// and which values never reach the file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/platform/SessionTape.h"

namespace {

using engine::TapeLine;

// A valid first line, used by the cases whose fault lies further down, so that the reader gets
// past the header.
const std::string kHeader =
    R"({"format":"slots-session","version":1,"width":960,"height":640,"checksumEvery":30})";

// Reads a tape from memory, so no test here needs a file.
engine::TapeReading read(const std::string& text) {
    std::istringstream in(text);
    return engine::readTape(in);
}

// The text may contain several lines, and expected may be any part of the error, with or without
// the line number.
struct Refusal {
    const char* name;
    std::string text;
    const char* expected;  // a part of the error
};

class RefusedTape : public ::testing::TestWithParam<Refusal> {};

// A refusal has two sides: no tape at all, not even the lines before the fault, and an error that
// gives the reason.
TEST_P(RefusedTape, IsRefusedWithTheLineAndTheReason) {
    const engine::TapeReading reading = read(GetParam().text);
    EXPECT_FALSE(reading.tape.has_value());
    EXPECT_NE(reading.error.find(GetParam().expected), std::string::npos) << reading.error;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, RefusedTape,
    ::testing::Values(
        Refusal{"Empty", "", "line 1: the file is empty"}, Refusal{"NotJson", "hello\n", "line 1: not JSON"},
        Refusal{"OtherFormat",
                R"({"format":"other","version":1})"
                "\n",
                "line 1: not a session recording"},
        Refusal{"FutureVersion",
                R"({"format":"slots-session","version":2,"width":960,"height":640,"checksumEvery":30})"
                "\n",
                "version 2 is not read here"},
        Refusal{"VersionAsText",
                R"({"format":"slots-session","version":"1","width":960,"height":640,"checksumEvery":30})",
                "\"version\" must be a whole number"},
        Refusal{"ZeroChecksumInterval",
                R"({"format":"slots-session","version":1,"width":960,"height":640,"checksumEvery":0})",
                "\"checksumEvery\" is out of range"},
        Refusal{"HugeSurface",
                R"({"format":"slots-session","version":1,"width":99999,"height":640,"checksumEvery":30})",
                "surface size"},
        Refusal{"TruncatedLine", kHeader + "\n" + R"({"f":3,"e":"clock","src":"wall","v":1)",
                "line 2: not JSON"},
        Refusal{"NotAnObject", kHeader + "\n[1,2]\n", "line 2: not a JSON object"},
        Refusal{"NegativeFrame", kHeader + "\n" + R"({"f":-1,"e":"back"})", "\"f\" must be a whole number"},
        Refusal{"UnknownEvent", kHeader + "\n" + R"({"f":1,"e":"teleport"})", "unknown event \"teleport\""},
        Refusal{"UnknownClock", kHeader + "\n" + R"({"f":1,"e":"clock","src":"moon","v":1})",
                "unknown clock"},
        Refusal{"ReadingAsText", kHeader + "\n" + R"({"f":1,"e":"clock","src":"wall","v":"12"})",
                "\"v\" must be a whole number"},
        Refusal{"BadTouchPhase",
                kHeader + "\n" + R"({"f":1,"e":"touch","phase":"hover","id":0,"x":1.0,"y":2.0})",
                "unknown touch phase"},
        Refusal{"HostArgsNotText", kHeader + "\n" + R"({"f":1,"e":"host","name":"a","args":[1]})",
                "\"args\" must hold strings"},
        Refusal{"BadBase64",
                kHeader + "\n" +
                    R"({"f":1,"e":"answer","x":1,"ok":true,"status":200,"code":0,"error":"","body64":"@@@"})",
                "\"body64\" is not base64"},
        Refusal{"ShortChecksum", kHeader + "\n" + R"({"f":30,"e":"check","sum":"abc"})", "16 hex digits"},
        Refusal{"FramesGoingBack",
                kHeader + "\n" +
                    R"({"f":5,"e":"back"})"
                    "\n"
                    R"({"f":4,"e":"back"})",
                "line 3: frame 4 comes after frame 5"}),
    [](const ::testing::TestParamInfo<Refusal>& shown) { return std::string(shown.param.name); });

TEST(SessionTape, EveryKindOfLineSurvivesARoundTrip) {
    // The frames run 0, 2, 3, 5, 6, 6, 30. They must not fall, or the reader would refuse the
    // tape; the two lines at frame 6 show that equal frames are accepted.
    std::vector<TapeLine> lines(7);
    lines[0].kind = TapeLine::Kind::Clock;
    lines[0].frame = 0;
    lines[0].name = "wall";
    lines[0].value = 1766570000123;
    lines[1].kind = TapeLine::Kind::Seed;
    lines[1].frame = 2;
    lines[1].name = "util";
    // The largest 64-bit unsigned value. It would not survive a detour through a signed integer or
    // a double, which holds only 53 bits exactly.
    lines[1].number = 18446744073709551615ull;
    lines[2].kind = TapeLine::Kind::Send;
    lines[2].frame = 3;
    lines[2].number = 7;
    lines[2].text = "GET http://127.0.0.1:1/app/x?a=1";
    lines[3].kind = TapeLine::Kind::Answer;
    lines[3].frame = 5;
    lines[3].number = 7;
    lines[3].exchange.transferred = true;
    lines[3].exchange.status = 200;
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 4 + 1 + 2 + 7 = 14 bytes. The bytes 0xff and 0xfe are never valid in UTF-8, so the body
    // cannot be stored as ordinary JSON text.
    lines[3].exchange.body = std::string("PK\x03\x04\0\xff\xfe binary", 14);
    lines[4].kind = TapeLine::Kind::Input;
    lines[4].frame = 6;
    lines[4].input.kind = engine::SessionInput::Kind::TouchMove;
    lines[4].input.id = 2;
    // Both coordinates are exact in binary, so writing them as decimal text need not cost any
    // precision.
    lines[4].input.x = 12.5f;
    lines[4].input.y = 600.25f;
    lines[5].kind = TapeLine::Kind::Input;
    lines[5].frame = 6;
    lines[5].input.kind = engine::SessionInput::Kind::HostEvent;
    lines[5].input.name = "uploadAvatar";
    // Quotes inside an argument must be escaped in the file and restored on reading.
    lines[5].input.args = {"1", "/a b/\"c\".png"};
    lines[6].kind = TapeLine::Kind::Check;
    lines[6].frame = 30;
    // Has its top bit set, so it is too large for a signed 64-bit number, and it fills all 16 hex
    // digits of the checksum field.
    lines[6].number = 0xfedcba9876543210ull;

    // Also shows that a default TapeHeader is written in a form that the reader accepts.
    std::string text = engine::headerLine(engine::TapeHeader{}) + "\n";
    for (const TapeLine& line : lines) text += engine::tapeLine(line) + "\n";
    const engine::TapeReading reading = read(text);
    // These two checks are ASSERTs because the code after them dereferences the tape and indexes
    // its lines.
    ASSERT_TRUE(reading.tape.has_value()) << reading.error;
    const std::vector<TapeLine>& back = reading.tape->lines;
    ASSERT_EQ(back.size(), lines.size());
    EXPECT_EQ(back[0].value, 1766570000123);
    EXPECT_EQ(back[1].number, 18446744073709551615ull);
    EXPECT_EQ(back[2].text, lines[2].text);
    EXPECT_EQ(back[3].exchange.body, lines[3].exchange.body);
    EXPECT_EQ(back[3].exchange.status, 200);
    EXPECT_EQ(back[4].input.kind, engine::SessionInput::Kind::TouchMove);
    EXPECT_EQ(back[4].input.id, 2);
    EXPECT_FLOAT_EQ(back[4].input.y, 600.25f);
    EXPECT_EQ(back[5].input.args, lines[5].input.args);
    EXPECT_EQ(back[6].number, 0xfedcba9876543210ull);
    // The index is added to the failure output, since the frame numbers alone would not tell the
    // two lines at frame 6 apart.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(back[i].frame, lines[i].frame) << i;
}

// For texts that must stay as they are, expected repeats the text.
struct Masking {
    const char* text;
    const char* expected;
};

class SecretMask : public ::testing::TestWithParam<Masking> {};

TEST_P(SecretMask, HidesTheValuesOfSecretNamesOnly) {
    // Registers "at" for the login case below. The case with date=3 then shows that a name merely
    // containing "at" is left alone.
    engine::addSecretName("at");
    EXPECT_EQ(engine::maskSecrets(GetParam().text), GetParam().expected);
}

// The same names are hidden in queries, form bodies and JSON. Case does not matter, as "Token"
// shows, and spaces around the colon are kept. An escaped quote does not end a value: everything
// up to the real closing quote becomes ***.
INSTANTIATE_TEST_SUITE_P(
    Texts, SecretMask,
    ::testing::Values(
        Masking{"GET http://h/app/x?skin=200&token=abc123&version=332",
                "GET http://h/app/x?skin=200&token=***&version=332"},
        Masking{"POST http://h/p adid=1&key=9f8e&uid=u&", "POST http://h/p adid=1&key=***&uid=u&"},
        Masking{"GET http://h/login?at=EAAB12&uid=3", "GET http://h/login?at=***&uid=3"},
        Masking{R"({"token":"t-1","coins":5,"nested":{"Token" : "t-2"}})",
                R"({"token":"***","coins":5,"nested":{"Token" : "***"}})"},
        Masking{R"({"token":"with \"quotes\" inside"})", R"({"token":"***"})"},
        // Names that merely contain a secret name, and an XML attribute called key, stay.
        Masking{"GET http://h/x?mytoken=1&tokens=2&date=3", "GET http://h/x?mytoken=1&tokens=2&date=3"},
        Masking{R"(<entry key="guestPlayerId" value="1" />)", R"(<entry key="guestPlayerId" value="1" />)"},
        Masking{R"({"token_count":3})", R"({"token_count":3})"}));

TEST(SessionTape, LongTextsAreMaskedWhole) {
    // A little over a million characters, to show that the length of a value neither stops the
    // masking nor leaves a remainder of it behind.
    const std::string value(1 << 20, 'v');
    EXPECT_EQ(engine::maskSecrets("{\"token\":\"" + value + "\"}"), "{\"token\":\"***\"}");
    EXPECT_EQ(engine::maskSecrets("GET http://h/?token=" + value), "GET http://h/?token=***");
    // A long text with no names in it must come back unchanged.
    const std::string words(1 << 20, ' ');
    EXPECT_EQ(engine::maskSecrets(words), words);
    // A value cut off with its answer is masked to the end.
    EXPECT_EQ(engine::maskSecrets("{\"coins\":5,\"token\":\"abc"), "{\"coins\":5,\"token\":\"***");
}

}  // namespace
