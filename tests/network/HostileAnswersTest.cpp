// Every decoder against answers no honest server sends: each member of a typical answer replaced by
// values of every other kind (or removed), and whole bodies that are not answers at all. Nothing may
// crash, and nothing may change but the fields that decoder writes; a rejected answer changes nothing.
#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Answers.h"
#include "DecoderTest.h"
#include "data/CollectBonusAPI.h"
#include "data/CollectDailyBonusAPI.h"
#include "data/DataCenter.h"
#include "data/GameInfo.h"
#include "data/GetClassicSlotsListAPI.h"
#include "data/GetJackpotAPI.h"
#include "data/GetNextBonusTimeAPI.h"
#include "data/GetPlayerInfoAPI.h"
#include "data/GetUserInfoAPI.h"
#include "data/LoginAPI.h"
#include "data/VerifyPayRollAPI.h"
#include "engine/base/RefPtr.h"
#include "network/JsonAccess.h"
#include "slots/SpinAPI.h"
#include "tournament/GetMatchAPI.h"

namespace nettest {
namespace {

using engine::RefPtr;

// One row per decoder. The answer and the request come from functions, so each check gets a new
// request and no state passes from one body to the next.
struct DecoderKind {
    const char* name;
    std::function<Json::Value()> typical;
    std::function<BaseNetworkRequest*()> create;  // autoreleased
    // Spelled as in the field list of the snapshot, plus "coins" and "gems", because check()
    // compares these names with the text that differences() returns.
    std::set<std::string> writes;                 // the data-centre fields the decoder may change
    bool maintenance = false;                     // "maintance" is an accepted status
};

// Each set is an upper limit on what may change, not a list of what must. The match row has an
// empty set, so any change to the data centre fails there. Only the lobby configuration and the
// spin set the last member, which lets them act on a maintenance status.
std::vector<DecoderKind> kinds() {
    // Captured by value in the player info row, since that lambda runs after this function has
    // returned.
    const GameInfo game{"", 2, "m", false, "M"};
    return {
        {"login",
         typicalLogin,
         [] { return LoginAPI::createGuest(nullptr); },
         {"playerId",
          "playerName",
          "coins",
          "gems",
          "level",
          "experience",
          "levelMaxXp",
          "lifetimeSpins",
          "avatarUrl",
          "token",
          "likes",
          "tickets",
          "inviteCode",
          "inviteVerified",
          "leveledUp",
          "canDailyBonus",
          "dailyBonusNextCount",
          "dailyBonus",
          "dailyBonusDay",
          "dayBonusList",
          "dayMissBonusList",
          "avatarViewServer",
          "avatarUploadServer",
          "versionAvailable",
          "versionMustLast",
          "updateUrl",
          "rateFreq",
          "gameServerUrl",
          "paidSkus",
          "hasPaid"}},
        {"user info",
         typicalUserInfo,
         [] { return GetUserInfoAPI::create(nullptr); },
         {"coins", "playerId", "playerName"}},
        {"player info",
         typicalPlayerInfo,
         [game] { return GetPlayerInfoAPI::create(nullptr, game); },
         {"coins", "gems", "level", "experience", "levelMaxXp", "lifetimeSpins", "leveledUp",
          "defaultDenomination"}},
        {"lobby configuration",
         typicalLobbyConfiguration,
         [] { return QLV_API::GetClassicSlotsListAPI::create(nullptr); },
         {"games", "supportNotification", "updateRateVersion", "storeProducts", "firstPurchaseOffers",
          "quickMatchEnabled", "quickMatchNotification", "underMaintenance", "maintenanceTime"},
         true},
        {"timed bonus",
         typicalCollectBonus,
         [] { return QLV_API::CollectBonusAPI::create(nullptr); },
         {"nextBonusAt", "bonusCreditsToAward", "bonusTicketsToAward", "coins", "tickets"}},
        {"daily bonus",
         typicalDailyBonus,
         [] { return QLV_API::CollectDailyBonusAPI::create(nullptr); },
         {"collectedDailyBonusDay", "coins"}},
        {"next bonus time",
         typicalNextBonusTime,
         [] { return QLV_API::GetNextBonusTimeAPI::create(nullptr); },
         {"nextBonusAt", "bonusCreditsToAward", "bonusLevel", "messageCount"}},
        {"jackpot", typicalJackpot, [] { return GetJackpotAPI::create(nullptr); }, {"jackpotAmount"}},
        {"receipt", typicalVerifyRoll, [] { return VerifyPayRollAPI::createIOS(nullptr, "r"); }, {"coins"}},
        {"spin",
         typicalSpin,
         [] { return SpinAPI::create(nullptr, 100, 30, 0); },
         {"coins", "leveledUp", "levelUpBonus", "level", "experience", "levelMaxXp", "betIndex",
          "underMaintenance", "maintenanceTime"},
         true},
        {"match", typicalMatch, [] { return GetMatchAPI::createZUTMatch(nullptr); }, {}},
    };
}

// Values of every JSON kind, including the extremes of the numbers.
std::vector<Json::Value> hostileValues() {
    // The position in this list is the number shown in a failure label: "#0" is null, "#10" the
    // largest unsigned number and "#16" the deep array appended below. The smallest signed number
    // is written as a subtraction because its magnitude does not fit in a long long literal.
    std::vector<Json::Value> values = {
        Json::Value(),
        Json::Value(""),
        Json::Value("text"),
        Json::Value("123"),
        Json::Value(-1),
        Json::Value(0),
        Json::Value(1e300),
        Json::Value(-1e300),
        Json::Value(0.5),
        Json::Value(Json::Int64(-9223372036854775807LL - 1)),
        Json::Value(Json::UInt64(18446744073709551615ULL)),
        Json::Value(true),
        Json::Value(Json::arrayValue),
        Json::Value(Json::objectValue),
        json("[[1]]"),
        json(R"({"status":"ok"})"),
    };
    // Each round wraps the array once more. With the innermost [] this makes kNestingLimit - 7
    // levels, which leaves a few levels for the answer around it, so that the decoder meets a deep
    // value and not merely an unreadable body.
    Json::Value deep = json("[]");
    for (int i = 0; i < JsonAccess::kNestingLimit - 8; ++i) {
        Json::Value outer(Json::arrayValue);
        outer.append(deep);
        deep = outer;
    }
    values.push_back(deep);
    return values;
}

using Path = std::vector<Json::Value>;  // member names (strings) and indexes (unsigned)

// Walks the tree depth first and records a path for each member and element, containers included:
// {"a":[5]} gives .a and .a[0]. The path argument is shared working space; each push is undone by
// a pop, so it returns to the caller unchanged. The root gets no path, which is why a recorded
// path always has a last step.
void collectPaths(const Json::Value& value, Path& path, std::vector<Path>& out) {
    if (value.isObject()) {
        for (const std::string& name : value.getMemberNames()) {
            path.push_back(Json::Value(name));
            out.push_back(path);
            collectPaths(value[name], path, out);
            path.pop_back();
        }
    } else if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            // Stored as a number, which is how at() and describe() tell an index from a member
            // name.
            path.push_back(Json::Value(i));
            out.push_back(path);
            collectPaths(value[i], path, out);
            path.pop_back();
        }
    }
}

