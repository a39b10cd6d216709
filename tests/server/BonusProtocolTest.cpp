// The timed bonus, the time until the next one and the daily bonus over consecutive days, each
// signed with the request key over the player id.
#include <algorithm>

#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

const char* const kCollect = "/player/collectbonus";
const char* const kDaily = "/player/collectpreday";
const char* const kUntil = "/player/gettimeuntilbonus";

// Each helper signs its request with the player's own key and leaves time alone. Time passes only
// where a test advances clock_, so the seconds can be compared exactly.
class BonusProtocol : public test::ProtocolFixture {
  protected:
    Answer until(const Player& p) { return client_->signedPlayerCall(kUntil, p); }
    Answer collect(const Player& p) { return client_->signedPlayerCall(kCollect, p); }
    Answer daily(const Player& p) { return client_->signedPlayerCall(kDaily, p); }
};

// Follows one account through offer, collection, two refusals and the next collection. The amounts
// and the interval are read from the settings, so a changed default doesn't break the test as long
// as it stays at an hour or more.
TEST_F(BonusProtocol, TimedBonusIsCollectableOnceEveryInterval) {
    Player p = client_->guest("quorvelmariganBonus");
    const int64_t interval = settings_.integer(SettingKey::BonusInterval);
    ASSERT_GE(interval, 3600) << "real-play timers count in hours";

    Answer first = until(p);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["status"].asString(), "ok");
    EXPECT_EQ(first.json["seconds"].asInt64(), 0) << "a new account collects at once";
    EXPECT_EQ(first.json["server_time"].asInt64(), kStart);
    EXPECT_EQ(first.json["bonus_level"].asInt(), 1);
    EXPECT_EQ(first.json["credits_to_award"].asInt64(), settings_.integer(SettingKey::BonusCredits));
    EXPECT_TRUE(first.json["msg_count"].isIntegral());

    Answer got = collect(p);
    ASSERT_EQ(got.status, 200) << got.body;
    EXPECT_EQ(got.json["status"].asString(), "ok");
    // A guest starts with 200000 credits, and the award must be the one announced by the query
    // before it.
    EXPECT_EQ(got.json["newCredits"].asInt64(), 200000 + first.json["credits_to_award"].asInt64());
    EXPECT_EQ(got.json["newTickets"].asInt64(), settings_.integer(SettingKey::BonusTickets));
    EXPECT_EQ(got.json["secondsLeft"].asInt64(), interval);
    EXPECT_EQ(got.json["server_time"].asInt64(), kStart);
    // The awards in this answer are those of the next bonus: the second collection below has to
    // add exactly this amount.
    EXPECT_TRUE(got.json["credits_to_award"].isIntegral());
    EXPECT_TRUE(got.json["tickets_to_award"].isIntegral());
    EXPECT_EQ(client_->credits(p), got.json["newCredits"].asInt64());

    // No time has passed, so the second request is refused with 1006 and the balance stays as it
    // was.
    Answer early = collect(p);
    EXPECT_EQ(early.status, 409);
    EXPECT_EQ(early.json["code"].asInt(), 1006) << early.body;
    EXPECT_EQ(client_->credits(p), got.json["newCredits"].asInt64()) << "collected once";

    // One second before the end the bonus is still refused, and one second later it is paid. The
    // refused attempts therefore don't restart the interval.
    clock_.advance(interval - 1);
    EXPECT_EQ(until(p).json["seconds"].asInt64(), 1);
    EXPECT_EQ(collect(p).json["code"].asInt(), 1006);
    clock_.advance(1);
    EXPECT_EQ(until(p).json["seconds"].asInt64(), 0);
    Answer again = collect(p);
    EXPECT_EQ(again.json["newCredits"].asInt64(),
              got.json["newCredits"].asInt64() + got.json["credits_to_award"].asInt64());
    EXPECT_EQ(again.json["server_time"].asInt64(), kStart + interval);
}

// The key covers the text ",playerId=" followed by the id, for each of the three paths. Refusals
// must come before anything is paid, so the answers are also checked for a missing newCredits.
TEST_F(BonusProtocol, EveryBonusRequestIsSignedOverThePlayerId) {
    Player p = client_->guest("quorvelmariganSigned");
    Player q = client_->guest("quorvelmariganSigned2");
    for (const char* path : {kCollect, kDaily, kUntil}) {
        SCOPED_TRACE(path);
        const std::string base = std::string(path) + "?playerId=" + p.id;
        // In order: a made-up key, the key of another player, no key, a key over more text than
        // the player id, and a valid key sent with an id that has a 0 added to it.
        const std::string refused[] = {
            base + "&key=0123456789abcdef0123456789abcdef",
            base + "&key=" + client_->key(",playerId=" + q.id),  // another player's key
            base,
            base + "&key=" + client_->key(",playerId=" + p.id + ",appId=quorvelmarigan"),
            std::string(path) + "?playerId=" + p.id + "0&key=" + client_->key(",playerId=" + p.id),
        };
        for (const std::string& target : refused) {
            Answer a = client_->get(target);
            EXPECT_EQ(a.status, 403) << target;
            EXPECT_EQ(a.json["status"].asString(), "error");
            EXPECT_EQ(a.json["code"].asInt(), 1001) << target << " " << a.body;
            EXPECT_FALSE(a.json.isMember("newCredits"));
        }
        // Values outside the signed text do not change the key.
        Answer extra =
            client_->get(base + "&appId=anything&key=" + client_->key(",playerId=" + p.id) + "&device=1");
        EXPECT_EQ(extra.json["status"].asString(), "ok") << extra.body;

        // The key is right for this id, so the request passes the signature check and fails at the
        // player lookup, with 404 and 1011 instead of 403 and 1001.
        const std::string ghost = "424242";
        Answer unknown = client_->get(std::string(path) + "?playerId=" + ghost +
                                      "&key=" + client_->key(",playerId=" + ghost));
        EXPECT_EQ(unknown.status, 404);
        EXPECT_EQ(unknown.json["code"].asInt(), 1011);
    }
    EXPECT_EQ(client_->credits(q), 200000) << "no request touched the other player";
}

