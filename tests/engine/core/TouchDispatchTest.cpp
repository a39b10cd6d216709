// Touch dispatch: front-to-back asking, ownership of a touch, skipped targets, targets added
// during a dispatch, clipping ancestors, and the modality of a full-window target.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using probes::TouchPad;

namespace {

// Sends synthetic touches into a running scene and reads from counting pads who heard them. A
// begin is offered from the topmost target downwards until one claims it, and that owner alone
// gets the later moves and the end or cancel. SetUp provides an empty scene and pad() fills it, so
// with equal z a later call lies on top. Positions are in a 960 by 640 design space with the
// origin at the bottom left; the last test starts from host pixels instead.
class TouchDispatchTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene(Scene::create());
    }
    // Adds to the scene unless a parent is given. The tree owns the pad, so a test that removes it
    // and still reads its counters has to retain it first.
    TouchPad* pad(const Rect& area, Node* parent = nullptr, int z = 0) {
        auto* p = TouchPad::create(area);
        (parent ? parent : scene())->addChild(p, z);
        return p;
    }
    const Rect kWindow{0, 0, 960, 640};
};

TEST_F(TouchDispatchTest, AFullWindowTargetAddedLastTakesEveryTouchExceptThoseOfControlsAddedAfterIt) {
    // The first tap falls inside this pad, so nothing but the stacking order keeps it from being
    // asked.
    TouchPad* beneath = pad(Rect(100, 100, 200, 100));
    TouchPad* modal = pad(kWindow);
    TouchPad* panelButton = pad(Rect(400, 300, 100, 50));
    tap(Vec2(150, 150));  // over the control beneath
    tap(Vec2(800, 600));  // over nothing but the modal
    tap(Vec2(450, 320));  // over the panel's own button
    EXPECT_EQ(beneath->began, 0) << "never even asked";
    EXPECT_EQ(modal->ended, 2);
    EXPECT_EQ(panelButton->ended, 1);
    EXPECT_EQ(modal->began, 2) << "the panel button claimed its touch first";
}

TEST_F(TouchDispatchTest, TheModalityHoldsAcrossTheTreeAndZOrder) {
    auto* lowLayer = Node::create();
    scene()->addChild(lowLayer, 5);
    TouchPad* deepControl = pad(Rect(0, 0, 300, 300), lowLayer);
    auto* dialog = Node::create();
    scene()->addChild(dialog, 5);  // same z, later arrival: on top
    TouchPad* dim = pad(kWindow, dialog);
    // The z of 1 ranks the button among the dialog's children, above dim; it does not compare with
    // the 5 of the two layers.
    TouchPad* button = pad(Rect(0, 0, 100, 100), dialog, 1);
    tap(Vec2(50, 50));
    // Outside the button's 100 by 100 area but inside both dim and deepControl, so dim has to take
    // it.
    tap(Vec2(200, 200));
    EXPECT_EQ(button->ended, 1);
    EXPECT_EQ(dim->ended, 1);
    EXPECT_EQ(deepControl->began, 0);
}

TEST_F(TouchDispatchTest, TheClaimerAloneGetsTheMovesAndTheEnd) {
    TouchPad* back = pad(kWindow);
    TouchPad* front = pad(Rect(0, 0, 100, 100));
    touchBegin(Vec2(50, 50));
    touchMove(Vec2(500, 500));  // leaves the claimer's area: still its touch
    touchMove(Vec2(600, 500));
    touchEnd(Vec2(700, 500));
    EXPECT_EQ(front->moved, 2);
    EXPECT_EQ(front->ended, 1);
    EXPECT_NEAR(front->lastEnd.x, 700, 1e-3f);
    // This pad covers the points the touch moved to, yet the owner is settled at the begin and is
    // not looked up again.
    EXPECT_EQ(back->began, 0);
    EXPECT_EQ(back->moved + back->ended, 0);
}

TEST_F(TouchDispatchTest, ARefusingTargetPassesTheTouchOnToTheOneBeneath) {
    TouchPad* back = pad(kWindow);
    TouchPad* front = pad(kWindow);
    // The pad still counts the begin and then returns false, which gives began 1 and ended 0.
    front->claims = false;
    tap(Vec2(10, 10));
    EXPECT_EQ(front->began, 1);
    EXPECT_EQ(front->ended, 0);
    EXPECT_EQ(back->ended, 1);
}

