// The page layer: one hidden page per machine in list order, unknown ids skipped, paging that
// wraps both ways with its slides and the activation a second later.
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "data/DataCenter.h"
#include "engine/core/Scene.h"
#include "lobby/LobbyPage.h"
#include "lobby/LobbyPageDelegate.h"

namespace {

using lobbytest::FakeMachine;

// Counts the callbacks instead of acting on them, so a test can check that building a page reports
// back once and that a celebration is passed on.
struct RecordingPageDelegate : LobbyPageDelegate {
    void showLobby() override { ++shown; }
    void playParticleAnim() override { ++celebrations; }
    int shown = 0;
    int celebrations = 0;
};

class LobbyPageTest : public lobbytest::LobbyTest {
  protected:
    // Can be called again within one test: each call runs a fresh host scene and moves page_ to
    // the new page, while the counts in delegate_ go on adding up. The delegate is attached before
    // initSlots because the tests expect its showLobby count to be 1 as soon as this returns.
    LobbyPage* build(const std::vector<int>& ids) {
        setGames(ids);
        engine::Scene* host = engine::Scene::create();
        page_ = LobbyPage::create();
        page_->setPosition(480, 320);
        page_->setDelegate(&delegate_);
        host->addChild(page_);
        runScene(host);
        page_->initSlots();
        return page_;
    }
    // The unchecked cast holds because LobbyTest::SetUp installs a createMachine that makes
    // FakeMachine pages and nothing else.
    FakeMachine* machine(int index) const {
        return static_cast<FakeMachine*>(page_->getPages().at(static_cast<size_t>(index)));
    }
    // Indexes of the visible pages.
    std::vector<int> visiblePages() const {
        std::vector<int> visible;
        for (int i = 0; i < page_->getPageCount(); ++i)
            if (machine(i)->isVisible()) visible.push_back(i);
        return visible;
    }