// Follows the first `length` steps: the full length reaches the value itself, one less reaches its
// parent, and 0 gives the root. The reference points into `root` and is valid only as long as that
// tree is. The path must come from a tree of the same shape, because indexing a mutable
// Json::Value creates what is missing.
Json::Value& at(Json::Value& root, const Path& path, size_t length) {
    Json::Value* node = &root;
    for (size_t i = 0; i < length; ++i) {
        node = path[i].isString() ? &(*node)[path[i].asString()] : &(*node)[path[i].asUInt()];
    }
    return *node;
}

// Writes a path the way a reader would, for example .list[0].id, for use in failure messages.
std::string describe(const Path& path) {
    std::ostringstream out;
    for (const Json::Value& step : path) {
        if (step.isString()) {
            out << "." << step.asString();
        } else {
            out << "[" << step.asUInt() << "]";
        }
    }
    return out.str();
}

// Variants of the typical answer: each member or element replaced by each hostile value, or removed.
std::vector<std::pair<std::string, std::string>> mutations(const Json::Value& typical) {
    // The paths are collected once from the untouched answer and applied to copies. For {"a":[5]}
    // there are two paths with 17 values each, plus one removal for the member a, so 35 variants.
    std::vector<Path> paths;
    Path path;
    collectPaths(typical, path, paths);
    const std::vector<Json::Value> values = hostileValues();
    std::vector<std::pair<std::string, std::string>> out;
    for (const Path& p : paths) {
        for (size_t v = 0; v < values.size(); ++v) {
            // A new copy for each variant, so exactly one place differs from the typical answer
            // and a failure label points straight to the cause.
            Json::Value copy = typical;
            at(copy, p, p.size()) = values[v];
            out.push_back({describe(p) + " := #" + std::to_string(v), JsonAccess::compactText(copy)});
        }
        // Removal applies to named members only and has to be done on the parent, hence one step
        // less. Elements of an array are replaced but not removed.
        if (p.back().isString()) {
            Json::Value copy = typical;
            at(copy, p, p.size() - 1).removeMember(p.back().asString());
            out.push_back({describe(p) + " removed", JsonAccess::compactText(copy)});
        }
    }
    return out;
}