TEST_F(TouchDispatchTest, HiddenDisabledAndDetachedTargetsAreSkipped) {
    TouchPad* back = pad(kWindow);
    auto* hiddenParent = Node::create();
    scene()->addChild(hiddenParent);
    TouchPad* hiddenByParent = pad(kWindow, hiddenParent);
    // Hides the parent alone; the pad's own flag stays visible, so the dispatcher has to take
    // ancestors into account.
    hiddenParent->setVisible(false);
    TouchPad* hidden = pad(kWindow);
    hidden->setVisible(false);
    TouchPad* disabled = pad(kWindow);
    disabled->enabled = false;
    auto* offTree = TouchPad::create(kWindow);
    auto* detachedParent = Node::create();
    // The parent joins no scene, so this reference keeps it, and through it offTree, alive during
    // the tap.
    detachedParent->retain();
    detachedParent->addChild(offTree);
    tap(Vec2(10, 10));
    EXPECT_EQ(back->ended, 1);
    EXPECT_EQ(hiddenByParent->began + hidden->began + disabled->began + offTree->began, 0);
    // Comes after offTree's counter has been read, because the parent may hold the last reference
    // to the pad.
    detachedParent->release();
}

// Adds a new full-window pad over itself when it is asked.
class Spawner : public TouchPad {
  public:
    TouchPad* spawned = nullptr;
    bool onTouchBegan(Touch* touch) override {
        if (!spawned) {
            spawned = TouchPad::create(Rect(0, 0, 960, 640));
            // Changes the child list in the middle of a dispatch. The new pad lies above the
            // spawner, so it gets the next touch first but must not be asked about this one.
            getParent()->addChild(spawned);
        }
        return TouchPad::onTouchBegan(touch);
    }
};

TEST_F(TouchDispatchTest, ATargetAddedDuringADispatchWaitsForTheNextTouch) {
    auto* spawner = createRef<Spawner>();
    spawner->setContentSize(Size(960, 640));
    scene()->addChild(spawner);
    tap(Vec2(10, 10));
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->ended, 1);
    EXPECT_EQ(spawner->spawned->began, 0);
    tap(Vec2(10, 10));
    EXPECT_EQ(spawner->spawned->ended, 1);
    // Still 1: the spawned pad claimed the second tap before the spawner's turn.
    EXPECT_EQ(spawner->ended, 1);
}

// When asked, removes another node from the tree, then refuses the touch.
class Remover : public TouchPad {
  public:
    // Not owned, so it has to be alive when the touch arrives; it is cleared after use so that a
    // later touch does not follow a stale pointer.
    Node* victim = nullptr;
    bool onTouchBegan(Touch* touch) override {
        if (victim) victim->removeFromParent();
        victim = nullptr;
        // Called for its counting alone. The result is dropped and the touch refused, so the
        // dispatcher goes on to the targets beneath.
        TouchPad::onTouchBegan(touch);
        return false;
    }
};

TEST_F(TouchDispatchTest, ATargetRemovedDuringADispatchIsNotAsked) {
    bool dead = false;
    auto* victim = probes::MortalNode::create(&dead);
    struct VictimPad : TouchPad {
        bool* asked = nullptr;
        bool isTouchTarget() const override { return true; }
        // Sets the flag and claims the touch in one expression; asked must be set before a touch
        // can arrive.
        bool onTouchBegan(Touch*) override { return *asked = true; }
    };
    scene()->addChild(victim);
    bool asked = false;
    auto* victimPad = createRef<VictimPad>();
    victimPad->asked = &asked;
    victimPad->setContentSize(Size(960, 640));
    // The pad is a child of the node being removed, so it leaves the tree indirectly, through its
    // parent.
    victim->addChild(victimPad);
    auto* remover = createRef<Remover>();
    remover->setContentSize(Size(960, 640));
    remover->victim = victim;
    // Added last and therefore asked first, which gives it the chance to remove the victim before
    // the victim's turn.
    scene()->addChild(remover);
    tap(Vec2(10, 10));
    EXPECT_FALSE(asked);
    // Death is checked after a full frame, once references held until the frame's end are gone.
    step();
    EXPECT_TRUE(dead);
}

TEST_F(TouchDispatchTest, AnOwnerRemovedMidTouchHearsNoMore) {
    TouchPad* p = pad(kWindow);
    // Keeps the counters readable after the scene has let go of the pad.
    p->retain();
    touchBegin(Vec2(10, 10));
    p->removeFromParent();
    touchMove(Vec2(20, 20));
    touchEnd(Vec2(20, 20));
    EXPECT_EQ(p->moved + p->ended, 0);
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher()->activeTouchCount(), 0u);
    p->release();
}

