// The panel with the rank list and with the top list, a flip in progress, and the result dialog's
// three kinds, drawn through the software renderer into <build>/screenshots/tournament/.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "TournamentTest.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tournament/QuickMatchCenter.h"
#include "tournament/QuickTimer.h"
#include "tournament/RankLayer.h"
#include "tournament/TournamentDialog.h"
#include "tournament/ZUTQuickMatchLayer.h"

namespace tourtest {
namespace {

// Whether the picture at `path` was written whole: a readable 960 x 640 PNG.
testing::AssertionResult looksDrawn(const std::string& path) {
    // Only the file and its size are checked, and the drawing itself is not compared with
    // anything. When shot() cannot write the picture it returns an empty path, which fails here as
    // unreadable.
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return testing::AssertionFailure() << "cannot read " << path;
    const bool sized = picture->w == 960 && picture->h == 640;
    SDL_FreeSurface(picture);
    if (!sized) return testing::AssertionFailure() << path << " is not 960 x 640";
    return testing::AssertionSuccess();
}

class TournamentScreenshots : public TournamentTest {
  protected:
    // The data goes straight into the store, so the panel has rows, a jackpot and a running timer
    // without asking a server. 754 s left shows as 12:34.
    void SetUp() override {
        TournamentTest::SetUp();
        engine::Sprite* backdrop = engine::Sprite::create("ui/reskin/lobby_bg.jpg");
        ASSERT_NE(backdrop, nullptr);
        backdrop->setPosition(480, 320);
        // The order of -1 keeps the backdrop behind the panel and the dialog, which are added
        // later.
        scene_->addChild(backdrop, -1);
        Answer a;
        a.secondsLeft = 754;
        a.jackpot = 1250000;
        a.players = 48;
        a.ranks = {rankRow("101", 3, 98000), rankRow("102", 4, 72500), rankRow(kMe, 5, 64000),
                   rankRow("104", 6, 31000), rankRow("105", 7, 12000)};
        a.tops = {topRow("201", 250000, 625000), topRow("202", 180000, 375000), topRow("101", 98000, 250000)};
        storeAnswer(a);
    }
    ZUTQuickMatchLayer* addPanel() {
        ZUTQuickMatchLayer* panel = ZUTQuickMatchLayer::create();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        // With the anchor in the middle of the left side, the panel touches the screen's left edge
        // and is centred at height 325.
        panel->setAnchorPoint(engine::Vec2(0, 0.5f));
        panel->setPosition(0, 325);
        scene_->addChild(panel);
        return panel;
    }
};

TEST_F(TournamentScreenshots, ThePanelWithTheRankList) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    advance(0.1f);
    EXPECT_TRUE(looksDrawn(shot("panel_rank_list")));
}

TEST_F(TournamentScreenshots, ThePanelWithTheTopList) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    panel->topAction();
    advance(0.1f);
    EXPECT_TRUE(looksDrawn(shot("panel_top_list")));
}

TEST_F(TournamentScreenshots, AFlipInProgress) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    // Rows 1 and 2 both change, one in score and one in rank. Their folds start at 1.3 s and 1.6
    // s, so at 1.45 s the first is 0.15 s into its fold and the other is still flat.
    store().rankList[1].win = 80000;
    store().rankList[2].rank = 4;
    panel->getRankLayer()->updateInfo();
    // The timer ticks from 12:34 to 12:33 at 1 s; half a card flip and the second row folding at 1.5 s.
    advance(1.45f);
    EXPECT_TRUE(looksDrawn(shot("panel_flip")));
}

TEST_F(TournamentScreenshots, ThePanelSlidAwayButForItsTab) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    panel->hideIn();
    // Half a second lets the slide finish, so the picture shows the resting state and not the
    // movement.
    advance(0.5f);
    EXPECT_TRUE(looksDrawn(shot("panel_hidden")));
}

// The name is used twice, in the test's name and in the picture's file name, such as
// dialog_winner.png.
struct DialogShot {
    const char* name;
    int rank;
};

class TournamentDialogShots : public TournamentScreenshots,
                              public ::testing::WithParamInterface<DialogShot> {};

TEST_P(TournamentDialogShots, TheResultDialog) {
    ZUTQuickMatchLayer* panel = addPanel();
    ASSERT_NE(panel, nullptr);
    store().rankList = {rankRow(kMe, GetParam().rank, 64000)};
    store().topList = {topRow(kMe, 64000, 625000), topRow(kMe, 64000, 375000)};
    // For second place another player has to lead the list. The player then has a single row, the
    // one with 375000, so the picture cannot show the winner's 625000.
    if (GetParam().rank == 2) store().topList = {topRow("201", 99000, 625000), topRow(kMe, 64000, 375000)};
    TournamentDialog* dialog = TournamentDialog::create(MatchTypeZUT);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    advance(0.5f);
    EXPECT_TRUE(looksDrawn(shot(std::string("dialog_") + GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TournamentDialogShots,
                         ::testing::Values(DialogShot{"winner", 1}, DialogShot{"runner_up", 2},
                                           DialogShot{"other_place", 22}),
                         [](const ::testing::TestParamInfo<DialogShot>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace tourtest
