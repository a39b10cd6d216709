// The count of the number labels: its step rule, its frames, and the texts of the number types.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "ui/NumberCounter.h"

namespace {

// Counts only the frames still to go, so frames advanced earlier by the test are not included, and
// an idle counter gives 0. The limit of 100000 makes a count that never lands fail the test
// instead of hanging it.
int framesUntilDone(NumberCounter& counter) {
    int frames = 0;
    while (counter.isCounting() && frames < 100000) {
        counter.advance();
        ++frames;
    }
    return frames;
}

TEST(NumberCounter, ThousandOverTwoSecondsStepsByEightAndLandsAfter125Frames) {
    NumberCounter counter(0, NumberTypePlain, "", "", true);
    counter.setNumber(1000, true, 2.0f);
    // The step is the difference divided by the seconds and by 60 frames, cut to a whole number:
    // 1000 / 2 / 60 = 8.33 becomes 8. At 8 a frame 1000 takes 125 frames; two are advanced by hand
    // below, which leaves 123. setNumber itself does not move the shown value.
    EXPECT_EQ(counter.getStep(), 8);
    EXPECT_EQ(counter.getCurrent(), 0);
    counter.advance();
    EXPECT_EQ(counter.getCurrent(), 8);
    counter.advance();
    EXPECT_EQ(counter.getCurrent(), 16);
    EXPECT_EQ(framesUntilDone(counter), 123);
    EXPECT_EQ(counter.getCurrent(), 1000);
}

TEST(NumberCounter, FiftyOverTwoSecondsRaisesTheZeroStepToOne) {
    NumberCounter counter(0, NumberTypePlain, "", "", true);
    counter.setNumber(50, true, 2.0f);
    // 50 / 2 / 60 = 0.42 is cut to 0, and with a step of 0 the count would never end. The minimum
    // of 1 makes it land after 50 frames, well before the two seconds asked for.
    EXPECT_EQ(counter.getStep(), 1);
    EXPECT_EQ(framesUntilDone(counter), 50);
    EXPECT_EQ(counter.getCurrent(), 50);
}

TEST(NumberCounter, NeverOvershootsTheTarget) {
    NumberCounter counter(0, NumberTypePlain, "", "", true);
    counter.setNumber(1003, true, 2.0f);  // step 8: 125 x 8 = 1000, then the last step is cut to 3
    EXPECT_EQ(framesUntilDone(counter), 126);
    // A full last step would have shown 1008.
    EXPECT_EQ(counter.getCurrent(), 1003);
}

TEST(NumberCounter, LowerValueOrNoAnimationShowsAtOnce) {
    NumberCounter counter(500, NumberTypePlain, "", "", true);
    // Counting only goes upwards. A lower target is shown at once even though animation is asked
    // for, and a higher one is shown at once when it is not.
    counter.setNumber(100, true, 2.0f);
    EXPECT_EQ(counter.getCurrent(), 100);
    EXPECT_FALSE(counter.isCounting());
    counter.setNumber(900, false, 2.0f);
    EXPECT_EQ(counter.getCurrent(), 900);
    EXPECT_FALSE(counter.isCounting());
}

TEST(NumberCounter, NewTargetMidCountReplacesTargetAndStep) {
    NumberCounter counter(0, NumberTypePlain, "", "", true);
    counter.setNumber(1200, true, 1.0f);  // step 20
    for (int i = 0; i < 10; ++i) counter.advance();
    ASSERT_EQ(counter.getCurrent(), 200);
    // The new step is measured from the value on show, 200, and not from the old target. From 1200
    // it would be 2000 / 60 = 33.
    counter.setNumber(3200, true, 1.0f);  // (3200 - 200) / 60 = 50
    EXPECT_EQ(counter.getStep(), 50);
    EXPECT_EQ(counter.getCurrent(), 200);
    EXPECT_EQ(framesUntilDone(counter), 60);
}

struct StepCase {
    long long difference;
    float duration;
    int32_t step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.difference << " over " << c.duration << " s";
}

class NumberCounterStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(NumberCounterStep, FollowsThe32BitRule) {
    const StepCase& c = GetParam();
    EXPECT_EQ(NumberCounter::stepFor(c.difference, c.duration), c.step)
        << c.difference << " / " << c.duration;
}

// The pair 119 and 120 over one second shows that the quotient is cut and not rounded: 1.98 gives
// 1 and 2.0 gives 2. In the last group, 1000 over zero seconds gives 2147483647, the largest
// int32_t, while a difference of 0 or a negative duration gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberCounterStep,
    ::testing::Values(StepCase{1000, 2.0f, 8}, StepCase{50, 2.0f, 1}, StepCase{119, 1.0f, 1},
                      StepCase{120, 1.0f, 2}, StepCase{600000, 10.0f, 1000},
                      // 2^32 + 240 keeps only its low 32 bits, 240: 240 / 2 / 60 = 2.
                      StepCase{(1LL << 32) + 240, 2.0f, 2},
                      // 2^31 reads as -2^31 in 32 bits: negative, so the step is 1.
                      StepCase{1LL << 31, 2.0f, 1}, StepCase{(1LL << 31) + 1200, 1.0f, 1},
                      // Zero or negative durations give the minimum step instead of an undefined one.
                      StepCase{1000, 0.0f, 2147483647}, StepCase{0, 0.0f, 1}, StepCase{1000, -1.0f, 1}));

struct TextCase {
    int type;
    // False makes the counter write NumberTypeScore like a plain number instead of shortening it
    // to thousands with a K.
    bool knowsScore;
    const char* prefix;
    const char* suffix;
    long long value;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "type " << c.type << " value " << c.value;
}

class NumberCounterText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberCounterText, IsPrefixNumberPartSuffix) {
    const TextCase& c = GetParam();
    // setNumber is never called, so the text is that of the starting value.
    NumberCounter counter(c.value, c.type, c.prefix, c.suffix, c.knowsScore);
    EXPECT_EQ(counter.text(), c.text);
}

// The dollar type brings its own "$ " although the prefix is empty. A type without a rule of its
// own, such as 9, falls back to the plain number between prefix and suffix, and a negative number
// keeps its sign in front of the grouped digits.
INSTANTIATE_TEST_SUITE_P(Cases, NumberCounterText,
                         ::testing::Values(TextCase{NumberTypePlain, true, "$ ", "", 1234567, "$ 1,234,567"},
                                           TextCase{NumberTypeCoins, true, "", " coins", 2500, "2,500 coins"},
                                           TextCase{NumberTypeCoins2, true, "", "", 999, "999"},
                                           TextCase{NumberTypeDollar, true, "", "", 1000, "$ 1,000"},
                                           TextCase{NumberTypeScore, true, "", "", 25000, "25.0K"},
                                           // The glowing counter writes type 7 as a plain number.
                                           TextCase{NumberTypeScore, false, "", "", 25000, "25,000"},
                                           TextCase{9, true, "<", ">", 1000, "<1,000>"},
                                           TextCase{NumberTypePlain, true, "", "", -1500, "-1,500"}));

}  // namespace
