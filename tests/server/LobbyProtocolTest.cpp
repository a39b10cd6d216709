// The lobby configuration and the jackpot: every member the client reads, realistic values.
#include <set>

#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Asks a running test server for its lobby and jackpot the way a client would, and checks the JSON
// that comes back. Each test first logs a guest in, because these requests carry the player's id
// and token. The two later fixtures override configure to run the same requests under other
// settings: some machines closed, or the whole server in maintenance.
class LobbyProtocol : public test::ProtocolFixture {};

TEST_F(LobbyProtocol, ListsTheEightMachinesAndTheStore) {
    Player p = client_->guest("quorvelmariganL");
    Answer a = client_->lobby(p);
    ASSERT_EQ(a.status, 200) << a.body;
    const Json::Value& v = a.json;
    EXPECT_EQ(v["status"].asString(), "ok");
    EXPECT_TRUE(v["server_time"].isIntegral());
    EXPECT_TRUE(v["support_notification"].isBool());
    EXPECT_TRUE(v["update_rate_version"].isIntegral());
    EXPECT_TRUE(v["zutQuickMatch"].asBool());
    EXPECT_TRUE(v["zutQuickNotification"].isBool());

    std::vector<int> ids;
    for (const Json::Value& g : v["games"]) {
        ids.push_back(g["id"].asInt());
        EXPECT_TRUE(g["name"].isString() && !g["name"].asString().empty());
        EXPECT_TRUE(g["display_name"].isString() && !g["display_name"].asString().empty());
        EXPECT_FALSE(g["maintenance"].asBool());
    }
    // Comparing whole vectors fixes the order of the machines as well as their ids.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 14, 17, 21, 22, 27, 29}));

    const Json::Value& coins = v["pays"]["coins_list"];
    const Json::Value& first = v["pays"]["first_list"];
    ASSERT_EQ(coins.size(), 5u);
    ASSERT_EQ(first.size(), 5u);
    int defaults = 0;
    std::set<std::string> costs, productIds;
    // Both lists must have products of the same shape, so one loop checks them and gathers costs
    // and ids across the two.
    for (const Json::Value& list : {coins, first}) {
        for (const Json::Value& product : list) {
            EXPECT_TRUE(product["id"].isString());
            EXPECT_TRUE(product["cost"].isString());
            EXPECT_TRUE(product["price"].isNumeric());
            for (const char* n : {"coin", "bonus", "gem", "ticket"})
                EXPECT_TRUE(product[n].isIntegral()) << n;
            EXPECT_GT(product["coin"].asInt64(), 0);
            costs.insert(product["cost"].asString());
            productIds.insert(product["id"].asString());
        }
    }
    // Exactly one product of coins_list may be marked as the default; the first_list must not mark
    // one.
    for (const Json::Value& product : coins) defaults += product["isdefault"].asInt() == 1;
    for (const Json::Value& product : first) EXPECT_NE(product["isdefault"].asInt(), 1);
    EXPECT_EQ(defaults, 1);
    // Five and five products must give ten different costs, so a cost shared between the two lists
    // fails as surely as one repeated within a list.
    EXPECT_EQ(costs.size(), 10u) << "the client keys bought offers by cost";
    EXPECT_EQ(productIds.size(), 10u);
}

TEST_F(LobbyProtocol, NeedsALiveToken) {
    Player p = client_->guest("quorvelmariganL2");
    // The player id stays valid, so the refusal can come only from the token.
    p.token = "not-a-token";
    Answer a = client_->lobby(p);
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.json["code"].asInt(), 1002);
    EXPECT_FALSE(a.json.isMember("games"));
}

TEST_F(LobbyProtocol, TokensExpire) {
    Player p = client_->guest("quorvelmariganL3");
    // One second past the lifetime avoids depending on whether the last second still counts; the
    // test clock is moved, so nothing waits.
    clock_.advance(settings_.integer(SettingKey::TokenTtl) + 1);
    EXPECT_EQ(client_->lobby(p).json["code"].asInt(), 1002);
    // An expired token does not lock the device out: logging in again gives one that works.
    Player again = client_->guest("quorvelmariganL3");
    EXPECT_EQ(client_->lobby(again).status, 200);
}

TEST_F(LobbyProtocol, JackpotStartsAtTheSeedAndChecksTheUid) {
    Player p = client_->guest("quorvelmariganJ");
    Player q = client_->guest("quorvelmariganJ2");
    Answer a = client_->jackpot(p);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.json["jpCount"].asInt64(), settings_.integer(SettingKey::JackpotSeed));
    // Both halves are genuine, but the token belongs to p and the id to q, so the pair must be
    // refused.
    Player mixed = p;
    mixed.id = q.id;
    EXPECT_EQ(client_->jackpot(mixed).json["code"].asInt(), 1002);
}

class ClosedMachinesLobby : public test::ProtocolFixture {
    // Closes two of the eight listed machines and leaves the others open.
    void configure(Settings& s) override { ASSERT_TRUE(s.set("closed_machines", "17,29").ok()); }
};

TEST_F(ClosedMachinesLobby, MarksThemUnderMaintenance) {
    Answer a = client_->lobby(client_->guest("quorvelmariganC"));
    for (const Json::Value& g : a.json["games"]) {
        const int id = g["id"].asInt();
        // Checked for every machine listed, so an open machine marked as closed fails too.
        EXPECT_EQ(g["maintenance"].asBool(), id == 17 || id == 29) << id;
    }
}

class MaintenanceLobby : public test::ProtocolFixture {
    void configure(Settings& s) override {
        ASSERT_TRUE(s.set("maintenance", "true").ok());
        ASSERT_TRUE(s.set("maintenance_time", "900").ok());
    }
};

TEST_F(MaintenanceLobby, LobbyAndSpinsAnswerMaintance) {
    Player p = client_->guest("quorvelmariganM");
    // The braced list is built first, so the lobby request and both spins are finished before the
    // first answer is checked.
    for (const Answer& a :
         {client_->lobby(p), client_->spin(p, 'A', 10, 30), client_->spin(p, 'B', 10, 50)}) {
        // Maintenance is reported with HTTP 200 and told apart by the status text, whose spelling
        // is part of the protocol.
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.json["status"].asString(), "maintance");
        EXPECT_EQ(a.json["maintance_time"].asInt(), 900);
    }
    // The spins would have staked 10 * 30 = 300 and 10 * 50 = 500; the starting 200000 must be
    // untouched, and user info must still answer during maintenance.
    EXPECT_EQ(
        client_->get("//user/getUserInfo/playerId/" + p.id + "/token/" + p.token).json["credits"].asInt64(),
        200000)
        << "a spin refused for maintenance takes no stake";
}

}  // namespace
}  // namespace slotsrv
