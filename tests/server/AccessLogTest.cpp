// The access log never shows keys, tokens, access tokens, signatures or purchase data.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "http/AccessLog.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

// Paths come decoded, as the router reads them; queries as sent.
TEST(AccessLog, RedactsSecretsInQueriesAndPaths) {
    // A decoded path, a query as sent, and the log text expected for the two.
    struct Case {
        const char* path;
        const char* query;
        const char* expected;
    };
    // Names are compared whole and after decoding: %74oken is token and loses its value but keeps
    // its spelling, while keyboard and tokens stay as they are. In a path the segment after token
    // is hidden, even behind an empty one. Line breaks and spaces in a path are encoded, so a
    // request can't start a log line of its own. A % in a path becomes %25, since paths come
    // decoded, but %41 in a query is left alone.
    const Case cases[] = {
        {"/app/quorvelTypeA.spin", "bet=10&lineCount=30&uid=7&token=abc123&device=1",
         "/app/quorvelTypeA.spin?bet=10&lineCount=30&uid=7&token=***&device=1"},
        {"/player/collectbonus", "playerId=7&key=0123abcd", "/player/collectbonus?playerId=7&key=***"},
        {"/player/login_facebook_mobile", "at=EAAB&uid=u&key=k&appId=a",
         "/player/login_facebook_mobile?at=***&uid=u&key=***&appId=a"},
        {"/pay/verifyGooglePayReskin", "playerId=1&data=%7B%7D&signature=s%2B&key=k",
         "/pay/verifyGooglePayReskin?playerId=1&data=***&signature=***&key=***"},
        {"//user/getUserInfo/playerId/7/token/secret", "", "//user/getUserInfo/playerId/7/token/***"},
        {"//user/getUserInfo/playerId/7/token//secret/x", "", "//user/getUserInfo/playerId/7/token//***/x"},
        {"/app/GetJackpot.jackpot", "uid=1&%74oken=secret&%6Bey=k",
         "/app/GetJackpot.jackpot?uid=1&%74oken=***&%6Bey=***"},
        {"/ping", "", "/ping"},
        {"/x", "keyboard=1&tokens=2", "/x?keyboard=1&tokens=2"},
        {"/ping\n2026 GET /forged", "a=\r\n\x01", "/ping%0A2026%20GET%20/forged?a=%0D%0A%01"},
        {"/100%/caf\xc3\xa9", "q=%41", "/100%25/caf%C3%A9?q=%41"},
    };
    for (const Case& c : cases) EXPECT_EQ(loggedTarget(c.path, c.query), c.expected) << c.path;
}

TEST(AccessLog, WritesOneLinePerEntryToItsFile) {
    test::TempDir dir;
    const std::string path = dir.file("access.log");
    {
        // The log lives in its own block, so it is destroyed, and its file closed, before the test
        // reads the lines back.
        AccessLog log(path);
        ASSERT_TRUE(log.ok());
        AccessEntry e;
        e.remote = "127.0.0.1";
        e.method = "GET";
        e.path = "/app/GetJackpot.jackpot";
        e.query = "uid=1&token=hush";
        e.status = 200;
        e.bytes = 30;
        log.write(e);
        // The same entry is written again with a fault set, so the second line differs from the
        // first by the fault field.
        e.fault = "truncated";
        log.write(e);
    }
    std::ifstream in(path);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // A third read must fail: two entries give two lines and nothing more.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_NE(first.find("GET /app/GetJackpot.jackpot?uid=1&token=*** 200 30B"), std::string::npos) << first;
    EXPECT_EQ(first.find("hush"), std::string::npos);
    EXPECT_NE(second.find("fault=truncated"), std::string::npos) << second;
}

TEST(AccessLog, UnwritablePathIsReported) {
    // The constructor doesn't throw for a file it can't open; the caller has to ask ok().
    AccessLog log("/nonexistent-dir/access.log");
    EXPECT_FALSE(log.ok());
}

}  // namespace
}  // namespace slotsrv
