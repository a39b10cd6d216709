// The login, user-info and player-info answers, case by case against the data centre.
#include <gtest/gtest.h>

#include "Answers.h"
#include "DecoderTest.h"
#include "data/DataCenter.h"
#include "data/GetPlayerInfoAPI.h"
#include "data/GetUserInfoAPI.h"
#include "data/LoginAPI.h"
#include "data/PersistedKeys.h"
#include "engine/base/RefPtr.h"
#include "engine/services/UserDefault.h"

namespace nettest {
namespace {

using engine::RefPtr;
using Edit = std::function<void(Json::Value&)>;

// What the typical login answer writes.
void typicalLoginChange(DataSnapshot& s) {
    // These values mirror typicalLogin(), so a change there needs one here. The answer carries the
    // id as the number 123, and it is expected back as text.
    s.playerId = "123";
    // Larger than 32 bits can hold, so a narrowing read of the balance would show up.
    s.coins = 5000000000LL;
    s.gems = 12;
    s.level = 7;
    s.experience = 3400;
    s.levelMaxXp = 5000;
    s.lifetimeSpins = 321;
    s.playerName = "Guest 123";
    // Comes from secure_avatar; the plain avatar member holds a different address, which tells the
    // two apart.
    s.avatarUrl = "https://a/s.png";
    s.token = "tok-SECRET-1";
    s.likes = 4;
    s.tickets = 6;
    s.inviteCode = "INV1";
    s.inviteVerified = true;
    // The login answer has no leveled_up member; false is still expected to be written over the
    // earlier value.
    s.leveledUp = false;
    s.canDailyBonus = 1;
    s.dailyBonusNextCount = 2000;
    s.dailyBonus = 1000;
    s.dailyBonusDay = 3;
    s.dayBonusList = {1000, 2000, 3000, 4000, 5000};
    s.dayMissBonusList = {500, 600};
    s.avatarViewServer = "https://view/";
    s.avatarUploadServer = "https://up/";
    s.versionAvailable = 333;
    s.versionMustLast = 300;
    s.updateUrl = "https://update";
    s.rateFreq = 9;
    // The secure address is expected to win over classic_slots_api, which is also in the answer.
    s.gameServerUrl = "https://game";
    // Each entry of pays becomes its sku paired with 1, and having entries sets hasPaid.
    s.paidSkus = {{"$4.99", 1}, {"$9.99", 1}};
    s.hasPaid = true;
}

// The expected result is built in layers: first what the typical answer writes, then `change`,
// which overrides the fields that `edit` affects. A case therefore names only its differences.
struct LoginCase {
    const char* name;
    Edit edit;
    Change change;  // on top of the typical answer's changes (null: the answer changes nothing)
    // False drops the typical layer. With a null `change` as well, the case demands that no field
    // moves.
    bool typicalChanges = true;
};

class AccountDecoderTest : public DecoderTest {};

// Runs each edited login answer through decode() and compares the whole snapshot, so a field
// written by mistake fails as surely as one left out. The big integer id is 2^53 + 1, which a
// double cannot hold, so a detour through floating point would alter its last digit.
TEST_F(AccountDecoderTest, LoginAnswers) {
    const LoginCase cases[] = {
        {"typical", nullptr, nullptr},
        {"player id as text", [](Json::Value& a) { a["playerId"] = "123"; }, nullptr},
        {"player id as a big integer",
         [](Json::Value& a) { a["playerId"] = Json::UInt64(9007199254740993ULL); },
         [](DataSnapshot& s) { s.playerId = "9007199254740993"; }},
        {"avatar upgraded to https without secure_avatar",
         [](Json::Value& a) { a.removeMember("secure_avatar"); },
         [](DataSnapshot& s) { s.avatarUrl = "https://a/p.png"; }},
        {"secure_avatar wins over avatar even when empty", [](Json::Value& a) { a["secure_avatar"] = ""; },
         [](DataSnapshot& s) { s.avatarUrl = ""; }},
        {"no daily bonus leaves the calendar",
         [](Json::Value& a) {
             a["can_day_bonus2"] = 0;
             // A list unlike the typical one, so reading it despite the zero flag would be
             // noticed.
             a["day_bonus2"] = json("[7,7]");
         },
         [](DataSnapshot& s) {
             // sentinels() supplies the values a field holds when decode() leaves it alone.
             // Assigning them here takes back what the typical layer set.
             const DataSnapshot old = DataSnapshot::sentinels();
             s.canDailyBonus = 0;
             s.dailyBonusNextCount = old.dailyBonusNextCount;
             s.dailyBonus = old.dailyBonus;
             s.dailyBonusDay = old.dailyBonusDay;
             s.dayBonusList = old.dayBonusList;
             s.dayMissBonusList = old.dayMissBonusList;
         }},
        {"no pays: nothing bought", [](Json::Value& a) { a.removeMember("pays"); },
         [](DataSnapshot& s) {
             // The typical layer has already put two skus in, so they have to be taken out again.
             s.paidSkus.clear();
             s.hasPaid = false;
         }},
        {"empty pays: nothing bought", [](Json::Value& a) { a["pays"] = Json::Value(Json::arrayValue); },
         [](DataSnapshot& s) {
             s.paidSkus.clear();
             s.hasPaid = false;
         }},
        {"plain game server address", [](Json::Value& a) { a.removeMember("classic_slots_api_secure"); },
         [](DataSnapshot& s) { s.gameServerUrl = "http://game-plain"; }},
        {"no game server address",
         [](Json::Value& a) {
             // With both addresses gone the field is expected to become empty, not to keep its
             // earlier value.
             a.removeMember("classic_slots_api_secure");
             a.removeMember("classic_slots_api");
         },
         [](DataSnapshot& s) { s.gameServerUrl = ""; }},
        {"optional members absent keep their fields",
         [](Json::Value& a) {
             a.removeMember("app");
             a.removeMember("rate_freq");
             a.removeMember("avatar_view_srv");
         },
         [](DataSnapshot& s) {
             const DataSnapshot old = DataSnapshot::sentinels();
             s.versionAvailable = old.versionAvailable;
             s.versionMustLast = old.versionMustLast;
             s.updateUrl = old.updateUrl;
             s.rateFreq = old.rateFreq;
             // Unlike the fields above, this one is expected to be emptied when its member is
             // absent.
             s.avatarViewServer = "";
         }},
        {"app without update_url keeps the old one",
         [](Json::Value& a) { a["app"].removeMember("update_url"); },
         [](DataSnapshot& s) { s.updateUrl = DataSnapshot::sentinels().updateUrl; }},
        {"missing numbers read as zero",
         [](Json::Value& a) {
             a.removeMember("tickets");
             a.removeMember("credits");
             a.removeMember("invite_verified");
         },
         [](DataSnapshot& s) {
             // Absent numbers overwrite the old values with zero, in contrast to the optional
             // members of the case above.
             s.tickets = 0;
             s.coins = 0;
             s.inviteVerified = false;
         }},
        {"wrong types read as defaults",
         [](Json::Value& a) {
             // Text is not converted to a number: "5000" is expected to read as 0.
             a["credits"] = "5000";
             a["level"] = json("{}");
             a["name"] = 42;
             // One element of the wrong type is enough to empty the whole list; 1 and 3 are not
             // kept.
             a["day_bonus2"] = json(R"([1,"2",3])");
             a["day_miss_bonus"] = "500,600";
             a["pays"] = json(R"([{"sku":5},"x"])");
         },
         [](DataSnapshot& s) {
             s.coins = 0;
             s.level = 0;
             s.playerName = "";
             s.dayBonusList.clear();
             s.dayMissBonusList.clear();
             // The two malformed entries are expected to leave a single pair with an empty sku.
             // hasPaid stays true from the typical layer.
             s.paidSkus = {{"", 1}};
         }},
        {"rejected status changes nothing",
         [](Json::Value& a) { a = json(R"({"status":"error","code":190})"); }, nullptr, false},
        {"status missing changes nothing", [](Json::Value& a) { a.removeMember("status"); }, nullptr, false},
        {"an array answer changes nothing", [](Json::Value& a) { a = json("[1,2]"); }, nullptr, false},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoders write into shared data, so without this a case would start from the values
        // of the one before it.
        resetData();
        RefPtr<LoginAPI> api = LoginAPI::createGuest(nullptr);
        api->decode(body(typicalLogin(), c.edit));
        // Holds for the rejected, status-less and array answers too: for a login, decodeOk does
        // not tell whether anything was written. The snapshot comparison does.
        EXPECT_TRUE(api->decodeOk);
        // The callback edits the expected snapshot, and an empty result means no difference. The
        // typical layer must go first, or it would overwrite the case's own values.
        EXPECT_EQ(unexpectedChanges([&c](DataSnapshot& s) {
                      if (c.typicalChanges) typicalLoginChange(s);
                      if (c.change) c.change(s);
                  }),
                  "");
    }
}

// Guest and Facebook logins keep their player ids under separate keys. The two ids differ, so a
// write under the wrong key cannot go unnoticed.
TEST_F(AccountDecoderTest, LoginStoresThePlayerIdUnderItsKind) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    RefPtr<LoginAPI> guest = LoginAPI::createGuest(nullptr);
    EXPECT_EQ(guest->getType(), LoginAPI::kTypeGuest);
    guest->decode(body(typicalLogin()));
    EXPECT_EQ(store->getStringForKey(persisted::kGuestPlayerId), "123");
    EXPECT_FALSE(store->hasKey(persisted::kFacebookPlayerId));

