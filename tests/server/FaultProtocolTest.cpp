// Faults on demand as the client sees them on the wire: HTTP 500 and "maintance" replace the
// answer before anything happens; a malformed or cut answer is the damaged answer of a spin that
// was played; a late answer is whole but late. Paths outside the chosen prefixes are untouched.
#include <chrono>

#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// Sends one spin per kind of fault through a running server and checks both the answer and what
// happened to the player behind it. Each FaultCase names the setting to turn on, the damage to
// expect and whether the spin still counts. Login and lobby lie outside the faulty prefix, so the
// test can use them before the spin and read the stored spin count through a second login
// afterwards.
enum class Seen { Error500, Maintenance, NotJson, Cut, Late };

struct FaultCase {
    const char* name;
    const char* setting;
    Seen seen;
    bool spinPlayed;  // whether the stake was taken behind the damaged answer
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FaultProtocol : public test::ProtocolFixture, public ::testing::WithParamInterface<FaultCase> {
    void configure(Settings& s) override {
        // A share of 1 hits every answer under the prefix, so a single spin is enough and no seed
        // is needed.
        ASSERT_TRUE(s.set(GetParam().setting, "1").ok());
        ASSERT_TRUE(s.set("fault_paths", "/app/quorvelType").ok());
        ASSERT_TRUE(s.set("fault_late_ms", "300").ok());
        ASSERT_TRUE(s.set("maintenance_time", "120").ok());
    }
};

TEST_P(FaultProtocol, SpinsGetTheFaultAndEverythingElseIsWhole) {
    const FaultCase& c = GetParam();
    Player p = client_->guest("quorvelmariganFault");
    ASSERT_FALSE(p.token.empty()) << "logins are outside the faulty paths";
    EXPECT_EQ(client_->lobby(p).json["status"].asString(), "ok");

    const auto started = std::chrono::steady_clock::now();
    Answer a = client_->spin(p, 'A', 10, 30);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    switch (c.seen) {
        case Seen::Error500:
            EXPECT_EQ(a.status, 500);
            EXPECT_EQ(a.json["status"].asString(), "error");
            break;
        case Seen::Maintenance:
            EXPECT_EQ(a.status, 200);
            // This spelling is what goes over the wire, so the check has to keep it.
            EXPECT_EQ(a.json["status"].asString(), "maintance");
            EXPECT_EQ(a.json["maintance_time"].asInt(), 120);
            break;
        case Seen::NotJson:
            EXPECT_EQ(a.status, 200);
            EXPECT_FALSE(a.isJson) << a.body;
            EXPECT_FALSE(a.body.empty());
            break;
        case Seen::Cut:
            // Either sign of a cut is accepted: no status at all, or a body that does not parse.
            EXPECT_TRUE(a.status == 0 || !a.isJson) << "a cut transfer never decodes: " << a.body;
            break;
        case Seen::Late:
            // Only the lower bound is checked, against the 300 of fault_late_ms, since a busy
            // machine may add any delay.
            EXPECT_GE(ms, 300.0);
            EXPECT_EQ(a.json["status"].asString(), "ok");
            break;
    }
    // The spin count is the proof here, because a win could hide the stake in the balance. The
    // same device name logs in to the same player.
    if (c.spinPlayed) {
        EXPECT_EQ(client_->guest("quorvelmariganFault").login["total_lifetime_spins"].asInt(), 1)
            << "the spin behind the damaged answer was played";
    } else {
        // An untouched balance is still the 200000 a new guest starts with.
        EXPECT_EQ(client_->credits(p), 200000) << "nothing happened behind the replaced answer";
        EXPECT_EQ(client_->guest("quorvelmariganFault").login["total_lifetime_spins"].asInt(), 0);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FaultProtocol,
                         ::testing::Values(FaultCase{"http500", "fault_500", Seen::Error500, false},
                                           FaultCase{"maintenance", "fault_maintenance", Seen::Maintenance,
                                                     false},
                                           FaultCase{"malformed", "fault_malformed", Seen::NotJson, true},
                                           FaultCase{"truncated", "fault_truncated", Seen::Cut, true},
                                           FaultCase{"late", "fault_late", Seen::Late, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& kind) { return kind.param.name; });

}  // namespace
}  // namespace slotsrv
