// Counting labels on screen: one step per drawn frame, fit width, type changes and the counting
// action.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Scene.h"
#include "ui/LightNumberLabel.h"
#include "ui/NumberLabel.h"
#include "ui/NumberToAction.h"

namespace {

constexpr const char* kFont = "fonts/Bebas Neue.ttf";

class NumberLabelTest : public uitest::KitTest {
  protected:
    // Adding the label to the running scene is essential: its count moves only when it is drawn.
    // The suffix is left empty for all labels made here.
    NumberLabel* addLabel(long long value, const std::string& prefix = "", int type = NumberTypePlain) {
        NumberLabel* label = NumberLabel::create(value, kFont, 24, prefix, "", type);
        EXPECT_NE(label, nullptr);
        scene_->addChild(label);
        return label;
    }

    void SetUp() override {
        KitTest::SetUp();
        scene_ = runEmptyScene();
    }

    engine::Scene* scene_ = nullptr;
};

// A new label shows its value at once instead of counting up to it: no frame is stepped, and the
// current and the target value already agree.
TEST_F(NumberLabelTest, StartsWithTheFullTextOfItsValue) {
    NumberLabel* label = addLabel(2500, "$ ");
    EXPECT_EQ(label->getString(), "$ 2,500");
    EXPECT_EQ(label->getCurrentValue(), 2500);
    EXPECT_EQ(label->getTargetValue(), 2500);
}

TEST_F(NumberLabelTest, CountsOneStepPerDrawnFrameAndLandsOnTheTarget) {
    NumberLabel* label = addLabel(0);
    // The step is 1000 / 2 / 60, cut to 8. The frames add up to 1 + 1 + 122 = 124, and 124 x 8 =
    // 992; frame 125 reaches the target. The ten frames after that show that the count stays
    // there.
    label->setNumber(1000, true, 2.0f);
    EXPECT_EQ(label->getString(), "0");
    step(1);
    EXPECT_EQ(label->getString(), "8");
    step(1);
    EXPECT_EQ(label->getString(), "16");
    step(122);
    EXPECT_EQ(label->getString(), "992");
    step(1);
    EXPECT_EQ(label->getString(), "1,000");
    step(10);
    EXPECT_EQ(label->getCurrentValue(), 1000);
}

TEST_F(NumberLabelTest, LowerValueJumpsAtOnce) {
    NumberLabel* label = addLabel(5000);
    label->setNumber(20, true, 2.0f);
    EXPECT_EQ(label->getString(), "20");
    EXPECT_EQ(label->getCurrentValue(), 20);
}

TEST_F(NumberLabelTest, SetValueShowsAtOnce) {
    NumberLabel* label = addLabel(0);
    label->setValue(777777);
    EXPECT_EQ(label->getString(), "777,777");
}

TEST_F(NumberLabelTest, HiddenLabelPausesItsCount) {
    NumberLabel* label = addLabel(0);
    label->setNumber(600, true, 1.0f);  // step 10
    step(5);
    ASSERT_EQ(label->getCurrentValue(), 50);
    // The count depends on drawn frames and not on time. The 20 hidden frames add nothing, and the
    // count goes on from 50 rather than catching up, so hiding a label delays its end.
    label->setVisible(false);
    step(20);
    EXPECT_EQ(label->getCurrentValue(), 50);
    label->setVisible(true);
    step(5);
    EXPECT_EQ(label->getCurrentValue(), 100);
}

TEST_F(NumberLabelTest, LabelOutsideTheRunningSceneDoesNotCount) {
    NumberLabel* label = NumberLabel::create(0, kFont, 24, "", "", NumberTypePlain);
    // No parent holds this label, so the test needs its own reference to keep it through the 30
    // frames.
    label->retain();
    label->setNumber(600, true, 1.0f);
    step(30);
    EXPECT_EQ(label->getCurrentValue(), 0);
    label->release();
}

TEST_F(NumberLabelTest, TypeChangeShowsAtTheNextFrame) {
    NumberLabel* label = addLabel(1000);
    // setType alone leaves the old text standing; the text is written anew when the next frame is
    // drawn. Code that reads the string right after the call still gets the old form.
    label->setType(NumberTypeDollar);
    EXPECT_EQ(label->getString(), "1,000");
    step(1);
    EXPECT_EQ(label->getString(), "$ 1,000");
}

TEST_F(NumberLabelTest, FitWidthScalesAWideTextDownAndBackToOne) {
    NumberLabel* label = addLabel(1);
    const float narrow = label->getContentSize().width;
    label->setValue(1000000000);
    const float wide = label->getContentSize().width;
    ASSERT_GT(wide, narrow * 2);
    // The middle between the two measured widths is a limit that the short text is sure to fit and
    // the long one is sure to exceed, whatever the font's metrics are.
    const float fit = (narrow + wide) / 2;
    label->setValue(1);
    label->setLabelSize(engine::Size(fit, 40));

    label->setValue(1000000000);
    EXPECT_LT(label->getScale(), 1.0f);
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), fit, 0.01f);
    // Drawing another frame must not shrink the label again. The scale has to be worked out from
    // the unscaled width each time, not from the one already fitted.
    step(1);
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), fit, 0.01f);

    // The limit only ever shrinks. A text narrower than it returns to scale 1 and is not stretched
    // to fill the width.
    label->setValue(1);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
}

