// The timed bonus, daily bonus, next bonus time, jackpot and receipt answers.
#include <gtest/gtest.h>

#include "Answers.h"
#include "DecoderTest.h"
#include "app/Util.h"
#include "data/CollectBonusAPI.h"
#include "data/CollectDailyBonusAPI.h"
#include "data/DataCenter.h"
#include "data/GetJackpotAPI.h"
#include "data/GetNextBonusTimeAPI.h"
#include "data/VerifyPayRollAPI.h"
#include "engine/base/RefPtr.h"

namespace nettest {
namespace {

using engine::RefPtr;

// Integer division drops the fraction, giving the whole seconds in which nextBonusAt is kept.
long long nowSeconds() {
    return Util::getCurrentTime() / 1000;
}

class BonusDecoderTest : public DecoderTest {};

TEST_F(BonusDecoderTest, TimedBonusCollected) {
    struct Case {
        const char* name;
        std::string body;
        Change change;
    };
    // Builds the expected change for the rows that are accepted. They differ only in the moment of
    // the next bonus; the credits, tickets and balances are the same whatever happens to the time
    // members.
    auto typical = [](int nextBonusAt) {
        return Change([nextBonusAt](DataSnapshot& s) {
            s.nextBonusAt = nextBonusAt;
            s.bonusCreditsToAward = 2000;
            s.bonusTicketsToAward = 1;
            s.coins = 123456;
            s.tickets = 9;
        });
    };
    // The moment is the server's time plus the seconds left: 1700000000 + 10800 = 1700010800 for
    // the typical answer, and with secondsLeft missing the sum is 1700000000 + 0. In the huge row
    // the sum is 2^63 + 10799; 2^63 is a multiple of 2^32, so 10799 remains. A null change means
    // that the sentinels must survive untouched.
    const Case cases[] = {
        {"typical", body(typicalCollectBonus()), typical(1700000000 + 10800)},
        {"server time as text",
         body(typicalCollectBonus(), [](Json::Value& a) { a["server_time"] = "1700000500"; }),
         typical(1700000500 + 10800)},
        {"no secondsLeft: collectable at the server's now",
         body(typicalCollectBonus(), [](Json::Value& a) { a.removeMember("secondsLeft"); }),
         typical(1700000000)},
        {"huge server time wraps instead of overflowing",
         body(typicalCollectBonus(),
              [](Json::Value& a) { a["server_time"] = Json::Int64(9223372036854775807LL); }),
         typical(10799)},  // the low 32 bits of 2^63 - 1 + 10800
        {"error status", R"({"status":"error","newCredits":1})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp fills the data centre once per test, not per row; without this reset the values of
        // one row would be taken for changes made by the next.
        resetData();
        RefPtr<QLV_API::CollectBonusAPI> api = QLV_API::CollectBonusAPI::create(nullptr);
        api->decode(c.body);
        // True for the error row as well: the flag tells that the body could be read, not that the
        // server granted the bonus.
        EXPECT_TRUE(api->decodeOk);
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

TEST_F(BonusDecoderTest, TimedBonusWithoutUsableServerTimeAnchorsOnTheDevice) {
    // Missing, text that is no number, and an object: each must fall back to the device clock.
    // Text holding a number is not among them, since the table above shows it being used as server
    // time.
    for (const char* serverTime : {"absent", "\"soon\"", "{}"}) {
        SCOPED_TRACE(serverTime);
        resetData();
        Json::Value answer = typicalCollectBonus();
        if (std::string(serverTime) == "absent") {
            answer.removeMember("server_time");
        } else {
            // The literal is parsed as the single element of an array and taken out again, so bare
            // text such as "soon" and an object go through the same call.
            answer["server_time"] = json(std::string("[") + serverTime + "]")[0];
        }
        RefPtr<QLV_API::CollectBonusAPI> api = QLV_API::CollectBonusAPI::create(nullptr);
        // The clock is read on both sides of the decode because the second may change in between.
        // The result must lie from before + 10800 to after + 10800, a range that is normally one
        // or two values wide.
        const long long before = nowSeconds();
        api->decode(body(answer));
        const long long after = nowSeconds();
        const int at = Singleton<DataCenter>::getInstance()->nextBonusAt;
        EXPECT_GE(at, before + 10800);
        EXPECT_LE(at, after + 10800);
    }
}

TEST_F(BonusDecoderTest, NextBonusTimeAnchorsOnTheDeviceClock) {
    RefPtr<QLV_API::GetNextBonusTimeAPI> api = QLV_API::GetNextBonusTimeAPI::create(nullptr);
    const long long before = nowSeconds();
    api->decode(body(typicalNextBonusTime(), [](Json::Value& a) { a["seconds"] = 30; }));
    const long long after = nowSeconds();
    EXPECT_TRUE(api->decodeOk);
    EXPECT_EQ(api->secondsUntilBonus, 30);
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    EXPECT_GE(data->nextBonusAt, before + 30);
    EXPECT_LE(data->nextBonusAt, after + 30);
    // The remaining time is measured against a later clock reading, so one second of the 30 may
    // already have passed.
    EXPECT_GE(data->getSpecialBonusTimeout(), 29);
    EXPECT_LE(data->getSpecialBonusTimeout(), 30);
    // The exact moment cannot be known in advance. Its range has been checked above, so the value
    // found is put into the expectation and the comparison then covers the remaining fields.
    const int at = data->nextBonusAt;
    EXPECT_EQ(unexpectedChanges([at](DataSnapshot& s) {
                  s.nextBonusAt = at;
                  s.bonusCreditsToAward = 1500;
                  s.bonusLevel = 2;
                  s.messageCount = 3;
              }),
              "");
}

TEST_F(BonusDecoderTest, NextBonusTimeRejectedChangesNothing) {
    RefPtr<QLV_API::GetNextBonusTimeAPI> api = QLV_API::GetNextBonusTimeAPI::create(nullptr);
    api->decode(R"({"status":"error","seconds":30})");
    EXPECT_TRUE(api->decodeOk);
    // The body does carry 30 seconds; a refused answer must not let them reach the request either.
    EXPECT_EQ(api->secondsUntilBonus, 0);
    EXPECT_EQ(unexpectedChanges(nullptr), "");
}

TEST_F(BonusDecoderTest, DailyBonusCollected) {
    struct Case {
        const char* name;
        std::string body;
        Change change;
    };
    // The credits are unsigned in the answer and signed in the data centre. 18446744073709551615
    // is 2^64 - 1, whose 64 bits read as signed give -1, while -5 is no unsigned number at all and
    // is stored as 0. The day is written in both rows, so a bad balance does not discard the rest
    // of the answer.
    const Case cases[] = {
        {"typical", body(typicalDailyBonus()),
         [](DataSnapshot& s) {
             s.collectedDailyBonusDay = 4;
             s.coins = 888888;
         }},
        {"credits beyond the signed range",
         body(typicalDailyBonus(),
              [](Json::Value& a) { a["newCredits"] = Json::UInt64(18446744073709551615ULL); }),
         [](DataSnapshot& s) {
             s.collectedDailyBonusDay = 4;
             s.coins = -1;
         }},
        {"negative credits are not unsigned",
         body(typicalDailyBonus(), [](Json::Value& a) { a["newCredits"] = -5; }),
         [](DataSnapshot& s) {
             s.collectedDailyBonusDay = 4;
             s.coins = 0;
         }},
        {"error status", R"({"status":"error","day_level2":4})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        RefPtr<QLV_API::CollectDailyBonusAPI> api = QLV_API::CollectDailyBonusAPI::create(nullptr);
        api->decode(c.body);
        EXPECT_TRUE(api->decodeOk);
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

TEST_F(BonusDecoderTest, JackpotAnswers) {
    struct Case {
        const char* name;
        std::string body;
        Change change;
    };
    // An accepted answer with an unusable jpCount overwrites the sentinel 424242 with 0, whereas a
    // status other than ok leaves 424242 in place. The typical amount, 98765432100, does not fit
    // in 32 bits, so it would also expose a narrowing on the way.
    const Case cases[] = {
        {"typical", body(typicalJackpot()), [](DataSnapshot& s) { s.jackpotAmount = 98765432100LL; }},
        {"jpCount as text reads as zero", R"({"status":"ok","jpCount":"5"})",
         [](DataSnapshot& s) { s.jackpotAmount = 0; }},
        {"jpCount past 64 bits reads as zero", R"({"status":"ok","jpCount":123456789012345678901234567890})",
         [](DataSnapshot& s) { s.jackpotAmount = 0; }},
        {"not ok keeps the jackpot", R"({"status":"fail","jpCount":5})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        RefPtr<GetJackpotAPI> api = GetJackpotAPI::create(nullptr);
        // Cleared just before the decode, so the log line checked below can only come from this
        // row.
        clearLogs();
        api->decode(c.body);
        EXPECT_TRUE(api->decodeOk);
        // The body is logged for the refused answer too, so the line does not depend on the
        // status.
        EXPECT_TRUE(logContains("result = " + c.body));
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

TEST_F(BonusDecoderTest, ReceiptVerification) {
    RefPtr<VerifyPayRollAPI> api = VerifyPayRollAPI::createIOS(nullptr, "receipt-bytes");
    api->decode(body(typicalVerifyRoll()));
    EXPECT_EQ(api->getReward(), 500);
    EXPECT_EQ(api->getStopIndex(), 3);
    EXPECT_TRUE(logContains("stopIndex = 3, reward = 500"));
    // The balance becomes 5550 outright. The reward of 500 is not added to the sentinel balance of
    // 111111; it is available only through getReward().
    EXPECT_EQ(unexpectedChanges([](DataSnapshot& s) { s.coins = 5550; }), "");

    // The first half has written 5550 coins, and the check for no change compares with the plain
    // sentinels.
    resetData();
    RefPtr<VerifyPayRollAPI> rejected = VerifyPayRollAPI::createIOS(nullptr, "receipt-bytes");
    rejected->decode(R"({"status":"invalid","reward":500})");
    // The refused body names a reward of 500, yet the request must go on reporting none.
    EXPECT_EQ(rejected->getReward(), 0);
    EXPECT_EQ(unexpectedChanges(nullptr), "");
}

}  // namespace
}  // namespace nettest
