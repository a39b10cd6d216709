// Five Oz-sized reels drawn at rest, mid-spin and settled on a result with a layer-1 scatter, into
// <build>/screenshots/reels/ for a person to look at: cells must sit inside the reel windows, and
// the oversized scatter over its neighbours.
#include <gtest/gtest.h>

#include "ReelFixture.h"
#include "engine/services/FileUtils.h"
#include "slots/SlotsColumn.h"
#include "slots/themes/ReelStrips.h"

namespace {

class ReelPictures : public reeltest::ReelTest {
  protected:
    void SetUp() override {
        ReelTest::SetUp();
        for (int i = 0; i < kReelCount; ++i) {
            reels_.push_back(addColumn(105, 273, 3, reelStrip(i), engine::Vec2(327 + 105 * i, 353)));
        }
    }
    void save(const std::string& name) {
        const std::string dir = resDir() + "../screenshots/reels/";
        ASSERT_TRUE(engine::FileUtils::createDirectories(dir));
        EXPECT_TRUE(screenshot(dir + name + ".png"));
    }

    std::vector<SlotsColumn*> reels_;
};

TEST_F(ReelPictures, AtRestSpinningAndSettled) {
    for (SlotsColumn* reel : reels_) ASSERT_NE(reel, nullptr);
    save("at-rest");
    const float before = reels_[0]->getContentOffset().y;
    for (SlotsColumn* reel : reels_) reel->start();
    frame(7);
    save("spinning");
    EXPECT_FLOAT_EQ(reels_[0]->getContentOffset().y, before - 6 * 40) << "a screenshot does not move a reel";
    const std::vector<std::vector<int>> result = {{1, 2, 3}, {4, 10, 5}, {6, 7, 8}, {9, 10, 1}, {2, 3, 10}};
    for (int i = 0; i < kReelCount; ++i)
        reels_[static_cast<size_t>(i)]->stop(result[static_cast<size_t>(i)], 0);
    frame(40);
    for (SlotsColumn* reel : reels_) EXPECT_TRUE(reel->isStoped());
    save("settled");
}

}  // namespace
