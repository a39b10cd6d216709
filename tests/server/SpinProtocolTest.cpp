// Spins on both endpoints: the answer in the exact shape the client decodes, chosen screens and
// what they pay, bets and tokens the server must refuse, the progressive jackpot, level-ups, and
// many players spinning at once with every coin accounted for.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "math/MachineSheet.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;
using test::Stops;

// Plays spins through the test client and checks the JSON answers against the machine sheets. An
// Endpoint ties the letter used in requests to its sheet and highest line count. Tests log a guest
// in, may push stops to fix the next screen, spin, and pass the answer to expectConsistentSpin()
// or follow the balance with balanceChange(). Expected wins come from calling evaluate() directly
// on the same stops. Pushing must come before the spin it is meant for, and balances carry over
// between spins of one player.
struct Endpoint {
    char type;
    const MachineSheet& sheet;
    int lines;
};

const Endpoint& endpointA() {
    // Built on the first call, so it does not depend on the order in which global objects of other
    // sources are initialised. The sheet is held by reference and must outlive it.
    static const Endpoint e{'A', machineTypeA(), 30};
    return e;
}

const Endpoint& endpointB() {
    static const Endpoint e{'B', machineTypeB(), 50};
    return e;
}

// The order matters: isClassPrefix() walks these names from the lowest class to the highest.
const char* const kSmallClasses[] = {"TINY_WIN", "SMALL_WIN", "MIDDLE_WIN", "HIGH_WIN"};
const char* const kBigClasses[] = {"BIG_WIN", "SUPER_WIN", "MEGA_WIN"};

// Coins a spin answer moved: wins and level-up bonus less the stake.
int64_t balanceChange(const Json::Value& result, int64_t stake) {
    // A stake of 750 with a win of 200 and no jackpot or bonus gives -550. The stake is passed in
    // because the answer states the bet per line, not the total.
    const Json::Value& data = result["data"][0];
    return data["win"].asInt64() + data["jackpot_win"].asInt64() +
           result["account"]["level_up_bonus"].asInt64() - stake;
}

