// The game's own actions: values at the start, the middle and the end, the nodes each one ignores,
// and their behaviour inside sequences on the main loop.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "UiTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/ChangeImageAction.h"
#include "ui/MoveByCircle.h"
#include "ui/RevealWindow.h"
#include "ui/ScrollAction.h"
#include "ui/SetAnchorPointAction.h"
#include "ui/SetColorAction.h"
#include "ui/SetTextAction.h"

namespace {

using engine::Size;
using engine::Vec2;

// A reveal window that remembers every size it was given.
class RecordingWindow : public engine::Node, public RevealWindow {
  public:
    static RecordingWindow* create() { return engine::createRef<RecordingWindow>(); }
    void setRevealSize(const Size& size) override { sizes.push_back(size); }
    std::vector<Size> sizes;
};

// Two ways of driving an action are used below. runAction with step() lets the main loop advance
// it frame by frame, while at() starts it by hand and feeds it chosen progress values, so the
// expected figures do not depend on frame times.
class CustomActionsTest : public uitest::KitTest {
  protected:
    // The base set-up has to come first. The scene made here is a running one, which is what lets
    // step() advance the actions of nodes added to it.
    void SetUp() override {
        KitTest::SetUp();
        scene_ = runEmptyScene();
    }

    // Starts the action on the node directly and applies progress t, as a frame would.
    template <typename A>
    void at(A* action, engine::Node* node, std::initializer_list<float> ts,
            const std::function<void()>& check) {
        // Nothing else is asked to own the action here, since it never goes through runAction.
        // This reference keeps it alive from before the start until after the stop.
        action->retain();
        action->startWithTarget(node);
        for (float t : ts) action->update(t);
        // The check runs before stop(), while the action is still attached to the node. A failing
        // ASSERT inside the lambda returns from the lambda only, so stop() and release() below
        // still run.
        check();
        action->stop();
        action->release();
    }

    engine::Scene* scene_ = nullptr;
};

// --- instant actions ------------------------------------------------------------------------------

TEST_F(CustomActionsTest, SetColorColoursALabelWhenTheSequenceReachesIt) {
    engine::LabelTTF* label = engine::LabelTTF::create("WIN", "Arial", 20);
    scene_->addChild(label);
    // The main loop runs at 60 frames a second. After 29 frames 0.483 s have passed and the delay
    // still holds, and after 31 frames 0.517 s have passed and the colour is set. Frame 30 falls
    // on the boundary itself, so it is not checked.
    label->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                              SetColorAction::create(engine::Color3B(255, 240, 30))));
    step(29);
    EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
    step(2);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 240, 30));
}

// SetColorAction acts on labels only. The sprite ends up with its white tint although the action
// has had two frames to run.
TEST_F(CustomActionsTest, SetColorLeavesASpriteAlone) {
    uitest::addFrame("swatch.png", 10, 10);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("swatch.png");
    ASSERT_NE(sprite, nullptr);
    scene_->addChild(sprite);
    sprite->runAction(SetColorAction::create(engine::Color3B(255, 0, 0)));
    step(2);
    EXPECT_EQ(sprite->getColor(), engine::Color3B::WHITE);
}

TEST_F(CustomActionsTest, BlinkAlternatesTheTwoColoursEveryQuarterSecond) {
    const engine::Color3B a(230, 34, 62), b(243, 161, 173);
    engine::LabelTTF* label = engine::LabelTTF::create("$", "Arial", 20);
    scene_->addChild(label);
    // A quarter of a second is 15 frames. The first step(1) puts every later check one frame past
    // a change: frames 1, 16, 31 and 46 stand at about 0.017, 0.267, 0.517 and 0.767 s and show a,
    // b, a, b. The third check also proves that the sequence starts over.
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create(SetColorAction::create(a), engine::DelayTime::create(0.25f),
                                 SetColorAction::create(b), engine::DelayTime::create(0.25f))));
    step(1);
    EXPECT_EQ(label->getColor(), a);
    step(15);
    EXPECT_EQ(label->getColor(), b);
    step(15);
    EXPECT_EQ(label->getColor(), a);
    step(15);
    EXPECT_EQ(label->getColor(), b);
}

