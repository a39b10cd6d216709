/*
 * Checks the output scan on small made-up outputs: which hex runs count as a leaked token, and
 * which lines and secrets are reported.
 */
#include "OutputScan.h"

#include <gtest/gtest.h>

#include "util/Crypto.h"

namespace {

// Three times 16 digits, exactly the 48 that the scan takes for a token.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(OutputScan, FindsATokenByItsDigestOnlyWhereItStandsAlone) {
    const std::set<std::string> digests = {slotsrv::sha256Hex(kToken)};
    const struct {
        std::string output;
        size_t found;
    } cases[] = {
        {"url = /app/x?token=" + kToken + "&device=1\n", 1},
        {"GET /user/getUserInfo/playerId/1/token/" + kToken + " 200\n", 1},
        {"token=***\n", 0},
        {"digest " + kToken + "ab\n", 0},           // a longer hex run is not this token
        {"key=" + kToken.substr(0, 32) + "\n", 0},  // a request key
        {kToken + " twice " + kToken + "\n", 1},    // named once
    };
    // The trace prints the failing case's output, since all cases share one expectation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(soak::leakedSecrets(c.output, {}, digests).size(), c.found);
    }
}

TEST(OutputScan, FindsEverySecretGivenAndEveryCrashSign) {
    const std::string output =
        "host: ok\nsecret W7UN here\nhost: render thread stopped: x\n==1==ERROR: AddressSanitizer\n";
    EXPECT_EQ(soak::leakedSecrets(output, {"W7UN", "absent"}, {}), std::vector<std::string>{"secret W7UN"});
    // The third and fourth lines each carry a mark; the "host: ok" and secret lines carry none.
    EXPECT_EQ(soak::crashSigns(output).size(), 2u);
    EXPECT_TRUE(soak::crashSigns("host: run ended after 10 frames\n").empty());
}

}  // namespace
