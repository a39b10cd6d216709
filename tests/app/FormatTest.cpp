// The text formatters, against the values the screens show.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/Util.h"

namespace {

struct NumberCase {
    long long value;
    const char* text;
};

// The separator must appear only between groups, so 999 and -999 have none and the minus sign is
// never followed by a comma. LLONG_MIN is the hard case, because its positive counterpart does not
// fit in a long long.
TEST(FormatNumber, GroupsDigitsInThreesFromTheRight) {
    const NumberCase cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    // Four formatters are held to one table: on these values they must give the same text.
    for (const auto& c : cases) {
        EXPECT_EQ(Util::formatNumber(c.value), c.text) << c.value;
        EXPECT_EQ(Util::formatCoins(c.value), c.text) << c.value;
        EXPECT_EQ(Util::formatCoins2(c.value), c.text) << c.value;
        EXPECT_EQ(Util::smartFormatCoins(c.value), c.text) << c.value;
    }
}

TEST(Int2Str, WritesPlainDecimalWithSign) {
    const NumberCase cases[] = {{0, "0"}, {42, "42"}, {-42, "-42"}, {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(Util::int2Str(c.value), c.text);
}

// A scale starts only above its limit, not at it: 10000 stays plain and 10001 becomes "10.0K";
// 10000000 is still "10000.0K" and one more gives "10.0M". The same holds at ten billion, the last
// value here written in M. Negative scores show as "0".
TEST(FormatScore, PicksTheFirstMatchingScale) {
    const NumberCase cases[] = {
        {-5, "0"},
        {0, "0"},
        {1, "1"},
        {9999, "9999"},
        {10000, "10000"},
        {10001, "10.0K"},
        {12345678, "12.3M"},
        {10000000, "10000.0K"},
        {10000001, "10.0M"},
        {10000000000LL, "10000.0M"},
        {25000000000LL, "25.0B"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::formatScore(c.value), c.text) << c.value;
}

TEST(Float2Str, OneDecimal) {
    EXPECT_EQ(Util::float2Str(3.14159), "3.1");
    EXPECT_EQ(Util::float2Str(2.0), "2.0");
    // Shows rounding to the nearest tenth; cutting the digits off would give "-7.9".
    EXPECT_EQ(Util::float2Str(-7.96), "-8.0");
}

struct TimeCase {
    int seconds;
    const char* timeout;
    const char* withoutHour;
    const char* withDay;
};

// The three forms treat long times differently. 90061 seconds is one day plus 3661: the first form
// lets its hours run on to 25, the second drops hours altogether and shows "01:01", and the third
// moves 24 of them into "1 D,". Below one day the third form equals the first, and negative times
// count as zero.
TEST(FormatTime, ClockFieldsAndDays) {
    const TimeCase cases[] = {
        {-5, "00:00:00", "00:00", "00:00:00"},          {0, "00:00:00", "00:00", "00:00:00"},
        {59, "00:00:59", "00:59", "00:00:59"},          {125, "00:02:05", "02:05", "00:02:05"},
        {3661, "01:01:01", "01:01", "01:01:01"},        {86399, "23:59:59", "59:59", "23:59:59"},
        {86400, "24:00:00", "00:00", "1 D,00:00:00"},   {90061, "25:01:01", "01:01", "1 D,01:01:01"},
        {360000, "100:00:00", "00:00", "4 D,04:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::formatTimeout(c.seconds), c.timeout) << c.seconds;
        EXPECT_EQ(Util::formatTimeoutWithoutHour(c.seconds), c.withoutHour) << c.seconds;
        EXPECT_EQ(Util::formatTimeWithDay(c.seconds), c.withDay) << c.seconds;
    }
}

TEST(Clock, MillisecondsSinceEpochAgreeWithTheSystemClock) {
    // time() cuts to whole seconds, so this bound is at or below the true time.
    const long long before = static_cast<long long>(time(nullptr)) * 1000;
    const long long now = Util::getCurrentTime();
    // One second is added because of the same cut: at 5.3 s the upper bound is 6000 ms, above a
    // reading of 5300.
    const long long after = static_cast<long long>(time(nullptr) + 1) * 1000;
    EXPECT_GE(now, before);
    EXPECT_LT(now, after);
}

}  // namespace
