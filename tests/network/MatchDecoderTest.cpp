// The tournament answer and the per-kind stores it writes.
#include <gtest/gtest.h>

#include "Answers.h"
#include "DecoderTest.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/base/RefPtr.h"
#include "tournament/GetMatchAPI.h"
#include "tournament/QuickMatchCenter.h"

namespace nettest {
namespace {

using engine::RefPtr;

// Feeds answers straight to decode, without a transfer, and reads the results back from the
// per-type stores that QuickMatchCenter::getInstance returns.
class MatchDecoderTest : public DecoderTest {
  protected:
    // The stores live for the process: every case starts from empty ones and leaves them so.
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the stores and the data centre
        // are changed only while it is in place.
        DecoderTest::SetUp();
        emptyStores();
        // The player's own row is looked up by this id, so it has to agree with the uid of that
        // row in typicalMatch().
        Singleton<DataCenter>::getInstance()->playerId = "me";
    }
    void TearDown() override {
        emptyStores();
        resetData();
        DecoderTest::TearDown();
    }
    static void emptyStores() {
        // Assigning a fresh object resets the store in place, so the pointer from getInstance
        // stays the same.
        for (int type : {MatchTypeZUT, MatchTypeBrek})
            *QuickMatchCenter::getInstance(type) = QuickMatchCenter();
    }
    static QuickMatchCenter* zut() { return QuickMatchCenter::getInstance(MatchTypeZUT); }
};

TEST_F(MatchDecoderTest, StoresStartEmpty) {
    for (int type : {MatchTypeZUT, MatchTypeBrek}) {
        const QuickMatchCenter* center = QuickMatchCenter::getInstance(type);
        ASSERT_NE(center, nullptr);
        // An empty store does not have empty lists: it holds three leader rows and five rank rows
        // of defaults. The size of a list therefore does not show that an answer has arrived; the
        // valid flag of a row does.
        EXPECT_EQ(center->topList.size(), 3u);
        EXPECT_EQ(center->rankList.size(), 5u);
        EXPECT_FALSE(center->topList[0].valid);
        EXPECT_EQ(center->status, MatchStatusNone);
        EXPECT_EQ(center->tourId, -1);
    }
    EXPECT_NE(QuickMatchCenter::getInstance(MatchTypeZUT), QuickMatchCenter::getInstance(MatchTypeBrek));
    // A type without a store gives a null pointer, on either side of the valid range.
    EXPECT_EQ(QuickMatchCenter::getInstance(2), nullptr);
    EXPECT_EQ(QuickMatchCenter::getInstance(-1), nullptr);
}

TEST_F(MatchDecoderTest, TypicalAnswer) {
    RefPtr<GetMatchAPI> api = GetMatchAPI::createZUTMatch(nullptr);
    // receivedAt is taken from the clock during decode, so no fixed value can be expected. Two
    // readings around the call bracket it, divided by 1000 to bring them to its unit.
    const long long before = Util::getCurrentTime() / 1000;
    api->decode(body(typicalMatch()));
    const long long after = Util::getCurrentTime() / 1000;
    EXPECT_TRUE(api->decodeOk);
    const QuickMatchCenter* center = zut();
    ASSERT_EQ(center->topList.size(), 3u);
    const QuickMatchInfo& first = center->topList[0];
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.win, 9000);
    EXPECT_EQ(first.uid, "11");
    EXPECT_EQ(first.bonus, 50000);
    EXPECT_TRUE(first.participant.exists);
    EXPECT_EQ(first.participant.playerId, "11");
    EXPECT_EQ(first.participant.name, "Ann");
    EXPECT_EQ(first.participant.level, 30);
    EXPECT_EQ(first.participant.device, 1);
    EXPECT_EQ(first.participant.credits, 1000);
    EXPECT_EQ(first.participant.avatarUrl, "https://a/11.png");
    // A null profile: a valid row without a participant.
    EXPECT_TRUE(center->topList[1].valid);
    EXPECT_FALSE(center->topList[1].participant.exists);
    EXPECT_EQ(center->topList[1].participant.name, "");
    // A profile without a name.
    EXPECT_EQ(center->topList[2].participant.name, "unknown");
    EXPECT_EQ(center->topList[2].participant.playerId, "13");

    // The two rows of the answer replace the five default ones instead of being laid over them.
    ASSERT_EQ(center->rankList.size(), 2u);
    EXPECT_EQ(center->rankList[1].rank, 41);
    EXPECT_EQ(center->rankList[1].bonus, 0);
    EXPECT_EQ(center->jackpot, 250000);
    EXPECT_EQ(center->endTime, 1700003600);
    EXPECT_EQ(center->serverTime, 1700000000);
    EXPECT_EQ(center->frozenEndTime, 1700003900);
    EXPECT_EQ(center->totalPlayers, 57);
    EXPECT_EQ(center->status, MatchStatusMatching);
    EXPECT_EQ(center->tourId, 8812);
    EXPECT_GE(center->receivedAt, before);
    EXPECT_LE(center->receivedAt, after);

    const QuickMatchInfo mine = center->findUserRank();
    EXPECT_TRUE(mine.valid);
    // Rank 41 is the row seen above as rankList[1]. The same player is not among the leaders,
    // which findUserTop reports with an invalid row, not with an error.
    EXPECT_EQ(mine.rank, 41);
    EXPECT_FALSE(center->findUserTop().valid);
    // The other kind's store is untouched, and so is the data centre.
    EXPECT_EQ(QuickMatchCenter::getInstance(MatchTypeBrek)->status, MatchStatusNone);
    // SetUp itself changed playerId, so it is declared here; a difference in another field would
    // be a write by the decoder.
    EXPECT_EQ(unexpectedChanges([](DataSnapshot& s) { s.playerId = "me"; }), "");
}