TEST_F(TouchDispatchTest, TouchesWithDifferentIdsHaveTheirOwnOwners) {
    TouchPad* left = pad(Rect(0, 0, 480, 640));
    TouchPad* right = pad(Rect(480, 0, 480, 640));
    touchBegin(Vec2(100, 100), 1);
    touchBegin(Vec2(800, 100), 2);
    touchMove(Vec2(110, 100), 1);
    // The second touch ends between the move and the cancel of the first, so the owner must be
    // found by id and not by order of arrival.
    touchEnd(Vec2(800, 100), 2);
    touchCancel(Vec2(110, 100), 1);
    EXPECT_EQ(left->moved, 1);
    EXPECT_EQ(left->cancelled, 1);
    EXPECT_EQ(left->ended, 0);
    EXPECT_EQ(right->ended, 1);
    EXPECT_EQ(right->moved, 0);
}

TEST_F(TouchDispatchTest, ABeginForAnIdStillHeldCancelsTheOldTouch) {
    TouchPad* p = pad(kWindow);
    touchBegin(Vec2(10, 10));
    // The same default id begins again without an end. The pad hears a cancel for the first touch,
    // so its two begins are matched by one cancel and one end.
    touchBegin(Vec2(20, 20));
    EXPECT_EQ(p->cancelled, 1);
    EXPECT_EQ(p->began, 2);
    touchEnd(Vec2(20, 20));
    EXPECT_EQ(p->ended, 1);
}

// A window that only lets touches through to its children inside its visible rectangle.
class ClipWindow : public Node {
  public:
    Rect window;
    bool acceptsTouchesInside(const Vec2& p) const override { return window.containsPoint(p); }
};

TEST_F(TouchDispatchTest, AClippingAncestorHidesItsChildrenOutsideItsWindow) {
    auto* clip = createRef<ClipWindow>();
    // The node sits at the origin, so the window reads the same in its own coordinates and in the
    // scene's.
    clip->window = Rect(0, 0, 200, 200);
    scene()->addChild(clip);
    TouchPad* back = pad(kWindow);
    // Added after clip at the same z, this pad would lie in front and take both taps; -1 puts it
    // behind.
    back->setZOrder(-1);
    TouchPad* content = pad(Rect(0, 0, 960, 640), clip);
    tap(Vec2(100, 100));
    // Inside the content's own rectangle but outside the 200 by 200 window, so the content is
    // skipped and the pad behind gets the tap.
    tap(Vec2(500, 500));
    EXPECT_EQ(content->ended, 1);
    EXPECT_EQ(content->began, 1);
    EXPECT_EQ(back->ended, 1);
}

TEST_F(TouchDispatchTest, ATouchEnabledLayerClaimsOnlyWhenItsHandlerSaysSo) {
    struct Catcher : Layer {
        int began = 0;
        bool claim = false;
        bool onTouchBegan(Touch*) override {
            ++began;
            return claim;
        }
    };
    TouchPad* back = pad(kWindow);
    auto* layer = createRef<Catcher>();
    scene()->addChild(layer);
    tap(Vec2(1, 1));
    EXPECT_EQ(layer->began, 0) << "touch is off by default";
    layer->setTouchEnabled(true);
    tap(Vec2(1, 1));
    EXPECT_EQ(layer->began, 1);
    // One tap came through while the layer's touch was off and one after the layer was asked and
    // refused.
    EXPECT_EQ(back->ended, 2);
    layer->claim = true;
    tap(Vec2(1, 1));
    EXPECT_EQ(back->ended, 2);
}

TEST_F(TouchDispatchTest, HostPixelsAreMappedThroughTheLetterbox) {
    // The scale is the smaller of 1920 / 960 = 2 and 1080 / 640 = 1.6875. The picture is then 960
    // * 1.6875 = 1620 px wide, which leaves 150 px on either side.
    Director::getInstance()->setFrameSize(1920, 1080);  // 150 px bars left and right
    TouchPad* corner = pad(Rect(0, 0, 10, 10));
    // Host y runs downwards, so (151, 1079) becomes (1 / 1.6875, 1 / 1.6875), about (0.6, 0.6),
    // just inside the corner pad.
    Director::getInstance()->handleTouchesBegin(0, 151, 1079);
    Director::getInstance()->handleTouchesEnd(0, 151, 1079);
    EXPECT_EQ(corner->ended, 1);
    // (100 - 150) / 1.6875 is about -30, so the point misses the pad and the count stays at 1.
    Director::getInstance()->handleTouchesBegin(0, 100, 1079);  // in the bar, left of the design space
    Director::getInstance()->handleTouchesEnd(0, 100, 1079);
    EXPECT_EQ(corner->ended, 1);
}

}  // namespace