::testing::AssertionResult isCellMatrix(const Json::Value& m, int rows, int low, int high) {
    if (!m.isArray() || m.size() != 5)
        return ::testing::AssertionFailure() << "not 5 reels: " << m.toStyledString();
    for (const Json::Value& reel : m) {
        if (!reel.isArray() || int(reel.size()) != rows)
            return ::testing::AssertionFailure() << "reel of wrong size";
        for (const Json::Value& cell : reel) {
            // The type is tested first, because asInt() throws on a value such as a string or an
            // object.
            if (!cell.isIntegral() || cell.asInt() < low || cell.asInt() > high) {
                return ::testing::AssertionFailure() << "cell " << cell.toStyledString();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The classes present must be a leading part of their order (the client counts them).
::testing::AssertionResult isClassPrefix(const Json::Value& classes, const char* const* names, size_t count) {
    if (!classes.isObject()) return ::testing::AssertionFailure() << "not an object";
    // Set at the first absent name; a later present one is then an error. BIG_WIN with MEGA_WIN
    // but no SUPER_WIN sets it at the second name and fails at the third.
    bool gap = false;
    for (size_t i = 0; i < count; ++i) {
        const bool present = classes.isMember(names[i]);
        if (present && gap) return ::testing::AssertionFailure() << names[i] << " after a missing class";
        if (present && !classes[names[i]].isIntegral()) return ::testing::AssertionFailure() << names[i];
        gap = gap || !present;
    }
    return ::testing::AssertionSuccess();
}

// Every member the client reads, and that the parts of the answer agree with each other.
void expectConsistentSpin(const Json::Value& answer, const Endpoint& e, int64_t bet, int64_t lines) {
    // A failing ASSERT leaves only this function, not the test that called it, so callers carry on
    // after a broken answer.
    ASSERT_EQ(answer["status"].asString(), "ok") << answer.toStyledString();
    const Json::Value& result = answer["result"];
    ASSERT_EQ(result["data"].size(), 1u);
    const Json::Value& data = result["data"][0];
    const int rows = e.sheet.rows;
    // The matrix holds symbol numbers from 1 to 11; the other three have the same shape but hold
    // flags of 0 or 1.
    EXPECT_TRUE(isCellMatrix(data["matrix"], rows, 1, 11));
    EXPECT_TRUE(isCellMatrix(data["wild_matrix"], rows, 0, 1));
    EXPECT_TRUE(isCellMatrix(data["choose"], rows, 0, 1));
    EXPECT_TRUE(isCellMatrix(data["jckpot_mx"], rows, 0, 1));
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < rows; ++row) {
            const int symbol = data["matrix"][reel][row].asInt();
            EXPECT_EQ(data["wild_matrix"][reel][row].asInt(), symbol == kWild ? 1 : 0);
            EXPECT_EQ(data["jckpot_mx"][reel][row].asInt(), symbol == kJackpotSymbol ? 1 : 0);
        }
    }
    int64_t lineWins = 0;
    for (const Json::Value& c : data["combinations"]) {
        const int index = c["lineIndex"].asInt();
        EXPECT_TRUE(index >= 1 && index <= lines) << index;
        ASSERT_EQ(c["winLine"].size(), 5u);
        ASSERT_EQ(c["lineChoose"].size(), 5u);
        int taking = 0;
        for (int reel = 0; reel < 5; ++reel) {
            const int row = c["winLine"][reel].asInt();
            ASSERT_TRUE(row >= 0 && row < rows);
            EXPECT_EQ(row, e.sheet.lines[size_t(index - 1)][size_t(reel)]) << "line " << index;
            if (c["lineChoose"][reel].asInt() != 1) continue;
            // The count equals the reel only while all reels to the left are marked. Marks 1 1 0 1
            // reach reel 3 with a count of 2 and fail.
            EXPECT_EQ(taking, reel) << "the winning cells start at the left reel";
            ++taking;
            const int symbol = data["matrix"][reel][row].asInt();
            // A wild in a winning cell may show a symbol other than the one the line pays for.
            EXPECT_TRUE(symbol == c["element"].asInt() || symbol == kWild) << symbol;
            // Cells marked for a line must also be marked in the matrix for the whole screen.
            EXPECT_EQ(data["choose"][reel][row].asInt(), 1);
        }
        EXPECT_GE(taking, 3);
        EXPECT_GT(c["win"].asInt64(), 0);
        lineWins += c["win"].asInt64();
    }
    const int64_t stake = bet * lines;
    // The answer has no separate scatter amount, so it is what remains of the win after the lines.
    // At bet 10 on 30 lines the stake is 300, so a remainder of 600 is a multiple of 2, while 650
    // would mean that the parts disagree.
    const int64_t scatterWin = data["win"].asInt64() - lineWins;
    EXPECT_GE(scatterWin, 0);
    EXPECT_EQ(scatterWin % stake, 0) << "scatters pay whole total bets";
    EXPECT_TRUE(data["win_jackpot"].isBool());
    // The flag and the amount must agree: a jackpot of 0 coins may not be announced, nor a paid
    // one left unannounced.
    EXPECT_EQ(data["win_jackpot"].asBool(), data["jackpot_win"].asInt64() > 0);
    EXPECT_EQ(data["total_win"].asInt64(), data["win"].asInt64() + data["jackpot_win"].asInt64());

    const Json::Value& account = result["account"];
    EXPECT_TRUE(account["credits"].isIntegral());
    EXPECT_TRUE(account["is_level_up"].isBool());
    EXPECT_TRUE(account["level_up_bonus"].isIntegral());
    EXPECT_GE(account["level"].asInt(), 1);
    // Strictly less, so an answer may not show experience that has already reached the limit of
    // the shown level.
    EXPECT_LT(account["exp"].asInt64(), account["level_up_xp"].asInt64());
    EXPECT_EQ(result["bet"].asInt64(), bet);
    EXPECT_TRUE(result["jackpot"]["jackpot_pool"].isIntegral());
    // win_type holds small and big classes in one object, so each family is checked by itself for
    // gaps.
    EXPECT_TRUE(isClassPrefix(result["win_type"], kSmallClasses, 4));
    EXPECT_TRUE(isClassPrefix(result["win_type"], kBigClasses, 3));
    EXPECT_TRUE(isClassPrefix(result["total_win_type"], kBigClasses, 3));
    if (data["win"].asInt64() == 0) {
        EXPECT_EQ(result["win_type"].size(), 0u);
    }
}

class SpinProtocol : public test::ProtocolFixture {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so it is in force for whatever that starts. A chance jackpot
        // would empty the pool and upset the balances; tests that want one push its stops.
        stops_.avoidJackpots(true);
        ProtocolFixture::SetUp();
    }
};

TEST_F(SpinProtocol, EveryAnswerHasTheShapeTheClientDecodes) {
    for (const Endpoint* e : {&endpointA(), &endpointB()}) {
        SCOPED_TRACE(e->type);
        Player p = client_->guest(std::string("quorvelmariganShape") + e->type);
        // A running balance kept on the test's side. Each answer must match it, so a wrong amount
        // shows at the spin that caused it and not only at the end.
        int64_t credits = p.login["credits"].asInt64();
        for (int i = 0; i < 40; ++i) {
            Answer a = client_->spin(p, e->type, 25, e->lines);
            ASSERT_EQ(a.status, 200) << a.body;
            expectConsistentSpin(a.json, *e, 25, e->lines);
            credits += balanceChange(a.json["result"], 25 * e->lines);
            ASSERT_EQ(a.json["result"]["account"]["credits"].asInt64(), credits);
        }
        // Asked for separately, which shows that the answers reported the balance the server
        // really holds.
        EXPECT_EQ(client_->credits(p), credits);
        Answer last = client_->spin(p, e->type, 10, 1);
        // Nobody else is playing, so the pool in the last spin's answer must still be the current
        // one.
        EXPECT_EQ(client_->jackpot(p).json["jpCount"].asInt64(),
                  last.json["result"]["jackpot"]["jackpot_pool"].asInt64());
    }
}

// Works out the expected result from the stops with the math code alone, so no figure in it comes
// from the server's answer.
Evaluation evaluateStops(const MachineSheet& sheet, const Stops& stops, int lines) {
    Evaluation e;
    evaluate(sheet, matrixAt(sheet, stops.data()), lines, e);
    return e;
}

// A named condition on an evaluated screen. The line count is passed along because what counts as
// big depends on the stake.
struct ChosenScreen {
    const char* name;
    std::function<bool(const Evaluation&, int lines)> wanted;
};

TEST_F(SpinProtocol, ChosenScreensAreAnsweredAndPaidAsTheSheetSays) {
    // The big screen needs line multiples of at least ten times the line count. With 30 lines that
    // is 300, which at bet 10 pays 3000, ten times the stake of 300, and must be classed as
    // BIG_WIN.
    const ChosenScreen screens[] = {
        {"losing", [](const Evaluation& e,
                      int) { return e.lines.empty() && e.scatterMultiple == 0 && e.scatterCount == 0; }},
        {"scatter", [](const Evaluation& e, int) { return e.scatterMultiple > 0; }},
        {"big",
         [](const Evaluation& e, int lines) { return e.lineMultipleSum() >= 10 * lines && !e.jackpot; }},
    };
    const int64_t bet = 10;
    for (const Endpoint* ep : {&endpointA(), &endpointB()}) {
        const int lines = ep->lines;
        for (const ChosenScreen& screen : screens) {
            SCOPED_TRACE(std::string(1, ep->type) + " " + screen.name);
            // Searches the sheet for stops whose screen meets the condition, so the test does not
            // depend on fixed positions that a changed strip would move.
            const Stops stops = test::findStops(ep->sheet, [&](const Matrix& m) {
                Evaluation e;
                evaluate(ep->sheet, m, lines, e);
                return screen.wanted(e, lines);
            });
            // A negative first stop means that the search found nothing; going on would push stops
            // that name no screen.
            ASSERT_GE(stops[0], 0) << "no such screen on the sheet";
            const Evaluation expected = evaluateStops(ep->sheet, stops, lines);
            // A new player for each screen and endpoint, so the losing case can count on the full
            // starting balance of 200000.
            Player p = client_->guest(std::string("quorvelmariganScreen") + ep->type + screen.name);
            stops_.push(stops);
            Answer a = client_->spin(p, ep->type, bet, lines);
            ASSERT_EQ(a.status, 200) << a.body;
            expectConsistentSpin(a.json, *ep, bet, lines);
            const Json::Value& data = a.json["result"]["data"][0];
            // Reels left to right, rows top to bottom, as the strips run downwards from the stop.
            for (int reel = 0; reel < 5; ++reel) {
                const std::vector<int>& strip = ep->sheet.strips[size_t(reel)];
                for (int row = 0; row < ep->sheet.rows; ++row) {
                    EXPECT_EQ(data["matrix"][reel][row].asInt(),
                              strip[(size_t(stops[size_t(reel)]) + size_t(row)) % strip.size()]);
                }
            }
            const int64_t stake = bet * lines;
            // Line multiples apply to the bet per line and scatter multiples to the whole stake.
            // At bet 10 on 30 lines, a line sum of 25 and a scatter multiple of 2 give 250 + 600 =
            // 850.
            EXPECT_EQ(data["win"].asInt64(),
                      expected.lineMultipleSum() * bet + expected.scatterMultiple * stake);
            EXPECT_EQ(data["combinations"].size(), expected.lines.size());
            for (int reel = 0; reel < 5; ++reel) {
                for (int row = 0; row < ep->sheet.rows; ++row) {
                    if (expected.scatterMultiple > 0 && data["matrix"][reel][row].asInt() == kScatter) {
                        EXPECT_EQ(data["choose"][reel][row].asInt(), 1) << "a paying scatter is marked";
                    }
                }
            }
            const Json::Value& classes = a.json["result"]["win_type"];
            if (std::string(screen.name) == "losing") {
                EXPECT_EQ(data["combinations"].size(), 0u);
                EXPECT_EQ(data["win"].asInt64(), 0);
                // A losing spin takes exactly the stake: 300 on type A leaves 199700, and 500 on
                // type B leaves 199500.
                EXPECT_EQ(a.json["result"]["account"]["credits"].asInt64(), 200000 - stake);
            }
            if (std::string(screen.name) == "big") {
                EXPECT_TRUE(classes.isMember("BIG_WIN")) << classes.toStyledString();
                // Classes add up: a big win also carries the highest of the small ones.
                EXPECT_TRUE(classes.isMember("HIGH_WIN"));
                EXPECT_TRUE(a.json["result"]["total_win_type"].isMember("BIG_WIN"));
            }
        }
    }
}

TEST_F(SpinProtocol, RefusesBetsOutsideTheLevelsAndLinesOutsideTheEndpoint) {
    Player p = client_->guest("quorvelmariganBadBet");
    struct Case {
        char type;
        const char* bet;
        const char* lines;
    };
    // Covers amounts that are no bet level, such as 7, line counts just past each endpoint's limit
    // (31 and 51), and text that a lenient number parser might accept: 1e2, +10 and 10.5.
    const Case refused[] = {
        {'A', "0", "30"},           {'A', "7", "30"},   {'A', "-10", "30"},
        {'A', "10.5", "30"},        {'A', "abc", "30"}, {'A', "", "30"},
        {'A', "99999999999", "30"}, {'A', "10", "0"},   {'A', "10", "31"},
        {'A', "10", "-1"},          {'A', "10", ""},    {'B', "10", "51"},
        {'B', "20000", "1"},        {'A', "1e2", "30"}, {'A', "+10", "30"},
        {'A', "10", "3 0"},
    };
    for (const Case& c : refused) {
        // The values must be encoded: a bare plus sign in a query is commonly read as a space, so
        // +10 would not arrive as written.
        const std::string target =
            std::string("/app/quorvelType") + c.type + ".spin?bet=" + test::urlEncode(c.bet) +
            "&lineCount=" + test::urlEncode(c.lines) + "&uid=" + p.id + "&token=" + p.token + "&device=1";
        Answer a = client_->get(target);
        EXPECT_EQ(a.status, 400) << target << " " << a.body;
        EXPECT_EQ(a.json["status"].asString(), "error") << target;
        EXPECT_EQ(a.json["code"].asInt(), 1004) << target;
        EXPECT_FALSE(a.json.isMember("result") && a.json["result"].isMember("account")) << target;
    }
    EXPECT_EQ(client_->credits(p), 200000) << "a refused bet takes no stake";
    // Logging in again under the same name returns the same player, whose spin count shows that no
    // refused request was recorded as a spin.
    EXPECT_EQ(client_->guest("quorvelmariganBadBet").login["total_lifetime_spins"].asInt(), 0);
    // The edges themselves are fine: one line, every line of each endpoint, the highest bet level.
    EXPECT_EQ(client_->spin(p, 'A', 10, 1).json["status"].asString(), "ok");
    EXPECT_EQ(client_->spin(p, 'A', 10, 30).json["status"].asString(), "ok");
    EXPECT_EQ(client_->spin(p, 'B', 10, 50).json["status"].asString(), "ok");
    // One line at 10000 stakes 10000 coins, which the balance still covers after the earlier
    // stakes of 10, 300 and 500.
    EXPECT_EQ(client_->spin(p, 'B', 10000, 1).json["status"].asString(), "ok");
}

TEST_F(SpinProtocol, NeedsTheTokenOfThePlayerItNames) {
    Player p = client_->guest("quorvelmariganT1");
    Player q = client_->guest("quorvelmariganT2");
    const std::string spin = "/app/quorvelTypeA.spin?bet=10&lineCount=30&device=1";
    // Each target breaks one thing: the owner of the token, its length, its presence, or the id.
    // The last adds an encoded space to the id, which must not be trimmed into a match.
    const std::string refused[] = {
        spin + "&uid=" + p.id + "&token=" + q.token,  // another player's token
        spin + "&uid=" + q.id + "&token=" + p.token,  // another player's id
        spin + "&uid=" + p.id + "&token=" + p.token.substr(0, p.token.size() - 1),
        spin + "&uid=" + p.id + "&token=",
        spin + "&uid=" + p.id,
        spin + "&token=" + p.token,
        spin + "&uid=" + p.id + "%20&token=" + p.token,
    };
    for (const std::string& target : refused) {
        Answer a = client_->get(target);
        // All these cases share one status and code, so the answer does not tell which part was
        // wrong.
        EXPECT_EQ(a.status, 401) << target;
        EXPECT_EQ(a.json["code"].asInt(), 1002) << target << " " << a.body;
        EXPECT_FALSE(a.json.isMember("result") && a.json["result"].isMember("account"))
            << "never another player's account";
    }
    // Both players are checked, since a mixed-up request could have charged the owner of either
    // the id or the token.
    EXPECT_EQ(client_->credits(p), 200000);
    EXPECT_EQ(client_->credits(q), 200000);
}

// Starts players with 300 coins, exactly the stake of bet 10 on 30 lines, so the balance can be
// brought to 0 in one spin.
class PoorPlayerSpins : public SpinProtocol {
    void configure(Settings& s) override { ASSERT_TRUE(s.set("start_credits", "300").ok()); }
};

TEST_F(PoorPlayerSpins, TheLastCoinsCanBeStakedButNotMore) {
    Player p = client_->guest("quorvelmariganPoor");
    ASSERT_EQ(p.login["credits"].asInt64(), 300);
    const int64_t pool = client_->jackpot(p).json["jpCount"].asInt64();
    // 25 on 30 lines is 750 coins, more than the 300 held. The bet and line count are valid in
    // themselves, so only the balance can be the reason for refusal.
    Answer tooMuch = client_->spin(p, 'A', 25, 30);
    EXPECT_EQ(tooMuch.status, 402);
    EXPECT_EQ(tooMuch.json["code"].asInt(), 1005) << tooMuch.body;
    EXPECT_EQ(client_->credits(p), 300);
    EXPECT_EQ(client_->jackpot(p).json["jpCount"].asInt64(), pool) << "a refused spin feeds no jackpot";

    // A win would leave coins behind, so the screen is fixed to one that pays nothing. It is
    // pushed only now, for the spin that is accepted.
    stops_.push(test::findStops(machineTypeA(), [](const Matrix& m) {
        Evaluation e;
        evaluate(machineTypeA(), m, 30, e);
        return e.lines.empty() && e.scatterMultiple == 0 && !e.jackpot;
    }));
    Answer all = client_->spin(p, 'A', 10, 30);
    ASSERT_EQ(all.status, 200) << all.body;
    EXPECT_EQ(all.json["result"]["account"]["credits"].asInt64(), 0);
    // One line at bet 10 is a small stake, yet still more than the 0 coins left.
    Answer broke = client_->spin(p, 'A', 10, 1);
    EXPECT_EQ(broke.json["code"].asInt(), 1005);
    EXPECT_EQ(client_->credits(p), 0);
}

TEST_F(SpinProtocol, EveryStakeFeedsTheJackpotAndTheSymbolOnEveryReelWinsIt) {
    Player p = client_->guest("quorvelmariganPool");
    const int64_t seed = settings_.integer(SettingKey::JackpotSeed);
    const int64_t fullBet = settings_.integer(SettingKey::JackpotFullBet);
    // The pool must start at its seed, or the amounts below would be measured from the wrong base.
    ASSERT_EQ(client_->jackpot(p).json["jpCount"].asInt64(), seed);
    int64_t pool = seed;
    int64_t fed = -1;
    for (int i = 0; i < 5; ++i) {
        Answer a = client_->spin(p, 'A', 100, 30);
        const int64_t after = a.json["result"]["jackpot"]["jackpot_pool"].asInt64();
        // -1 marks that nothing has been measured yet; the first spin sets the amount that the
        // other four must repeat.
        if (fed < 0) fed = after - pool;
        EXPECT_EQ(after - pool, fed) << "every equal stake feeds the same";
        pool = after;
    }
    // Five spins of 100 on 30 lines stake 3000 each. The tolerance of one coin allows for rounding
    // to whole coins.
    EXPECT_NEAR(double(fed), 3000 * settings_.share(SettingKey::JackpotRate), 1.0);
    EXPECT_GT(fed, 0);
    EXPECT_EQ(client_->jackpot(p).json["jpCount"].asInt64(), pool);

    // At the full-share bet the whole pool (with this stake's feed) is won; the house reseeds it.
    ASSERT_EQ(fullBet % 10, 0);
    // Ten lines at a tenth of the full-share bet stake exactly that amount; the check above rules
    // out a remainder.
    const int64_t bet = fullBet / 10;
    const int64_t before = client_->credits(p);
    stops_.push(test::jackpotStops(machineTypeA()));
    Answer hit = client_->spin(p, 'A', bet, 10);
    ASSERT_EQ(hit.status, 200) << hit.body;
    const Json::Value& data = hit.json["result"]["data"][0];
    EXPECT_TRUE(data["win_jackpot"].asBool());
    EXPECT_NEAR(double(data["jackpot_win"].asInt64()),
                double(pool) + double(fullBet) * settings_.share(SettingKey::JackpotRate), 1.0);
    for (int reel = 0; reel < 5; ++reel) {
        int marked = 0;
        for (const Json::Value& cell : data["jckpot_mx"][reel]) marked += cell.asInt();
        EXPECT_GE(marked, 1) << "reel " << reel;
    }
    // Back to the seed exactly: the winning stake's feed went into the prize and is not carried
    // into the new pool.
    EXPECT_EQ(hit.json["result"]["jackpot"]["jackpot_pool"].asInt64(), seed);
    EXPECT_EQ(hit.json["result"]["account"]["credits"].asInt64(),
              before + balanceChange(hit.json["result"], fullBet));
    EXPECT_EQ(client_->jackpot(p).json["jpCount"].asInt64(), seed);

    // A small stake wins only its share.
    stops_.push(test::jackpotStops(machineTypeA()));
    // The stake is 300 and the pool has just been reseeded, so the prize is compared with the
    // seed: above 0 but below a tenth of it.
    Answer small = client_->spin(p, 'A', 10, 30);
    const int64_t smallWin = small.json["result"]["data"][0]["jackpot_win"].asInt64();
    EXPECT_GT(smallWin, 0);
    EXPECT_LT(smallWin, seed / 10);
}

TEST_F(SpinProtocol, BigStakesLevelThePlayerUpAndPayTheBonus) {
    Player p = client_->guest("quorvelmariganLevel");
    // A screen without wins leaves the stake and the bonus as the only things that move the
    // balance.
    const Stops losing = test::findStops(machineTypeA(), [](const Matrix& m) {
        Evaluation e;
        evaluate(machineTypeA(), m, 30, e);
        return e.lines.empty() && e.scatterMultiple == 0 && !e.jackpot;
    });
    stops_.push(losing);
    // 5000 on 30 lines stakes 150000 of the 200000 coins, which leaves 50000 plus the bonus.
    Answer up = client_->spin(p, 'A', 5000, 30);
    ASSERT_EQ(up.status, 200) << up.body;
    const Json::Value& account = up.json["result"]["account"];
    EXPECT_TRUE(account["is_level_up"].asBool());
    EXPECT_GT(account["level"].asInt(), 1);
    EXPECT_GT(account["level_up_bonus"].asInt64(), 0);
    EXPECT_EQ(account["credits"].asInt64(), 200000 - 150000 + account["level_up_bonus"].asInt64());

    // A second login reads the player back, so level, experience and credits must have been stored
    // and not just put into the answer.
    Player again = client_->guest("quorvelmariganLevel");
    EXPECT_EQ(again.login["level"].asInt(), account["level"].asInt());
    EXPECT_EQ(again.login["experience"].asInt64(), account["exp"].asInt64());
    EXPECT_EQ(again.login["level_max_xp"].asInt64(), account["level_up_xp"].asInt64());
    EXPECT_EQ(again.login["credits"].asInt64(), account["credits"].asInt64());
    EXPECT_EQ(again.login["total_lifetime_spins"].asInt(), 1);

    stops_.push(losing);
    Answer next = client_->spin(again, 'A', 10, 1);
    EXPECT_FALSE(next.json["result"]["account"]["is_level_up"].asBool());
    EXPECT_EQ(next.json["result"]["account"]["level_up_bonus"].asInt64(), 0);
    // A stake of 10 adds 10 experience, one point per coin staked.
    EXPECT_EQ(next.json["result"]["account"]["exp"].asInt64(), account["exp"].asInt64() + 10);
}

TEST_F(SpinProtocol, ManyPlayersSpinningAtOnceKeepEveryCoin) {
    constexpr int kPlayers = 12;
    constexpr int kThreadsPerPlayer = 2;  // the same account from two connections at once
    constexpr int kSpinsPerThread = 20;
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(client_->guest("quorvelmariganCrowd" + std::to_string(i)));
    const int64_t seed = client_->jackpot(players[0]).json["jpCount"].asInt64();
    const double rate = settings_.share(SettingKey::JackpotRate);

    struct Tally {
        int64_t change = 0;
        int64_t fed = 0;
        int spins = 0;
        int failures = 0;
    };
    // One tally per thread, so no lock is needed. The vector has its full size before the first
    // thread starts; growing it later would move the elements the threads refer to.
    std::vector<Tally> tallies(size_t(kPlayers * kThreadsPerPlayer));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < tallies.size(); ++t) {
        // The index is captured by value, because the loop goes on changing its own t while the
        // threads run.
        threads.emplace_back([&, t] {
            test::TestClient own(app_->port());
            // With 12 players, threads 0 and 12 both play player 0, so two spins can reach one
            // account at the same time.
            const Player& p = players[t % size_t(kPlayers)];
            Tally& tally = tallies[t];
            for (int i = 0; i < kSpinsPerThread; ++i) {
                // Neighbouring threads start on different endpoints and change over with each
                // spin, so both kinds of spin run side by side.
                const Endpoint& e = (i + int(t)) % 2 ? endpointA() : endpointB();
                const int64_t bet = i % 3 ? 10 : 50;
                Answer a = own.spin(p, e.type, bet, e.lines);
                if (a.json["status"].asString() != "ok") {
                    ++tally.failures;
                    continue;
                }
                const int64_t stake = bet * e.lines;
                tally.change += balanceChange(a.json["result"], stake);
                // Cut to whole coins for each spin, as the pool must be fed. Two feeds of 2.5
                // count as 4, not 5, so rounding the total once would not match.
                tally.fed += int64_t(double(stake) * rate);
                ++tally.spins;
            }
        });
    }
    // The tallies may be read only after all threads have ended.
    for (std::thread& t : threads) t.join();

    int64_t fed = 0;
    for (int i = 0; i < kPlayers; ++i) {
        int64_t change = 0;
        int spins = 0;
        // Steps by the number of players, so player 0 collects tallies 0 and 12, its two threads.
        for (size_t t = size_t(i); t < tallies.size(); t += size_t(kPlayers)) {
            EXPECT_EQ(tallies[t].failures, 0);
            change += tallies[t].change;
            spins += tallies[t].spins;
            fed += tallies[t].fed;
        }
        EXPECT_EQ(client_->credits(players[size_t(i)]), 200000 + change) << "player " << i;
        EXPECT_EQ(
            client_->guest("quorvelmariganCrowd" + std::to_string(i)).login["total_lifetime_spins"].asInt(),
            spins);
    }
    // An exact match: two spins that read the same pool and both wrote it back would lose a feed.
    // It holds only because jackpots are kept away, since a hit would reset the pool.
    EXPECT_EQ(client_->jackpot(players[0]).json["jpCount"].asInt64(), seed + fed) << "the pool lost no feed";
}

}  // namespace
}  // namespace slotsrv
