// The rank rows and their one-after-another flips, the medal rows, and how both lists cut and pad
// the store's lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TournamentTest.h"
#include "app/Util.h"
#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/AvatarView.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/RankInfo.h"
#include "tournament/RankLayer.h"
#include "tournament/TopInfo.h"
#include "tournament/TopLayer.h"

namespace tourtest {
namespace {

// Tests write rows straight into the store, so what a row shows can be compared with known data
// without a server answer. A list stored before the layer is created is on show from the start.
// One stored later reaches the rows only through updateInfo().
class RankingTest : public TournamentTest {
  protected:
    // Ranks run from 1 to 5 in list order, so index i holds rank i + 1, and the player's own row
    // is the third.
    static std::vector<QuickMatchInfo> fiveRows() {
        return {rankRow("a", 1, 900), rankRow("b", 2, 800), rankRow(kMe, 3, 700), rankRow("d", 4, 600),
                rankRow("e", 5, 500)};
    }
    // A function that returns a value cannot use ASSERT_NE, so a failed create() is recorded here
    // and null is returned. Each caller must check the pointer before using it.
    RankLayer* makeRanks() {
        RankLayer* layer = RankLayer::create(MatchTypeZUT);
        EXPECT_NE(layer, nullptr);
        if (layer) scene_->addChild(layer);
        return layer;
    }
    TopLayer* makeTops() {
        TopLayer* layer = TopLayer::create(MatchTypeZUT);
        EXPECT_NE(layer, nullptr);
        if (layer) scene_->addChild(layer);
        return layer;
    }
    // isFlipping() is already true while a row waits for its turn, so this names the rows due to
    // change. folded() names those visibly moving.
    static std::vector<bool> flipping(const RankLayer* layer) {
        std::vector<bool> out;
        for (int i = 0; i < RankLayer::kRows; ++i) out.push_back(layer->getRow(i)->isFlipping());
        return out;
    }
    // A row that is half-way folded.
    static std::vector<bool> folded(const RankLayer* layer) {
        std::vector<bool> out;
        // A flat row has scale 1. The limit of 0.99 leaves room for rounding, so a row that is
        // still waiting is not counted, but one folding or unfolding is.
        for (int i = 0; i < RankLayer::kRows; ++i) out.push_back(layer->getRow(i)->getScaleY() < 0.99f);
        return out;
    }
};

TEST_F(RankingTest, RowsStackFromTheTopOfTheList) {
    store().rankList = fiveRows();
    RankLayer* ranks = makeRanks();
    TopLayer* tops = makeTops();
    ASSERT_TRUE(ranks && tops);
    // The rows are 63 apart. The first is centred at 318 - 59 / 2 = 288.5, half a row height below
    // the top of the layer, and x is half of the 130.5 width.
    const float rankY[] = {288.5f, 225.5f, 162.5f, 99.5f, 36.5f};
    for (int i = 0; i < RankLayer::kRows; ++i) {
        EXPECT_FLOAT_EQ(ranks->getRow(i)->getPositionX(), 65.25f);
        EXPECT_FLOAT_EQ(ranks->getRow(i)->getPositionY(), rankY[i]);
    }
    // The medal rows are 103 apart, and three of them take the place of five rank rows.
    const float topY[] = {268.5f, 165.5f, 62.5f};
    for (int i = 0; i < TopLayer::kRows; ++i) EXPECT_FLOAT_EQ(tops->getRow(i)->getPositionY(), topY[i]);
    EXPECT_FALSE(ranks->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(ranks->getContentSize(), engine::Size(130.5f, 318));
}

TEST_F(RankingTest, ARankRowShowsPlaceAndScoreAndHighlightsTheOwnRow) {
    // The account's picture is set before the rows are created, because the own row takes its
    // address from here.
    Singleton<DataCenter>::getInstance()->avatarUrl = server.url("/me.png");
    QuickMatchInfo otherRow = rankRow("a", 12, 123456);
    otherRow.participant.playerId = "a-profile";
    otherRow.participant.avatarUrl = server.url("/a.png");
    QuickMatchInfo ownRow = rankRow(kMe, 13, 5);
    // This address differs from the account's, so the test can tell which of the two the own row
    // used.
    ownRow.participant.avatarUrl = server.url("/stale.png");
    QuickMatchInfo anonymous = rankRow("b", 14, 1);
    // This clears the profile that rankRow() filled in but keeps uid "b". The empty avatar id
    // below therefore shows that the row's uid is not used in its place.
    anonymous.participant = ParticipantInfo();
    RankInfo* other = RankInfo::create(otherRow);
    RankInfo* own = RankInfo::create(ownRow);
    RankInfo* nobody = RankInfo::create(anonymous);
    ASSERT_TRUE(other && own && nobody);
    // Others by their profile; the player by the account's own picture; no profile, no picture.
    EXPECT_EQ(other->getAvatar()->getUid(), "a-profile");
    EXPECT_EQ(other->getAvatar()->getUrl(), server.url("/a.png"));
    EXPECT_EQ(own->getAvatar()->getUid(), kMe);
    EXPECT_EQ(own->getAvatar()->getUrl(), server.url("/me.png"));
    EXPECT_EQ(nobody->getAvatar()->getUid(), "");
    EXPECT_EQ(nobody->getAvatar()->getUrl(), "");
    EXPECT_EQ(other->getPlaceLabel()->getString(), "# 12");
    EXPECT_EQ(other->getScoreLabel()->getString(), Util::formatScore(123456));
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(other->isOwnRow());
    EXPECT_TRUE(own->isOwnRow());
    EXPECT_EQ(own->getPlaceLabel()->getString(), "# 13");
    // The frames come from the atlases that SetUp() loads. Each row must show the very frame
    // stored under the name.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(own->getSpriteFrame(), frames->getSpriteFrameByName("user_rank_bg_self.png"));
    EXPECT_EQ(other->getSpriteFrame(), frames->getSpriteFrameByName("user_rank_bg.png"));
    EXPECT_EQ(own->getContentSize(), engine::Size(119, 59));
}

TEST_F(RankingTest, AnEmptyRankRowIsHidden) {
    // A row without data is still created, only hidden, so a list can keep a fixed number of rows.
    RankInfo* row = RankInfo::create(QuickMatchInfo());
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(row->getAvatar()->isVisible());
    EXPECT_EQ(row->getPlaceLabel()->getString(), "# ");
    EXPECT_EQ(row->getScoreLabel()->getString(), "--");
}

TEST_F(RankingTest, ARefreshThatChangesTheFourthRowFlipsOnlyThatRowAfterOnePointNineSeconds) {
    store().rankList = fiveRows();
    RankLayer* layer = makeRanks();
    ASSERT_NE(layer, nullptr);
    // The change comes after the layer is built, so the layer still shows 600 and has something to
    // compare with. A new score alone, with the same player and rank, is enough to flip a row.
    store().rankList[3].win = 650;
    layer->updateInfo();
    // The row is marked at once, although its fold starts only at 1.9 s.
    EXPECT_EQ(flipping(layer), (std::vector<bool>{false, false, false, true, false}));
    // Row 3 waits 3 x 0.3 s + 1 s, then folds for 0.5 s.
    advance(1.85f);
    EXPECT_EQ(folded(layer), std::vector<bool>(5, false));
    EXPECT_EQ(layer->getRow(3)->getScoreLabel()->getString(), Util::formatScore(600));
    // The clock is now at 2.1 s, 0.2 s into the fold that lasts from 1.9 to 2.4 s. The old score
    // stays until the row is fully folded.
    advance(0.25f);
    EXPECT_EQ(folded(layer), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(layer->getRow(3)->getScoreLabel()->getString(), Util::formatScore(600));
    // At 2.5 s the fold is over and the row is opening again, now with the new score.
    advance(0.4f);
    EXPECT_EQ(layer->getRow(3)->getScoreLabel()->getString(), Util::formatScore(650));
    // At 3.1 s the opening, which ends at 2.9 s, is over as well.
    advance(0.6f);
    EXPECT_EQ(flipping(layer), std::vector<bool>(5, false));
    EXPECT_FLOAT_EQ(layer->getRow(3)->getScaleY(), 1);
}

TEST_F(RankingTest, AllChangedRowsFlipOneAfterAnother) {
    // The layer is built on an empty store, so all five rows differ once the list is filled.
    RankLayer* layer = makeRanks();
    ASSERT_NE(layer, nullptr);
    store().rankList = fiveRows();
    layer->updateInfo();
    // The first folds from 1.0 s, each next 0.3 s later.
    const std::vector<std::vector<bool>> expected = {{true, false, false, false, false},
                                                     {true, true, false, false, false},
                                                     {true, true, true, false, false},
                                                     {false, true, true, true, false},
                                                     {false, false, true, true, true}};
    advance(1.15f);
    for (const std::vector<bool>& now : expected) {
        EXPECT_EQ(folded(layer), now);
        advance(0.3f);
    }
    // The loop leaves the clock at 2.65 s, and the last row is flat again at 3.2 s.
    advance(2.0f);
    EXPECT_EQ(layer->getRow(4)->getPlaceLabel()->getString(), "# 5");
    EXPECT_TRUE(layer->getRow(4)->isVisible());
}

TEST_F(RankingTest, AnUnchangedRefreshFlipsNothing) {
    store().rankList = fiveRows();
    RankLayer* layer = makeRanks();
    ASSERT_NE(layer, nullptr);
    layer->updateInfo();
    EXPECT_EQ(flipping(layer), std::vector<bool>(5, false));
    // Exactly five rows fit, so the warning starts with the sixth.
    EXPECT_FALSE(logContains("warning! size"));
}

TEST_F(RankingTest, SevenRankRowsShowTheFirstFiveAndWarn) {
    RankLayer* layer = makeRanks();
    ASSERT_NE(layer, nullptr);
    store().rankList = fiveRows();
    store().rankList.push_back(rankRow("f", 6, 400));
    store().rankList.push_back(rankRow("g", 7, 300));
    layer->updateInfo();
    // The last flip ends at 3.2 s, so after 4 s each row shows its new data.
    advance(4.0f);
    // The warning gives the full length of the store's list, not the number of rows shown.
    EXPECT_TRUE(logContains("warning! size =7, > maxlength 5"));
    for (int i = 0; i < RankLayer::kRows; ++i) EXPECT_EQ(layer->getRow(i)->getInfo().rank, i + 1);
}

TEST_F(RankingTest, AShorterRankListHidesTheRowsPastItsEnd) {
    store().rankList = fiveRows();
    RankLayer* layer = makeRanks();
    ASSERT_NE(layer, nullptr);
    // Rows 2 to 4 now have no entry. They are filled up with empty rows, which differ from what
    // was shown and so flip to hidden.
    store().rankList.resize(2);
    layer->updateInfo();
    advance(4.0f);
    const std::vector<bool> visible = {layer->getRow(0)->isVisible(), layer->getRow(1)->isVisible(),
                                       layer->getRow(2)->isVisible(), layer->getRow(3)->isVisible(),
                                       layer->getRow(4)->isVisible()};
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(RankingTest, AnEmptyTopListShowsThreeMedalRowsWithDashes) {
    store().topList.clear();
    TopLayer* layer = makeTops();
    ASSERT_NE(layer, nullptr);
    layer->updateInfo();
    for (int i = 0; i < TopLayer::kRows; ++i) {
        // An empty medal row stays visible with dashes, whereas an empty rank row is hidden.
        EXPECT_TRUE(layer->getRow(i)->isVisible());
        EXPECT_EQ(layer->getRow(i)->getScoreLabel()->getString(), "---");
        EXPECT_EQ(layer->getRow(i)->getPrizeLabel()->getString(), "---");
        EXPECT_EQ(layer->getRow(i)->getAvatar()->getUid(), "");
    }
    EXPECT_FALSE(logContains("warning! size"));
}

TEST_F(RankingTest, TopRowsShowScoreAndPrizeAtOnceAndWarnPastThree) {
    TopLayer* layer = makeTops();
    ASSERT_NE(layer, nullptr);
    store().topList = {topRow("a", 9000, 50000), topRow(kMe, 8000, 30000), topRow("c", 7000, 20000),
                       topRow("d", 10, 0)};
    // There is no advance() before the checks, because medal rows change at once, without a flip.
    layer->updateInfo();
    EXPECT_EQ(layer->getRow(0)->getScoreLabel()->getString(), Util::formatScore(9000));
    EXPECT_EQ(layer->getRow(0)->getPrizeLabel()->getString(), "$ " + Util::formatScore(50000));
    EXPECT_EQ(layer->getRow(2)->getPrizeLabel()->getString(), "$ " + Util::formatScore(20000));
    EXPECT_EQ(layer->getRow(2)->getAvatar()->getUid(), "c");
    EXPECT_TRUE(logContains("warning! size =4, > maxlength 3"));
    // The player's own medal row has the highlighted frame, and it follows the player.
    EXPECT_EQ(std::vector<bool>({layer->getRow(0)->showsOwnFrame(), layer->getRow(1)->showsOwnFrame(),
                                 layer->getRow(2)->showsOwnFrame()}),
              (std::vector<bool>{false, true, false}));
    // The list shrinks from four rows to one. The highlight must leave row 1, and the rows past
    // the end must go back to dashes instead of keeping old scores.
    store().topList = {topRow(kMe, 9500, 50000)};
    layer->updateInfo();
    EXPECT_TRUE(layer->getRow(0)->showsOwnFrame());
    EXPECT_FALSE(layer->getRow(1)->showsOwnFrame());
    EXPECT_EQ(layer->getRow(1)->getScoreLabel()->getString(), "---");
}

}  // namespace
}  // namespace tourtest