TEST_F(CustomActionsTest, SetTextChangesALabelAndIgnoresOtherNodes) {
    engine::LabelTTF* label = engine::LabelTTF::create("before", "Arial", 20);
    engine::Node* node = engine::Node::create();
    scene_->addChild(label);
    scene_->addChild(node);
    label->runAction(SetTextAction::create("after"));
    node->runAction(SetTextAction::create("after"));
    step(1);
    EXPECT_EQ(label->getString(), "after");
    // The plain node does not merely ignore the text: the action also finishes on it. An action
    // that stayed running on a node it cannot change would hold up the rest of a sequence.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, SetAnchorPointWorksOnAnyNode) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    // The target is a bare Node, neither label nor sprite, because this action has no restriction
    // on the node type.
    node->runAction(SetAnchorPointAction::create(Vec2(0.5f, 1.0f)));
    step(1);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 1.0f));
}

TEST_F(CustomActionsTest, ChangeImageReinitialisesFromAFrameAndReturnsTheAnchorToTheCentre) {
    uitest::addFrame("card_top.png", 30, 20);
    uitest::addFrame("card_bottom.png", 44, 18);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("card_top.png");
    ASSERT_NE(sprite, nullptr);
    scene_->addChild(sprite);
    // Anchor and opacity are moved away from the values expected afterwards, so the checks prove a
    // reset. Without these two lines a ChangeImageAction that only swapped the picture could pass.
    sprite->setAnchorPoint(Vec2(0.5f, 1.0f));
    sprite->setOpacity(100);
    // The second argument tells how the name is looked up: true takes it as the name of an atlas
    // frame, false as the path of an image file.
    sprite->runAction(ChangeImageAction::create("card_bottom.png", true));
    step(1);
    EXPECT_EQ(sprite->getContentSize(), Size(44, 18));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(CustomActionsTest, ChangeImageFollowedBySetAnchorFlipsACardHalf) {
    uitest::addFrame("digit_0.png", 30, 20);
    uitest::addFrame("digit_1.png", 30, 20);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("digit_0.png");
    scene_->addChild(sprite);
    // The order matters. ChangeImageAction puts the anchor back to (0.5, 0.5), so the anchor has
    // to be set after it; the other way round the card half would end up anchored at its centre.
    sprite->runAction(engine::Sequence::create(ChangeImageAction::create("digit_1.png", true),
                                               SetAnchorPointAction::create(Vec2(0.5f, 0.0f))));
    step(2);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.0f));
    // Both digit frames are 30 x 20, so the size cannot show that the picture changed. The frame
    // object itself is compared with the one in the cache.
    EXPECT_EQ(sprite->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("digit_1.png"));
}

TEST_F(CustomActionsTest, ChangeImageFromAFile) {
    // The picture is written to disk first and has another size than the 5 x 5 starting frame, so
    // a content size of 12 x 34 can only come from the file.
    uitest::writePng(writableDir(), "ui/picture.png", 12, 34);
    uitest::addFrame("start.png", 5, 5);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("start.png");
    scene_->addChild(sprite);
    sprite->runAction(ChangeImageAction::create("ui/picture.png", false));
    step(1);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 34));
}

TEST_F(CustomActionsTest, ChangeImageLeavesALabelAlone) {
    engine::LabelTTF* label = engine::LabelTTF::create("text", "Arial", 20);
    scene_->addChild(label);
    const Size before = label->getContentSize();
    // No frame of this name is added in this test. The label is expected to skip the action, so
    // its size and its text both have to stay as they were.
    label->runAction(ChangeImageAction::create("anything.png", true));
    step(1);
    EXPECT_EQ(label->getContentSize(), before);
    EXPECT_EQ(label->getString(), "text");
}

// --- reveal window --------------------------------------------------------------------------------

