// The log tap: lines kept for a reader, still passed on, and the sink restored when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogTap.h"
#include "engine/testing/EngineTest.h"

namespace {

// Checks that a LogTap keeps log lines for its reader while passing them on to the sink that was
// there before. Each take() hands over the kept lines and empties the store, and the tap's
// destruction brings the earlier sink back.
class LogTapTest : public engine::testing::EngineTest {};

TEST_F(LogTapTest, ATakeReturnsTheLinesSinceThePreviousOneAndPassesThemOn) {
    {
        // The inner scope ends the tap's life before the last line is logged.
        engine::LogTap tap;
        engine::log("one %d", 1);
        engine::log("two");
        EXPECT_EQ(tap.take(), (std::vector<std::string>{"one 1", "two"}));
        engine::log("three");
        EXPECT_EQ(tap.take(), (std::vector<std::string>{"three"}));
        EXPECT_TRUE(tap.take().empty());
    }
    EXPECT_TRUE(logContains("one 1"));
    EXPECT_TRUE(logContains("three"));
    engine::log("after the tap");
    EXPECT_TRUE(logContains("after the tap")) << "the fixture's sink is back";
}

TEST_F(LogTapTest, LinesNobodyTakesAreBoundedDroppingTheOldest) {
    engine::LogTap tap;
    // Five lines more than the limit push out numbers 0 to 4, so 5 is the oldest left and the
    // limit plus 4 the newest.
    for (size_t i = 0; i < engine::LogTap::kMaxKept + 5; ++i) engine::log("line %zu", i);
    const std::vector<std::string> lines = tap.take();
    ASSERT_EQ(lines.size(), engine::LogTap::kMaxKept);
    EXPECT_EQ(lines.front(), "line 5");
    EXPECT_EQ(lines.back(), "line " + std::to_string(engine::LogTap::kMaxKept + 4));
}

}  // namespace
