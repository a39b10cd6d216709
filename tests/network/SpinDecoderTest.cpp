// The spin answer: spins, combinations, win classes, jackpot pool, bet index and the account.
#include <gtest/gtest.h>

#include <algorithm>

#include "Answers.h"
#include "DecoderTest.h"
#include "data/DataCenter.h"
#include "engine/base/RefPtr.h"
#include "slots/SpinAPI.h"

namespace nettest {
namespace {

using engine::RefPtr;
using Matrix = SpinData::Matrix;

class SpinDecoderTest : public DecoderTest {
  protected:
    // Decodes the text directly, without starting a transfer. The bet, line count and type only
    // serve to create the request; the bet index in the tests follows the bet in the answer.
    // Returning the RefPtr keeps the decoded lists alive for the checks.
    RefPtr<SpinAPI> decodeSpin(const std::string& text) {
        RefPtr<SpinAPI> api = SpinAPI::create(nullptr, 100, 30, SlotsTypeQuorvelA);
        api->decode(text);
        return api;
    }
};

// The data centre fields that a typical answer changes, with their expected values. Cases whose
// answer differs in one of them call this first and then overwrite that field.
void typicalAccount(DataSnapshot& s) {
    s.coins = 100150;
    s.leveledUp = true;
    s.levelUpBonus = 5000;
    s.level = 12;
    s.experience = 3300;
    s.levelMaxXp = 9000;
    s.betIndex = 3;
}

TEST_F(SpinDecoderTest, TypicalAnswerFillsEveryField) {
    RefPtr<SpinAPI> api = decodeSpin(body(typicalSpin()));
    EXPECT_TRUE(api->decodeOk);
    ASSERT_EQ(api->getSpinDataList().size(), 1u);
    const SpinData& spin = api->getSpinDataList()[0];
    EXPECT_EQ(spin.win, 150);
    EXPECT_EQ(spin.totalWin, 150);
    // The outer list has five entries of three symbols each, and the other matrices have five
    // outer entries too.
    EXPECT_EQ(spin.matrix, (Matrix{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(spin.wildMatrix[1], (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(spin.choose.size(), 5u);
    EXPECT_EQ(spin.jackpotMatrix.size(), 5u);
    EXPECT_FALSE(spin.winJackpot);
    ASSERT_EQ(spin.combinations.size(), 2u);
    EXPECT_EQ(spin.combinations[1].win, 50);
    EXPECT_EQ(spin.combinations[1].element, 2);
    EXPECT_EQ(spin.combinations[1].lineIndex, 7);
    EXPECT_EQ(spin.combinations[1].winLine, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(spin.combinations[1].lineChoose, (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(api->getWinTypes(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(api->getBigWinTypes().empty());
    EXPECT_EQ(api->getTotalWinTypes(), (std::vector<int>{1}));
    EXPECT_EQ(api->getJackpotPool(), 5000000);
    // A separate flag is needed because a pool of 0 could also mean that the answer had no jackpot
    // member.
    EXPECT_TRUE(api->hasJackpotPool());
    EXPECT_EQ(api->getBetIndex(), 3);
    const std::vector<std::string> lines = logs();
    // The search compares whole lines, so the count must be logged on a line of its own; a 1
    // inside a longer line does not satisfy it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1"), lines.end()) << "the spin count is logged";
    EXPECT_EQ(unexpectedChanges(typicalAccount), "");
}

TEST_F(SpinDecoderTest, AnswerVariants) {
    using Edit = std::function<void(Json::Value&)>;
    struct Case {
        const char* name;
        Edit edit;
        bool ok;
        // Describes the permitted changes to the data centre. A null one means that the decoder
        // must leave it untouched.
        Change change;
        std::function<void(const SpinAPI&)> check;
    };
    const Case cases[] = {
        {"jackpot-only answer reads nothing else",
         [](Json::Value& a) { a["jpCount"] = Json::Int64(7777777); }, true, nullptr,
         [](const SpinAPI& api) {
             // The rest of the typical answer is still present next to jpCount, yet no spin is
             // read and the account is not written either.
             EXPECT_EQ(api.getJackpotPool(), 7777777);
             EXPECT_TRUE(api.getSpinDataList().empty());
             EXPECT_TRUE(api.getWinTypes().empty());
         }},
        {"big win types in order",
         [](Json::Value& a) {
             // The expected order 1, 2, 3 can't come from walking the object: the parsed members
             // are sorted by name, so BIG, MEGA, SUPER would give 1, 3, 2.
             a["result"]["win_type"] = json(R"({"MEGA_WIN":3,"BIG_WIN":1,"SUPER_WIN":2})");
         },
         true, typicalAccount,
         [](const SpinAPI& api) {
             EXPECT_EQ(api.getBigWinTypes(), (std::vector<int>{1, 2, 3}));
             EXPECT_TRUE(api.getWinTypes().empty());
         }},
        {"all four win types",
         [](Json::Value& a) {
             // Sorted by name these would come out as 4, 3, 2, 1, so here too the order is the
             // decoder's own.
             a["result"]["win_type"] = json(R"({"HIGH_WIN":4,"TINY_WIN":1,"MIDDLE_WIN":3,"SMALL_WIN":2})");
         },
         true, typicalAccount,
         [](const SpinAPI& api) {
             EXPECT_EQ(api.getWinTypes(), (std::vector<int>{1, 2, 3, 4}));
         }},
        {"jackpot win read only when won",
         [](Json::Value& a) { a["result"]["data"][0]["jackpot_win"] = 999; }, true, typicalAccount,
         [](const SpinAPI& api) { EXPECT_EQ(api.getSpinDataList()[0].jackpotWin, 0); }},
        {"jackpot won",
         [](Json::Value& a) {
             a["result"]["data"][0]["win_jackpot"] = true;
             // The amount exceeds the 32-bit range, so it has to stay 64 bits wide all the way
             // from the JSON to jackpotWin. The case before this one sets an amount without the
             // flag and expects 0.
             a["result"]["data"][0]["jackpot_win"] = Json::Int64(12345678901LL);
         },
         true, typicalAccount,
         [](const SpinAPI& api) { EXPECT_EQ(api.getSpinDataList()[0].jackpotWin, 12345678901LL); }},
        {"bet not in the list gives index 0", [](Json::Value& a) { a["result"]["bet"] = 77; }, true,
         [](DataSnapshot& s) {
             // An unknown bet and a missing one both give index 0, which can't be told apart from
             // a bet that really is first in the list.
             typicalAccount(s);
             s.betIndex = 0;
         },
         [](const SpinAPI& api) { EXPECT_EQ(api.getBetIndex(), 0); }},
        {"bet absent gives index 0", [](Json::Value& a) { a["result"].removeMember("bet"); }, true,
         [](DataSnapshot& s) {
             typicalAccount(s);
             s.betIndex = 0;
         },
         nullptr},
        {"missing level keeps it; missing credits zero the balance",
         [](Json::Value& a) {
             a["result"]["account"].removeMember("level");
             a["result"]["account"].removeMember("credits");
         },
         true,
         [](DataSnapshot& s) {
             typicalAccount(s);
             // The two missing fields behave differently: the level keeps the value it had before
             // the decode, while the balance is overwritten with 0.
             s.level = DataSnapshot::sentinels().level;
             s.coins = 0;
         },
         nullptr},
        {"matrices of the wrong shape read as empty",
         [](Json::Value& a) {
             Json::Value& spin = a["result"]["data"][0];
             // One wrong element discards the whole matrix: the "5" in the second row also costs
             // the good first row. The others fail by shape or type, with a flat list where rows
             // are expected, an object in place of an array, and a fraction that is not an
             // integer.
             spin["matrix"] = json(R"([[1,2,3],[4,"5",6]])");
             spin["choose"] = json(R"([1,2,3])");
             spin["wild_matrix"] = json(R"({"0":[1]})");
             spin["jckpot_mx"] = json(R"([[1.5]])");
         },
         true, typicalAccount,
         [](const SpinAPI& api) {
             const SpinData& spin = api.getSpinDataList()[0];
             EXPECT_TRUE(spin.matrix.empty());
             EXPECT_TRUE(spin.choose.empty());
             EXPECT_TRUE(spin.wildMatrix.empty());
             EXPECT_TRUE(spin.jackpotMatrix.empty());
         }},
        {"combination lists that are not integer arrays read as empty",
         [](Json::Value& a) {
             Json::Value& line = a["result"]["data"][0]["combinations"][0];
             // A null among the numbers empties the whole list, as does text in place of an array.
             // The combination itself stays, and its win of 100 is still read.
             line["winLine"] = json(R"([1,null,1])");
             line["lineChoose"] = "11100";
         },
         true, typicalAccount,
         [](const SpinAPI& api) {
             const Combination& line = api.getSpinDataList()[0].combinations[0];
             EXPECT_TRUE(line.winLine.empty());
             EXPECT_TRUE(line.lineChoose.empty());
             EXPECT_EQ(line.win, 100);
         }},
        {"several spins in order",
         [](Json::Value& a) {
             // This is a copy by value, so changing its win leaves the first spin at 150.
             Json::Value second = a["result"]["data"][0];
             second["win"] = 7;
             a["result"]["data"].append(second);
         },
         true, typicalAccount,
         [](const SpinAPI& api) {
             ASSERT_EQ(api.getSpinDataList().size(), 2u);
             EXPECT_EQ(api.getSpinDataList()[1].win, 7);
         }},
        {"no jackpot member: no pool", [](Json::Value& a) { a["result"].removeMember("jackpot"); }, true,
         typicalAccount,
         [](const SpinAPI& api) {
             EXPECT_FALSE(api.hasJackpotPool());
             EXPECT_EQ(api.getJackpotPool(), 0);
         }},
        {"maintenance", [](Json::Value& a) { a = json(R"({"status":"maintance","maintance_time":600})"); },
         true,
         [](DataSnapshot& s) {
             // The edit replaces the entire answer, so there is no account to read. Maintenance
             // counts as a successful decode, and callers have to look at the flag and not only at
             // decodeOk.
             s.underMaintenance = true;
             s.maintenanceTime = 600;
         },
         [](const SpinAPI& api) { EXPECT_TRUE(api.getSpinDataList().empty()); }},
        {"error status", [](Json::Value& a) { a["status"] = "error"; }, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write to the same data centre, so it is put back first; otherwise changes left
        // by the previous case would be blamed on this one.
        resetData();
        RefPtr<SpinAPI> api = decodeSpin(body(typicalSpin(), c.edit));
        EXPECT_EQ(api->decodeOk, c.ok);
        EXPECT_EQ(unexpectedChanges(c.change), "");
        // A case without a check is fully described by its ok value and its data changes.
        if (c.check) c.check(*api);
    }
}

TEST_F(SpinDecoderTest, BodyThatIsNotJsonIsAConnectionFailure) {
    // The length 3 is given because the text starts with a zero byte; without it the string would
    // end there and merely repeat the empty case.
    for (const std::string& text :
         {std::string(), std::string("<html>502</html>"), std::string("\0\1\2", 3)}) {
        resetData();
        RefPtr<SpinAPI> api = decodeSpin(text);
        EXPECT_FALSE(api->decodeOk);
        EXPECT_TRUE(api->getSpinDataList().empty());
        // With no permitted change given, even a single field written before the failure is
        // noticed would fail the test.
        EXPECT_EQ(unexpectedChanges(nullptr), "");
    }
}

}  // namespace
}  // namespace nettest
