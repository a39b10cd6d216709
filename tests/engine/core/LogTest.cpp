// The log sink: formatting, replacement and the stderr fallback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/EngineTest.h"

namespace {

// Checks how log text reaches a sink and what happens when none is set. setLogSink returns the
// sink it replaces, and each test keeps that to put the fixture's capturing sink back.
class LogTest : public engine::testing::EngineTest {};

TEST_F(LogTest, AReplacedSinkGetsEachFormattedLineAndHandsBackThePreviousOne) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(previous) << "the fixture's capturing sink";

    // Long enough to show that formatting does not cut a line at a small buffer.
    const std::string longText(5000, 'x');
    engine::log("spin %d of %s", 3, "ten");
    engine::log("%s", longText.c_str());
    // logLine takes the text as it is, so the percent sign starts no format.
    engine::logLine("100% sure");
    // The lambda refers to the local vector and must not stay installed after it.
    engine::setLogSink(previous);

    EXPECT_EQ(lines, (std::vector<std::string>{"spin 3 of ten", longText, "100% sure"}));
    EXPECT_FALSE(logContains("spin 3")) << "the fixture's sink was out of the way";
    engine::log("back");
    EXPECT_TRUE(logContains("back"));
}

TEST_F(LogTest, AnEmptySinkWritesToStandardError) {
    engine::LogSink previous = engine::setLogSink({});
    ::testing::internal::CaptureStderr();
    engine::log("to stderr %d", 7);
    const std::string err = ::testing::internal::GetCapturedStderr();
    engine::setLogSink(previous);
    EXPECT_EQ(err, "to stderr 7\n");
}

}  // namespace