TEST_F(CustomActionsTest, ScrollHorizontalWidensFromNothing) {
    RecordingWindow* window = RecordingWindow::create();
    scene_->addChild(window);
    // Three progress values give four recorded sizes, because starting the action already sets the
    // empty window once. With 1 as the second argument the width grows and the height stays full:
    // 400 x 0.5 = 200 at half way.
    at(ScrollAction::create(3.0f, 1, Size(400, 40)), window, {0.0f, 0.5f, 1.0f}, [&] {
        // The count is asserted before the indexing, since reading past the end of the vector
        // would be undefined.
        ASSERT_EQ(window->sizes.size(), 4u);
        EXPECT_EQ(window->sizes[0], Size(0, 40));  // on start
        EXPECT_EQ(window->sizes[1], Size(0, 40));
        EXPECT_EQ(window->sizes[2], Size(200, 40));
        EXPECT_EQ(window->sizes[3], Size(400, 40));
    });
}

TEST_F(CustomActionsTest, ScrollOtherAxisGrowsTheHeight) {
    RecordingWindow* window = RecordingWindow::create();
    scene_->addChild(window);
    // With 2 as the second argument the roles swap: the width is full from the start and the
    // height grows, 40 x 0.5 = 20 at half way.
    at(ScrollAction::create(3.0f, 2, Size(400, 40)), window, {0.0f, 0.5f, 1.0f}, [&] {
        ASSERT_EQ(window->sizes.size(), 4u);
        EXPECT_EQ(window->sizes[0], Size(400, 0));
        EXPECT_EQ(window->sizes[2], Size(400, 20));
        EXPECT_EQ(window->sizes[3], Size(400, 40));
    });
}

TEST_F(CustomActionsTest, ScrollStartsAfreshOnEveryRun) {
    RecordingWindow* window = RecordingWindow::create();
    scene_->addChild(window);
    ScrollAction* action = ScrollAction::create(0.5f, 1, Size(100, 10));
    // The same action object is run twice, so the test holds a reference of its own that lasts
    // beyond the end of the first run.
    action->retain();
    window->runAction(action);
    // 0.5 s are 30 frames, and one more makes sure that the run has ended at the full size.
    step(31);
    ASSERT_EQ(window->sizes.back(), Size(100, 10));
    window->runAction(action);
    step(1);
    // One frame into the second run the width is about 100 / 30 = 3.3. An action that did not
    // start over would still show the full 100.
    EXPECT_LT(window->sizes.back().width, 10.0f);
    action->release();
}

TEST_F(CustomActionsTest, ScrollOnAPlainNodeDoesNothing) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->setContentSize(Size(7, 7));
    // The node is no RevealWindow, so there is nothing to resize. The 20 frames outlast the 0.2 s
    // (12 frames) of the action, so its start, its progress and its end have all passed by the
    // time of the check.
    node->runAction(ScrollAction::create(0.2f, 1, Size(400, 40)));
    step(20);
    EXPECT_EQ(node->getContentSize(), Size(7, 7));
}

// --- circular move --------------------------------------------------------------------------------

struct CircleCase {
    Vec2 start;
    Vec2 centre;
};

// GoogleTest finds this overload through the namespace of CircleCase and uses it to describe the
// parameter in its output, instead of dumping the bytes of the struct.
void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << "from (" << c.start.x << ", " << c.start.y << ") round (" << c.centre.x << ", " << c.centre.y
        << ")";
}

// The parameter comes in through WithParamInterface, because the fixture already derives from the
// GoogleTest base class. TestWithParam would bring in that base a second time.
class MoveByCircleTest : public CustomActionsTest, public ::testing::WithParamInterface<CircleCase> {};

// At t = 0 the node stands mirrored about the vertical through the centre; half way it has turned
// half a circle at half the distance; at the end it sits on the centre with scale 0.
TEST_P(MoveByCircleTest, MirrorsThenSpiralsIntoTheCentre) {
    const CircleCase& c = GetParam();
    // All expected positions follow from this offset. For the start (130, 140) and the centre
    // (100, 100) it is (30, 40), which gives (70, 140) at t = 0, (115, 80) at t = 0.5 and (100,
    // 100) at t = 1.
    const Vec2 d = c.start - c.centre;
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->setPosition(c.start);
    // A starting scale other than 1 shows that the shrinking is relative to the node's own scale:
    // 2, then 1, then 0.
    node->setScale(2.0f);
    MoveByCircle* action = MoveByCircle::create(2.0f, c.centre);
    action->retain();
    action->startWithTarget(node);

    action->update(0.0f);
    EXPECT_NEAR(node->getPositionX(), c.centre.x - d.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), c.centre.y + d.y, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);

    action->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), c.centre.x + d.x / 2, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), c.centre.y - d.y / 2, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);

    action->update(1.0f);
    EXPECT_NEAR(node->getPositionX(), c.centre.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), c.centre.y, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    action->stop();
    action->release();
}