TEST_F(NumberLabelTest, FitWidthFollowsTheCountFrameByFrame) {
    NumberLabel* label = addLabel(0);
    label->setLabelSize(engine::Size(label->getContentSize().width * 3, 40));
    label->setNumber(100000000, true, 0.5f);  // step 3333333: 31 frames, the last one cut short
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    // 30 frames of 3333333 make 99999990, so frame 31 adds only the last 10. No setter runs in
    // between, so the smaller scale must come from the frames of the count itself.
    step(31);
    ASSERT_EQ(label->getCurrentValue(), 100000000);
    EXPECT_LT(label->getScale(), 1.0f);
}

TEST_F(NumberLabelTest, CountingActionRunsFromTheTargetToItsEnd) {
    NumberLabel* label = addLabel(100);
    NumberToAction* action = NumberToAction::create(1.0f, 700);
    action->retain();
    // Driven by hand for exact figures. The action starts from the label's 100 and covers the 600
    // up to 700, so half way it stands at 100 + 300 = 400.
    action->startWithTarget(label);
    action->update(0.0f);
    EXPECT_EQ(label->getCurrentValue(), 100);
    action->update(0.5f);
    EXPECT_EQ(label->getCurrentValue(), 400);
    EXPECT_EQ(label->getString(), "400");
    action->update(1.0f);
    EXPECT_EQ(label->getCurrentValue(), 700);
    action->stop();
    action->release();
}

TEST_F(NumberLabelTest, CountingActionOnTheMainLoopEndsExactlyOnItsValue) {
    NumberLabel* label = addLabel(0);
    label->runAction(NumberToAction::create(1.0f, 60000));
    step(30);
    // At 60 frames a second the value moves by 1000 a frame, so the tolerance allows for one frame
    // more or less. The end is checked exactly, because the action has to finish on its value
    // whatever the frame times were.
    EXPECT_NEAR(static_cast<double>(label->getCurrentValue()), 30000.0, 1000.0);
    step(30);
    EXPECT_EQ(label->getCurrentValue(), 60000);
    EXPECT_EQ(label->getTargetValue(), 60000);
}

TEST_F(NumberLabelTest, CountingActionCopyHasTheSameDurationAndEnd) {
    NumberLabel* label = addLabel(0);
    NumberToAction* original = NumberToAction::create(0.5f, 900);
    NumberToAction* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    // Only the copy is run, so the 900 reached after 0.5 s (30 frames) must come from its own end
    // value.
    label->runAction(copy);
    step(30);
    EXPECT_EQ(label->getCurrentValue(), 900);
}

TEST_F(NumberLabelTest, CountingActionLeavesOtherNodesAlone) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->setPosition(5, 6);
    // The action needs a counting label. On any other node it changes nothing but still runs out:
    // 40 frames are more than its 30, and afterwards no action is left on the node.
    node->runAction(NumberToAction::create(0.5f, 900));
    step(40);
    EXPECT_EQ(node->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(NumberLabelTest, GlowingCounterCountsPerFrameAndWritesType7Plainly) {
    LightNumberLabel* label = LightNumberLabel::create(0, kFont, 24, "", "", NumberTypeScore);
    ASSERT_NE(label, nullptr);
    scene_->addChild(label);
    // 24000 / 2 / 60 = 200 a frame, so 1 + 119 = 120 frames reach the target exactly. The score
    // type would shorten such a number with a K on a counter that knows scores; this label writes
    // all its digits.
    label->setNumber(24000, true, 2.0f);  // step 200
    step(1);
    EXPECT_EQ(label->getString(), "200");
    step(119);
    EXPECT_EQ(label->getString(), "24,000");
    label->setNumber(10, true, 2.0f);
    EXPECT_EQ(label->getString(), "10");
}

}  // namespace