// The cases share one store and run in order without emptying it, so a check also shows that old
// values are overwritten. The first case leaves tour id 8812, for instance, and the later answer
// without current_tour_id has to bring it back to -1.
TEST_F(MatchDecoderTest, AnswerVariants) {
    using Edit = std::function<void(Json::Value&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::function<void(const QuickMatchCenter&)> check;
    };
    const Case cases[] = {
        {"frozen", [](Json::Value& a) { a["match_status"] = "FROZEN"; },
         [](const QuickMatchCenter& c) { EXPECT_EQ(c.status, MatchStatusFrozen); }},
        {"closed is no match", [](Json::Value& a) { a["match_status"] = "CLOSED"; },
         [](const QuickMatchCenter& c) { EXPECT_EQ(c.status, MatchStatusNone); }},
        {"status absent is no match", [](Json::Value& a) { a.removeMember("match_status"); },
         [](const QuickMatchCenter& c) { EXPECT_EQ(c.status, MatchStatusNone); }},
        {"tour id absent is -1", [](Json::Value& a) { a.removeMember("current_tour_id"); },
         [](const QuickMatchCenter& c) { EXPECT_EQ(c.tourId, -1); }},
        {"empty leaders list stays empty",
         [](Json::Value& a) { a["top_ranks"] = Json::Value(Json::arrayValue); },
         [](const QuickMatchCenter& c) { EXPECT_TRUE(c.topList.empty()); }},
        {"player absent from the range",
         [](Json::Value& a) { a["player_range"] = json(R"([{"uid":"41","rank":1}])"); },
         [](const QuickMatchCenter& c) { EXPECT_FALSE(c.findUserRank().valid); }},
        {"more than five rows are all kept",
         [](Json::Value& a) {
             // Two typical rows and six copies of the first make eight.
             for (int i = 0; i < 6; ++i) a["player_range"].append(a["player_range"][0]);
         },
         [](const QuickMatchCenter& c) { EXPECT_EQ(c.rankList.size(), 8u); }},
        {"profile id as integer and text agree",
         [](Json::Value& a) {
             // A profile id sent as an integer is turned into text. A row's uid is stricter: in
             // the last case the integer 5 reads as an empty string.
             a["top_ranks"][0]["player_info"]["playerId"] = 12345;
             a["top_ranks"][1]["player_info"] = json(R"({"playerId":"12345"})");
         },
         [](const QuickMatchCenter& c) {
             EXPECT_EQ(c.topList[0].participant.playerId, "12345");
             EXPECT_EQ(c.topList[1].participant.playerId, "12345");
         }},
        {"rows of the wrong type are rows of defaults",
         [](Json::Value& a) { a["top_ranks"] = json(R"([7,"x",{"win":"many","uid":5}])"); },
         [](const QuickMatchCenter& c) {
             // The 7 and the "x" still take up a row each, so the object stays at index 2. Its
             // textual win reads as 0, yet the row counts as valid.
             ASSERT_EQ(c.topList.size(), 3u);
             EXPECT_TRUE(c.topList[2].valid);
             EXPECT_EQ(c.topList[2].win, 0);
             EXPECT_EQ(c.topList[2].uid, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<GetMatchAPI> api = GetMatchAPI::createZUTMatch(nullptr);
        clearLogs();
        const std::string text = body(typicalMatch(), c.edit);
        api->decode(text);
        EXPECT_TRUE(api->decodeOk);
        c.check(*zut());
        // The raw answer is logged just when the rank list has more than five rows. Comparing with
        // the size tests both directions: eight rows must log it, one or two must not. clearLogs
        // above keeps lines of earlier cases out.
        EXPECT_EQ(logContains("res = " + text), zut()->rankList.size() > 5);
    }
}

TEST_F(MatchDecoderTest, RejectedAnswersLeaveTheStore) {
    RefPtr<GetMatchAPI> first = GetMatchAPI::createZUTMatch(nullptr);
    first->decode(body(typicalMatch()));
    // Four ways to be rejected: an error status with an otherwise usable list, an object without a
    // status, text that does not parse, and an empty body.
    for (const std::string& text : {std::string(R"({"status":"error","top_ranks":[]})"), std::string("{}"),
                                    std::string("not json"), std::string()}) {
        SCOPED_TRACE(text);
        RefPtr<GetMatchAPI> api = GetMatchAPI::createZUTMatch(nullptr);
        clearLogs();
        api->decode(text);
        EXPECT_FALSE(api->decodeOk);
        EXPECT_EQ(zut()->topList.size(), 3u);
        // This is the telling size: an empty store also has three leader rows, but it would have
        // five rank rows, not the two decoded by the first request.
        EXPECT_EQ(zut()->rankList.size(), 2u);
        EXPECT_EQ(zut()->status, MatchStatusMatching);
        EXPECT_EQ(zut()->tourId, 8812);
    }
    RefPtr<GetMatchAPI> broken = GetMatchAPI::createZUTMatch(nullptr);
    broken->decode("{oops");
    EXPECT_TRUE(logContains("GetMatchAPI decode failed"));
}

TEST_F(MatchDecoderTest, RegularMatchWritesItsOwnStore) {
    RefPtr<GetMatchAPI> api = GetMatchAPI::createBrekMatch(nullptr);
    EXPECT_EQ(api->getMatchType(), MatchTypeBrek);
    // The edited id 5 marks this answer, while -1 in the other store is simply its starting value.
    api->decode(body(typicalMatch(), [](Json::Value& a) { a["current_tour_id"] = 5; }));
    EXPECT_EQ(QuickMatchCenter::getInstance(MatchTypeBrek)->tourId, 5);
    EXPECT_EQ(zut()->tourId, -1);
}

}  // namespace
}  // namespace nettest