// The four points on the axes stand apart from the four quadrants because the angle needs care
// there: with dx = 0 the quotient dy / dx does not exist.
INSTANTIATE_TEST_SUITE_P(Quadrants, MoveByCircleTest,
                         ::testing::Values(CircleCase{Vec2(200, 100), Vec2(100, 100)},   // right, dy = 0
                                           CircleCase{Vec2(0, 100), Vec2(100, 100)},     // left, dy = 0
                                           CircleCase{Vec2(100, 180), Vec2(100, 100)},   // above, dx = 0
                                           CircleCase{Vec2(100, 20), Vec2(100, 100)},    // below, dx = 0
                                           CircleCase{Vec2(130, 140), Vec2(100, 100)},   // dx > 0, dy > 0
                                           CircleCase{Vec2(70, 140), Vec2(100, 100)},    // dx < 0, dy > 0
                                           CircleCase{Vec2(70, 60), Vec2(100, 100)},     // dx < 0, dy < 0
                                           CircleCase{Vec2(130, 60), Vec2(100, 100)}));  // dx > 0, dy < 0

TEST(MoveByCircleAngle, StartAngleOfTheAxesAndQuadrants) {
    const float pi = 3.14159265f;
    EXPECT_FLOAT_EQ(MoveByCircle::startAngle(Vec2(200, 100), Vec2(100, 100)), 0.0f);
    EXPECT_FLOAT_EQ(MoveByCircle::startAngle(Vec2(0, 100), Vec2(100, 100)), pi);
    EXPECT_FLOAT_EQ(MoveByCircle::startAngle(Vec2(100, 180), Vec2(100, 100)), pi / 2);
    EXPECT_FLOAT_EQ(MoveByCircle::startAngle(Vec2(100, 20), Vec2(100, 100)), 4.712389f);
    // Less than a point off an axis counts as on it.
    EXPECT_FLOAT_EQ(MoveByCircle::startAngle(Vec2(200, 100.9f), Vec2(100, 100)), 0.0f);
    // Both differences are negative here, (-30, -40), so their quotient is the same as in the
    // opposite quadrant. Adding pi tells the two apart: 0.927 + 3.142 = 4.069.
    EXPECT_NEAR(MoveByCircle::startAngle(Vec2(70, 60), Vec2(100, 100)), std::atan(40.0f / 30.0f) + pi, 1e-5f);
}

TEST_F(CustomActionsTest, MoveByCircleTurnsClockwise) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->setPosition(100, 200);  // straight above the centre
    // Straight above the centre dx is 0, so the mirroring at t = 0 leaves the node in place. At t
    // = 0.25 a quarter of the distance of 100 is used up as well, which leaves 75 and puts the
    // node at x = 100 + 75.
    at(MoveByCircle::create(1.0f, Vec2(100, 100)), node, {0.0f, 0.25f}, [&] {
        // A quarter turn clockwise from the top is the right-hand side.
        EXPECT_NEAR(node->getPositionX(), 175.0f, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
    });
}

TEST_F(CustomActionsTest, MoveByCircleKeepsTheFirstRunsStart) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->setPosition(200, 100);
    MoveByCircle* action = MoveByCircle::create(0.5f, Vec2(100, 100));
    // The action is started again after its first run has ended on the node, so the test keeps it
    // alive itself.
    action->retain();
    node->runAction(action);
    step(31);
    ASSERT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    // The node is moved far from its first start. The restart still works from (200, 100), whose
    // mirror image about x = 100 is (0, 100); taking the new position would have given (-300,
    // 500). Whoever reuses such an action on a moved node gets the old path.
    node->setPosition(500, 500);
    node->setScale(1.0f);
    action->startWithTarget(node);
    action->update(0.0f);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
    action->stop();
    action->release();
}

}  // namespace
