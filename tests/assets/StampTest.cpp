/*
 * Exercises the stamp, a file listing what one run wrote, and the clean-up that takes the previous
 * and current lists and deletes the difference under an output folder. Each test works on real
 * files in a temporary tree rebuilt for it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Stamp.h"

namespace fs = std::filesystem;

namespace assets {
namespace {

class StampTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel test processes out of each other's
        // trees.
        root = fs::temp_directory_path() / ("slots-stamp-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "res/ui");
        for (const char* f : {"res/ui/kept.png", "res/ui/dropped.png", "outside.txt"})
            std::ofstream(root / f) << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(StampTest, RoundTripsTheListOfWrittenFiles) {
    const std::string stamp = (root / "stamp").string();
    // The blank in the second name shows that entries are not split at spaces.
    ASSERT_TRUE(writeStamp(stamp, {"a.png", "ui/b c.png"}));
    EXPECT_EQ(readStamp(stamp), (std::vector<std::string>{"a.png", "ui/b c.png"}));
    EXPECT_TRUE(readStamp((root / "missing").string()).empty());
}

TEST_F(StampTest, RemovesOnlyWhatThePreviousRunWroteAndThisOneDidNot) {
    const int removed =
        removeStale({"ui/kept.png", "ui/dropped.png"}, {"ui/kept.png"}, (root / "res").string());
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(fs::exists(root / "res/ui/kept.png"));
    EXPECT_FALSE(fs::exists(root / "res/ui/dropped.png"));
}

TEST_F(StampTest, NeverReachesOutsideTheOutputFolder) {
    const std::string outside = (root / "outside.txt").string();
    // Three ways out of res: a parent step, an absolute path, and ui/../../outside.txt, which
    // enters ui before climbing to the root.
    const int removed =
        removeStale({"../outside.txt", outside, "ui/../../outside.txt"}, {}, (root / "res").string());
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
}  // namespace assets