// Some of these bodies are broken and some are valid JSON that is no answer, such as null, [] and
// "ok"; check() decides which rule applies by parsing them itself. The lengths given for the
// binary and zero bodies keep their zero bytes, which would otherwise end the text. The row with
// nothing but an ok status is accepted, so there the decoder has to manage with every other member
// missing.
std::vector<std::pair<std::string, std::string>> wholeBodies() {
    return {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"zeros", std::string(64, '\0')},
        {"deep arrays", std::string(100000, '[')},
        {"deep objects",
         [] {
             // Opens 5000 objects, each the member a of the one before, and closes none of them.
             std::string text;
             for (int i = 0; i < 5000; ++i) text += "{\"a\":";
             return text;
         }()},
        {"deep but closed", std::string(200, '[') + std::string(200, ']')},
        {"huge number", "123456789012345678901234567890123456789"},
        {"huge exponent", R"({"status":"ok","credits":1e999})"},
        {"null", "null"},
        {"array", "[]"},
        {"text", "\"ok\""},
        {"status only", R"({"status":"ok"})"},
        {"status of the wrong type", R"({"status":1})"},
        {"trailing garbage", R"({"status":"ok"} trailing)"},
        {"html", "<html><body>502 Bad Gateway</body></html>"},
        {"utf-8 and escapes", R"({"status":"ok","name":"\u0000\ud83d\ude00","token":"\"\\"})"},
    };
}

class HostileAnswersTest : public DecoderTest {
  protected:
    // Decodes `text` with a new request of `kind` and checks what changed.
    void check(const DecoderKind& kind, const std::string& label, const std::string& text) {
        // The factory returns an autoreleased object; this reference keeps it alive until its flag
        // has been read.
        RefPtr<BaseNetworkRequest> api = kind.create();
        ASSERT_TRUE(api) << kind.name;
        // Comes after the creation, so that whatever creating a request may do to the data centre
        // is not blamed on the decoder.
        resetData();
        Json::Value parsed;
        // The expectation is worked out from the body itself, separately from the decoder's own
        // verdict, so the same check serves mutated, broken and typical bodies.
        const bool isJson = JsonAccess::parse(text, parsed);
        const std::string status = JsonAccess::readText(parsed, "status");
        const bool accepted = status == "ok" || (kind.maintenance && status == "maintance");
        api->decode(text);

        // Compared with the plain sentinels, so the text names each field the decode left
        // different.
        const std::string changed =
            DataSnapshot::differences(DataSnapshot::sentinels(), DataSnapshot::capture());
        // A body that cannot be parsed or whose status is not accepted must leave no trace, not
        // even in the fields this decoder may otherwise write.
        if (!isJson || !accepted) {
            EXPECT_EQ(changed, "") << kind.name << " " << label;
        }
        // Checked in one direction only: for a body that does parse, this test makes no demand on
        // the flag.
        if (!isJson) {
            EXPECT_FALSE(api->decodeOk) << kind.name << " " << label;
        }
        std::istringstream names(changed);
        std::string name;
        // Splits "coins, level" into "coins" and " level" and drops the leading space. With no
        // changes the loop does not run, and a name is never empty, so looking at its first
        // character is valid.
        while (std::getline(names, name, ',')) {
            if (name.front() == ' ') name.erase(0, 1);
            EXPECT_TRUE(kind.writes.count(name)) << kind.name << " " << label << " changed " << name;
        }
    }
};

TEST_F(HostileAnswersTest, EveryMemberOfEveryKindReplacedOrRemoved) {
    for (const DecoderKind& kind : kinds()) {
        // A failed check does not end the loops, so one run reports all decoders and variants that
        // break a rule.
        for (const auto& [label, text] : mutations(kind.typical())) check(kind, label, text);
    }
}

TEST_F(HostileAnswersTest, BodiesThatAreNotAnswers) {
    for (const DecoderKind& kind : kinds()) {
        for (const auto& [label, text] : wholeBodies()) check(kind, label, text);
    }
}

// The unmodified answers go through the same check, which ties each set of writable fields to an
// ordinary accepted answer.
TEST_F(HostileAnswersTest, TypicalAnswersChangeOnlyWhatTheirDecoderWrites) {
    for (const DecoderKind& kind : kinds()) check(kind, "typical", JsonAccess::compactText(kind.typical()));
}

}  // namespace
}  // namespace nettest