    RefPtr<LoginAPI> facebook = LoginAPI::createFacebook(nullptr, "fb-access");
    EXPECT_EQ(facebook->getType(), LoginAPI::kTypeFacebook);
    facebook->decode(body(typicalLogin(), [](Json::Value& a) { a["playerId"] = "fb-9"; }));
    EXPECT_EQ(store->getStringForKey(persisted::kFacebookPlayerId), "fb-9");
    // The Facebook login must leave the guest id as it was.
    EXPECT_EQ(store->getStringForKey(persisted::kGuestPlayerId), "123");

    // Flushed: a fresh read of the file holds both.
    engine::UserDefault::destroyInstance();
    // The instance is fetched again because `store` points to the one just destroyed.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(persisted::kFacebookPlayerId), "fb-9");
}

TEST_F(AccountDecoderTest, LoginLogsTheAnswerWithoutItsToken) {
    RefPtr<LoginAPI> api = LoginAPI::createGuest(nullptr);
    // Limits the search to lines written from here on, so that they come from decode().
    clearLogs();
    api->decode(body(typicalLogin()));
    bool logged = false;
    for (const std::string& line : logs()) {
        // Checked on every line, not just the one with the answer, since the token could leak
        // through another message.
        EXPECT_EQ(line.find("tok-SECRET-1"), std::string::npos) << line;
        // rfind with position 0 matches only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("content -> ", 0) == 0) {
            logged = true;
            EXPECT_NE(line.find(R"("token":"***")"), std::string::npos) << line;
            // The other members must survive the masking.
            EXPECT_NE(line.find(R"("name":"Guest 123")"), std::string::npos) << line;
        }
    }
    // Without this the test would pass when no answer line was logged at all.
    EXPECT_TRUE(logged);
    EXPECT_TRUE(logContains("pays = "));
    EXPECT_TRUE(logContains("$4.99 -- 1"));
}

