// The login answer's advertising draw and settings, as tables over answers and draws.
#include <gtest/gtest.h>

#include "Answers.h"
#include "data/DataCenter.h"
#include "engine/testing/EngineTest.h"
#include "lobby/LoginSettings.h"

namespace {

using nettest::json;

struct AdCase {
    const char* answer;
    uint32_t randomNumber;  // the draw is (randomNumber mod 100) + 1
    bool wanted;
};

// Advertising is wanted when the rate is at least the draw. Draws run from 1 to 100, so rate 0 is
// out of reach of even the lowest and rate 100 reaches the highest. With rate 50, the number 49
// gives draw 50 and passes, while 50 gives 51 and fails. A missing key means always, but a key
// holding a string counts as rate 0.
TEST(LoginAdvertising, CallsWhenTheRateReachesTheDraw) {
    const AdCase cases[] = {
        {R"({"applovin_rate":0})", 0, false},   // draw 1
        {R"({"applovin_rate":0})", 99, false},  // draw 100
        {R"({"applovin_rate":100})", 0, true},
        {R"({"applovin_rate":100})", 99, true},
        {R"({"applovin_rate":100})", 4294967295u, true},  // draw 96
        {R"({"applovin_rate":50})", 49, true},            // draw 50
        {R"({"applovin_rate":50})", 50, false},           // draw 51
        {R"({"applovin_rate":-5})", 0, false},
        {R"({"applovin_rate":1e30})", 99, true},  // a huge rate is always reached
        {R"({"status":"ok"})", 0, true},          // no key: always
        {R"({"status":"ok"})", 99, true},
        {R"({"applovin_rate":"100"})", 0, false},  // present but not a number: rate 0
    };
    for (const AdCase& c : cases) {
        EXPECT_EQ(login_settings::wantsAdvertising(json(c.answer), c.randomNumber), c.wanted)
            << c.answer << " draw from " << c.randomNumber;
    }
}

// The answer, then the value each setting should have after it has been applied over the starting
// values.
struct SettingsCase {
    const char* answer;
    int adInterval, rateFreq, rateType, rateLimit, inviteBonus;
    bool showTapjoy;
};

using LoginSettingsTest = engine::testing::EngineTest;

// A config object resets the interval to 30 and the invite bonus to 0 unless it holds usable
// numbers; 4.5 and "40" are not usable for the interval. The tapjoy switch instead keeps its value
// when its member is missing or a string, and both 0 and 2 turn it off. The members of rate_config
// are copied one by one, and a config or rate_config that is not an object changes nothing.
TEST_F(LoginSettingsTest, CopiesPresentMembersAndDefaultsTheInterval) {
    // Starting values: adInterval 7, rate 5/0/50, invite 9, tapjoy on.
    const SettingsCase cases[] = {
        {R"({})", 7, 5, 0, 50, 9, true},
        {R"({"config":{}})", 30, 5, 0, 50, 0, true},
        {R"({"config":{"applovin_interval":40}})", 40, 5, 0, 50, 0, true},
        {R"({"config":{"applovin_interval":"40"}})", 30, 5, 0, 50, 0, true},
        {R"({"config":{"applovin_interval":4.5}})", 30, 5, 0, 50, 0, true},
        {R"({"config":{"show_tapjoy":0,"invite_bonus":500}})", 30, 5, 0, 50, 500, false},
        {R"({"config":{"show_tapjoy":2}})", 30, 5, 0, 50, 0, false},
        {R"({"config":{"show_tapjoy":"1"}})", 30, 5, 0, 50, 0, true},
        {R"({"config":[1,2]})", 7, 5, 0, 50, 9, true},
        {R"({"rate_config":{"rate_freq":3,"rate_type":2,"rate_limit":10}})", 7, 3, 2, 10, 9, true},
        {R"({"rate_config":{"rate_type":1}})", 7, 5, 1, 50, 9, true},
        {R"({"rate_config":"x"})", 7, 5, 0, 50, 9, true},
    };
    for (const SettingsCase& c : cases) {
        // A new object for each case, and not the shared singleton, so no case sees what an
        // earlier one applied.
        DataCenter data;
        // Chosen to differ from the defaults 30 and 0 that a config object brings, so a setting
        // that was kept can be told from one that was reset.
        data.adInterval = 7;
        data.rateFreq = 5;
        data.rateType = 0;
        data.rateLimit = 50;
        data.inviteBonus = 9;
        data.showTapjoy = true;
        login_settings::apply(json(c.answer), data);
        EXPECT_EQ(data.adInterval, c.adInterval) << c.answer;
        EXPECT_EQ(data.rateFreq, c.rateFreq) << c.answer;
        EXPECT_EQ(data.rateType, c.rateType) << c.answer;
        EXPECT_EQ(data.rateLimit, c.rateLimit) << c.answer;
        EXPECT_EQ(data.inviteBonus, c.inviteBonus) << c.answer;
        EXPECT_EQ(data.showTapjoy, c.showTapjoy) << c.answer;
    }
}

}  // namespace
