// Scheme upgrade, percent-encoding and name resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HttpUtility.h"
#include "app/Util.h"
#include "engine/base/Log.h"

namespace {

struct TextCase {
    std::string input;
    std::string output;
};

TEST(Http2Https, UpgradesOnlyTheExactLowerCaseScheme) {
    const TextCase cases[] = {
        {"http://example.test/avatar.png", "https://example.test/avatar.png"},
        {"http://", "https://"},
        {"https://example.test/a", "https://example.test/a"},
        {"HTTP://example.test/a", "HTTP://example.test/a"},
        {"http:/example.test", "http:/example.test"},
        {"ftp://x", "ftp://x"},
        {"", ""},
        {" http://x", " http://x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::http2https(c.input), c.output) << c.input;
}

TEST(TransformIpv4toIpv6, LeavesTheAddressAlone) {
    EXPECT_EQ(Util::transformIpv4toIpv6("http://10.0.0.1:8080/"), "http://10.0.0.1:8080/");
}

// Even the marks "-_.~", which RFC 3986 leaves unescaped, must be encoded. Text is encoded byte by
// byte, so a two-byte character gives two escapes. The zero byte is built with an explicit length,
// as a plain literal would end before it.
TEST(UrlEncode, LettersAndDigitsPassEverythingElseIsUpperHex) {
    const TextCase cases[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"a b", "a%20b"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"k=v&x", "k%3Dv%26x"},
        {"\xc3\xa9", "%C3%A9"},
        {std::string("\x00", 1), "%00"},
        {"", ""},
    };
    // Both encoders are held to the same table, so they can't drift apart.
    for (const auto& c : cases) {
        EXPECT_EQ(Util::urlencode(c.input), c.output);
        EXPECT_EQ(HttpUtility::URLEncode(c.input), c.output);
    }
}

class EncodeIpv6AdressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previous_); }
    std::vector<std::string> lines_;

  private:
    engine::LogSink previous_;
};

TEST_F(EncodeIpv6AdressTest, NumericAddressesResolveToThemselves) {
    EXPECT_EQ(Util::encodeIpv6Adress("127.0.0.1", 80), "127.0.0.1");
    EXPECT_EQ(Util::encodeIpv6Adress("::1", 80), "::1");
    ASSERT_FALSE(lines_.empty());
    // Looks at the last line, so what the first lookup logged doesn't matter here.
    EXPECT_EQ(lines_.back(), "hostname: ::1 ");
}

TEST_F(EncodeIpv6AdressTest, AFailedLookupLogsItsCodeAndGivesEmptyText) {
    EXPECT_EQ(Util::encodeIpv6Adress("no such host..invalid", 80), "");
    ASSERT_EQ(lines_.size(), 1u);
    // rfind with position 0 is a starts-with test; the rest of the line is left open because the
    // lookup's code may differ between systems.
    EXPECT_EQ(lines_[0].rfind("error in getaddrinfo:", 0), 0u) << lines_[0];
}

}  // namespace