    LobbyPage* page_ = nullptr;
    RecordingPageDelegate delegate_;
};

TEST_F(LobbyPageTest, BuildsOneHiddenPagePerKnownMachineInListOrder) {
    // Set before the build, since the machines are handed the amount when they are created. The
    // value does not fit in 32 bits, so narrowing it on the way to a machine would show.
    Singleton<DataCenter>::getInstance()->jackpotAmount = 123456789012LL;
    build({29, 2, 99, 14});
    ASSERT_EQ(page_->getPageCount(), 3);
    EXPECT_EQ(machine(0)->gameId, 29);
    EXPECT_EQ(machine(1)->gameId, 2);
    EXPECT_EQ(machine(2)->gameId, 14);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(machine(i)->isVisible());
        EXPECT_EQ(machine(i)->getParent(), page_);
        EXPECT_EQ(machine(i)->pager, page_);
        EXPECT_EQ(machine(i)->jackpot, 123456789012LL);
        EXPECT_EQ(machine(i)->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    EXPECT_TRUE(logContains("no machine for game id 99; skipped"));
    EXPECT_TRUE(logContains("pageCount: 3"));
    EXPECT_EQ(page_->getNowPage(), 0);
    EXPECT_EQ(delegate_.shown, 1);
}

TEST_F(LobbyPageTest, ShowSlotShowsTheCurrentMachineCentredAndActivatesIt) {
    build({2, 3});
    page_->showSlot();
    EXPECT_EQ(visiblePages(), std::vector<int>{0});
    EXPECT_EQ(machine(0)->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(machine(0)->shown, 1);
    EXPECT_EQ(machine(1)->shown, 0);
}

TEST_F(LobbyPageTest, AnEmptyListBuildsNoPageAndPagingDoesNothing) {
    build({});
    EXPECT_EQ(page_->getPageCount(), 0);
    // The delegate hears that the lobby can be shown even when there is nothing to page through.
    EXPECT_EQ(delegate_.shown, 1);
    page_->showSlot();
    page_->nextPage();
    page_->prePage();
    // Longer than the half-second slide and the one-second activation, so anything the presses had
    // scheduled would have run by now.
    advance(1.5f);
    EXPECT_EQ(page_->getNowPage(), 0);
}

TEST_F(LobbyPageTest, ASingleMachineStaysShownWhenAskedToPage) {
    build({3});
    page_->showSlot();
    page_->nextPage();
    page_->prePage();
    advance(1.5f);
    EXPECT_EQ(visiblePages(), std::vector<int>{0});
    EXPECT_EQ(machine(0)->getPosition(), engine::Vec2(0, 0));
}

// One run of presses from page 0 of three. For example, three times next goes 0, 1, 2, 0, and
// twice previous goes 0, 2, 1.
struct PagingCase {
    const char* name;
    std::vector<bool> nextPresses;  // true = next, false = previous
    int endPage;
};

TEST_F(LobbyPageTest, ThreeMachinesWrapBothWays) {
    const PagingCase cases[] = {
        {"next from the last shows the first", {true, true, true}, 0},
        {"previous from the first shows the last", {false}, 2},
        {"previous twice", {false, false}, 1},
        {"next then previous", {true, false}, 0},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        build({2, 3, 14});
        page_->showSlot();
        for (bool next : c.nextPresses) {
            if (next) {
                page_->nextPage();
            } else {
                page_->prePage();
            }
            // Lets the slide and the activation at one second finish before the next press, so the
            // presses are tested one at a time and not overlapping.
            advance(1.1f);
        }
        EXPECT_EQ(page_->getNowPage(), c.endPage);
        // Comparing the whole list also proves that each page left behind was hidden again.
        EXPECT_EQ(visiblePages(), std::vector<int>{c.endPage});
        EXPECT_EQ(machine(c.endPage)->getPosition(), engine::Vec2(0, 0));
    }
}

// The two machines move the same way: for next, the new one comes from x 960 to 0 while the old
// one goes from 0 to -960. Previous mirrors this. 960 is the width of a FakeMachine.
struct SlideCase {
    bool next;
    float enterFrom;  // x where the new machine starts
    float leaveTo;    // x the old machine goes to
};

TEST_F(LobbyPageTest, PagingSlidesForHalfASecondAndActivatesOneSecondAfterTheRequest) {
    for (const SlideCase& c : {SlideCase{true, 960, -960}, SlideCase{false, -960, 960}}) {
        SCOPED_TRACE(c.next ? "next" : "previous");
        build({2, 3, 14});
        page_->showSlot();
        // From page 0 of three, next leads to 1 and previous wraps to 2.
        const int target = c.next ? 1 : 2;
        if (c.next) {
            page_->nextPage();
        } else {
            page_->prePage();
        }
        // Checked before any time passes: the request itself places the new machine at the edge
        // and makes it visible.
        EXPECT_EQ(machine(target)->getPosition(), engine::Vec2(c.enterFrom, 0));
        EXPECT_TRUE(machine(target)->isVisible());
        // Half of the half-second slide. For next, the new machine should be near x 480 and the
        // old one near -480.
        advance(0.25f);
        EXPECT_NEAR(machine(target)->getPosition().x, c.enterFrom / 2, 20);
        EXPECT_NEAR(machine(0)->getPosition().x, c.leaveTo / 2, 20);
        // 0.55 s after the request the slide is over and the old machine is hidden, but the new
        // one must not be active yet.
        advance(0.3f);
        EXPECT_EQ(machine(target)->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(machine(0)->getPosition(), engine::Vec2(c.leaveTo, 0));
        EXPECT_FALSE(machine(0)->isVisible());
        EXPECT_EQ(machine(target)->shown, 0);
        // 1.05 s after the request the activation has run. The old machine's count of 1 comes from
        // showSlot, so paging has not activated it again.
        advance(0.5f);
        EXPECT_EQ(machine(target)->shown, 1);
        EXPECT_EQ(machine(0)->shown, 1);
    }
}

TEST_F(LobbyPageTest, ACelebrationGoesToTheDelegate) {
    build({2});
    page_->playParticleAnim();
    EXPECT_EQ(delegate_.celebrations, 1);
}

}  // namespace
