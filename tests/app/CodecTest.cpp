// MD5 against RFC 1321's suite and block boundaries; both Base64 codecs against RFC 4648.
#include <gtest/gtest.h>

#include <string>

#include "app/Base64.h"
#include "app/CBase64.h"
#include "app/CMD5.h"

namespace {

// The input is a std::string so that it can carry zero bytes and its own length.
struct DigestCase {
    std::string input;
    const char* hex;
};

// MD5 adds one marker byte and an 8-byte length. 55 bytes fill a block exactly (55 + 1 + 8 = 64),
// while 56 spill into a second one, so these lengths take different padding paths.
TEST(CMD5, MatchesKnownDigests) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Lengths around the 56-byte padding limit and the 64-byte block.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
        {std::string("\x00\xff\x10", 3), "481e4551ec039aada760901cf52b1917"},
    };
    for (const auto& c : cases) {
        CMD5 md5;
        md5.GenerateMD5(reinterpret_cast<const unsigned char*>(c.input.data()), c.input.size());
        // The object and the static shortcut must agree on the same input.
        EXPECT_EQ(md5.ToString(), c.hex) << "length " << c.input.size();
        EXPECT_EQ(CMD5::hexDigest(c.input), c.hex);
    }
}

// The second call must start from fresh state; if anything of "abc" were left, the result would
// not be the digest of "a" alone.
TEST(CMD5, ANewDigestReplacesTheOld) {
    CMD5 md5;
    md5.GenerateMD5(reinterpret_cast<const unsigned char*>("abc"), 3);
    md5.GenerateMD5(reinterpret_cast<const unsigned char*>("a"), 1);
    EXPECT_EQ(md5.ToString(), "0cc175b9c0f1b6a831c399e269772661");
}

struct Base64Case {
    std::string bytes;
    const char* text;
};

// The inputs of one to six bytes pass through each remainder of three twice, and so through two,
// one and no padding characters. The last row reaches "+" and "/", and has a zero byte that needs
// the explicit length.
const Base64Case kRfcCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff\x00", 3), "+/8A"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& c : kRfcCases) {
        EXPECT_EQ(encodeDataText(c.bytes), c.text);
        EXPECT_EQ(decodeDataText(c.text), c.bytes) << c.text;
        // The length counts padding but no terminator: 4 bytes give 8.
        EXPECT_EQ(base64EncodedLength(c.bytes.size()), std::string(c.text).size());
    }
}

// Stopping is not a failure: what was decoded before the stop is returned. Left-over characters
// give whole bytes only, as each carries 6 bits: three hold 18 bits, enough for 2 bytes, two hold
// 12 bits for 1 byte, and one holds too few for any.
TEST(Base64, DecodingStopsAtPaddingOrAForeignCharacter) {
    const Base64Case cases[] = {
        {"foo", "Zm9v=Zm9v"},  // stops at the first "="
        {"foo", "Zm9v Zm9v"},  // a blank is outside the alphabet
        {"foo", "Zm9v\nZm9v"},
        {"fo", "Zm8"},  // partial group of 3 gives 2 bytes
        {"f", "Zg"},    // of 2 gives 1
        {"", "Z"},      // of 1 gives none
        {"", "-_"},     // the URL-safe alphabet is not this one
        {"foob", "Zm9vYg"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeDataText(c.text), c.bytes) << c.text;
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    // The cuts leave 256, 255, 254 and 253 bytes, which covers each remainder of a division by
    // three.
    for (size_t cut = 0; cut < 4; ++cut) {
        const std::string part = bytes.substr(cut);
        EXPECT_EQ(decodeDataText(encodeDataText(part)), part);
    }
}

TEST(CBase64, EncoderNeedsRoomForTheTextAndItsTerminator) {
    const unsigned char input[] = {'f', 'o', 'o', 'b'};
    char out[16];
    // A marker value that shows whether a refused call wrote to the count.
    size_t written = 99;
    EXPECT_FALSE(CBase64::Encode(input, 4, out, 8, &written));  // needs 8 + 1
    EXPECT_EQ(written, 99u);
    ASSERT_TRUE(CBase64::Encode(input, 4, out, 9, &written));
    // The count leaves out the terminator, although the buffer has to have room for it.
    EXPECT_EQ(written, 8u);
    EXPECT_STREQ(out, "Zm9vYg==");
}

TEST(CBase64, DecoderRefusesAShortBuffer) {
    unsigned char out[8] = {};
    size_t written = 0;
    // Eight characters without padding decode to 6 bytes, so 5 is one too few and 6 is just
    // enough.
    EXPECT_FALSE(CBase64::Decode("Zm9vYmFy", 8, out, 5, &written));
    ASSERT_TRUE(CBase64::Decode("Zm9vYmFy", 8, out, 6, &written));
    EXPECT_EQ(written, 6u);
    // Built from the count, since the test does not rely on a terminator after the decoded bytes.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), written), "foobar");
}

}  // namespace