// Adds up the picks of a day's offer; an empty list gives 0.
int64_t sum(const Json::Value& list) {
    int64_t total = 0;
    for (const Json::Value& v : list) total += v.asInt64();
    return total;
}

// The offer is made at login and paid by the collect call, so each day needs a login first. The
// level counts consecutive days and sets the number of picks.
TEST_F(BonusProtocol, DailyBonusGrowsOverConsecutiveDaysAndPaysOncePerDay) {
    const std::string device = "quorvelmariganDaily";
    Player p = client_->guest(device);
    // The login answer carries the offer: the picks that pay and the misses that fill up the ten
    // cups. On day 1 that is one pick and nine misses, and daily_bonus is the sum of the picks.
    const Json::Value& day1 = p.login;
    EXPECT_EQ(day1["can_day_bonus2"].asInt(), 1);
    EXPECT_EQ(day1["day_level2"].asInt(), 1);
    ASSERT_EQ(day1["day_bonus2"].size(), 1u) << "one pick on the first day";
    EXPECT_EQ(day1["day_bonus2"].size() + day1["day_miss_bonus"].size(), 10u) << "ten cups";
    EXPECT_EQ(day1["daily_bonus"].asInt64(), sum(day1["day_bonus2"]));
    EXPECT_GT(day1["daily_bonus"].asInt64(), 0);
    EXPECT_EQ(day1["day_next_bonus_cnt"].asInt(), 2);
    EXPECT_EQ(client_->guest(device).login["day_bonus2"], day1["day_bonus2"]) << "the day's offer is fixed";

    Answer got = daily(p);
    ASSERT_EQ(got.status, 200) << got.body;
    EXPECT_EQ(got.json["day_level2"].asInt(), 1);
    EXPECT_TRUE(got.json["newCredits"].isIntegral());
    EXPECT_EQ(got.json["newCredits"].asInt64(), 200000 + day1["daily_bonus"].asInt64());
    Answer twice = daily(p);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.json["code"].asInt(), 1007) << twice.body;
    EXPECT_EQ(client_->credits(p), got.json["newCredits"].asInt64());
    // Logging in again after the payment on the same day gives no new offer: the flag is 0 and the
    // list is empty.
    Player later = client_->guest(device);
    EXPECT_EQ(later.login["can_day_bonus2"].asInt(), 0);
    EXPECT_EQ(later.login["day_bonus2"].size(), 0u);

    int64_t credits = got.json["newCredits"].asInt64();
    // Day 6 is included to separate the level from the picks: the level goes on to 6 while the
    // picks stay at 5. On day 3, for example, level 3 brings three picks, and their sum is added
    // to the running balance.
    for (int day = 2; day <= 6; ++day) {
        SCOPED_TRACE(day);
        clock_.advance(86400);
        Player next = client_->guest(device);
        EXPECT_EQ(next.login["can_day_bonus2"].asInt(), 1);
        EXPECT_EQ(next.login["day_level2"].asInt(), day);
        EXPECT_EQ(int(next.login["day_bonus2"].size()), std::min(day, 5))
            << "one more pick a day, up to five";
        Answer paid = daily(next);
        EXPECT_EQ(paid.json["day_level2"].asInt(), day);
        // The expected balance is built from the offers alone, so an amount paid that differs from
        // the one shown at login fails on that day.
        credits += sum(next.login["day_bonus2"]);
        EXPECT_EQ(paid.json["newCredits"].asInt64(), credits);
    }

    // The last payment was on day 6, so two days later one day has no collection. The level falls
    // back to 1, with a single pick.
    clock_.advance(2 * 86400);  // a day missed
    Player back = client_->guest(device);
    EXPECT_EQ(back.login["day_level2"].asInt(), 1);
    EXPECT_EQ(back.login["day_bonus2"].size(), 1u);
}

TEST_F(BonusProtocol, DailyBonusCannotBeCollectedBeforeTheDaysLogin) {
    Player p = client_->guest("quorvelmariganNoLogin");
    ASSERT_EQ(daily(p).status, 200);
    clock_.advance(86400);
    // A new day alone isn't enough: without a login there is no offer to pay, and the answer is
    // the same 1007 as for a second collection.
    Answer a = daily(p);
    EXPECT_EQ(a.json["code"].asInt(), 1007) << "the day's offer is made at its first login";
    Player again = client_->guest("quorvelmariganNoLogin");
    // The refused attempt doesn't break the run of days: after the login the collection counts as
    // day 2.
    EXPECT_EQ(daily(again).json["day_level2"].asInt(), 2);
}

// Runs the bonus with an interval of five seconds. The value is given as text, like a setting from
// outside, and set must accept it.
class ShortBonusInterval : public BonusProtocol {
    void configure(Settings& s) override { ASSERT_TRUE(s.set("bonus_interval", "5").ok()); }
};

TEST_F(ShortBonusInterval, SecondsForTestsAndDemos) {
    Player p = client_->guest("quorvelmariganQuick");
    EXPECT_EQ(collect(p).json["secondsLeft"].asInt64(), 5);
    // After 3 of the 5 seconds 2 are left; after 2 more the bonus can be collected again.
    clock_.advance(3);
    EXPECT_EQ(until(p).json["seconds"].asInt64(), 2);
    clock_.advance(2);
    EXPECT_EQ(collect(p).json["status"].asString(), "ok");
}

}  // namespace
}  // namespace slotsrv