TEST_F(AccountDecoderTest, LoginWithoutGameServerLogsTheAssertion) {
    RefPtr<LoginAPI> api = LoginAPI::createGuest(nullptr);
    clearLogs();
    // Covers the log message only; the empty address that results is checked by a case of
    // LoginAnswers.
    api->decode(body(typicalLogin(), [](Json::Value& a) {
        a.removeMember("classic_slots_api_secure");
        a.removeMember("classic_slots_api");
    }));
    EXPECT_TRUE(logContains("Assert failed: url_prefix is missing"));
}

TEST_F(AccountDecoderTest, UserInfoAnswers) {
    // Holds finished body text instead of an edit, because one case is not JSON and could not be
    // made by editing a value.
    struct Case {
        const char* name;
        std::string body;
        bool ok;
        Change change;
    };
    const Case cases[] = {
        {"typical", body(typicalUserInfo()), true,
         [](DataSnapshot& s) {
             s.coins = 777000;
             s.playerId = "456";
             s.playerName = "Player 456";
         }},
        {"id as text", body(typicalUserInfo(), [](Json::Value& a) { a["playerId"] = "p-456"; }), true,
         [](DataSnapshot& s) {
             s.coins = 777000;
             s.playerId = "p-456";
             s.playerName = "Player 456";
         }},
        {"status missing is a failure",
         body(typicalUserInfo(), [](Json::Value& a) { a.removeMember("status"); }), false, nullptr},
        {"error status", R"({"status":"error","credits":1})", false, nullptr},
        {"not JSON", "<html>", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        RefPtr<GetUserInfoAPI> api = GetUserInfoAPI::create(nullptr);
        api->decode(c.body);
        // Here a missing or failed status makes decodeOk false, unlike the login decoder.
        EXPECT_EQ(api->decodeOk, c.ok);
        // A null change means the snapshot must be untouched, so a failed answer may not write
        // part of its members.
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

TEST_F(AccountDecoderTest, UserInfoThatIsNotJsonIsLogged) {
    RefPtr<GetUserInfoAPI> api = GetUserInfoAPI::create(nullptr);
    api->decode("not json");
    EXPECT_TRUE(logContains("GetUserInfoAPI decode failed"));
}

TEST_F(AccountDecoderTest, PlayerInfoAnswers) {
    // Named so that the case below can reuse it. That case captures it by reference, which holds
    // because both live until the test ends.
    auto typical = [](DataSnapshot& s) {
        s.coins = 900;
        s.gems = 8;
        s.level = 11;
        s.experience = 12000;
        s.levelMaxXp = 15000;
        s.lifetimeSpins = 4000;
        s.leveledUp = true;
        s.defaultDenomination = 250;
    };
    struct Case {
        const char* name;
        std::string body;
        Change change;
    };
    const Case cases[] = {
        {"typical", body(typicalPlayerInfo()), typical},
        {"leveled_up absent is false",
         body(typicalPlayerInfo(), [](Json::Value& a) { a.removeMember("leveled_up"); }),
         [&typical](DataSnapshot& s) {
             // Applied first, so that the line after it can override the flag.
             typical(s);
             s.leveledUp = false;
         }},
        {"error status changes nothing", R"({"status":"fail","credits":5})", nullptr},
    };
    const GameInfo game{"", 14, "machine", false, "Machine"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetData();
        RefPtr<GetPlayerInfoAPI> api = GetPlayerInfoAPI::create(nullptr, game);
        api->decode(c.body);
        // Expected even for the "fail" status; that case is told apart by its unchanged snapshot.
        EXPECT_TRUE(api->decodeOk);
        EXPECT_EQ(unexpectedChanges(c.change), "");
    }
}

}  // namespace
}  // namespace nettest
