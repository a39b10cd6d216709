// The paytable pages of every machine: page 1 framed as the machine's row says, arrows that step and
// clamp and react on touch-down, show starting over, back closing it; and one screenshot each.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "slots/themes/PaytableLayer.h"
#include "slots/themes/SlotsTheme.h"
#include "ui/KVButton.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands outside the anonymous
// namespace; a failing parameter then prints as its class name.
void PrintTo(const SlotsTheme& theme, std::ostream* out);
void PrintTo(const SlotsTheme& theme, std::ostream* out) {
    *out << theme.className;
}

namespace {

class Paytable : public engine::testing::EngineTest, public ::testing::WithParamInterface<SlotsTheme> {
  protected:
    // A fatal failure in SetUp skips the test body, so the tests can use layer_ without checking
    // it again.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* stage = engine::Scene::create();
        runScene(stage);
        layer_ = PaytableLayer::create(GetParam().paytable);
        ASSERT_NE(layer_, nullptr);
        stage->addChild(layer_);
    }
    // A position is given in the parent's coordinates, so the conversion goes through the parent;
    // the node must have one.
    engine::Vec2 centreOf(const engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A touch that only goes down: the paytable's buttons must not wait for the release.
    void press(const engine::Node* button) {
        touchBegin(centreOf(button));
        // The cancel ends the touch without a release, so a button that acted on release would do
        // nothing here.
        touchCancel(centreOf(button));
    }
    // Only for a shown paytable: getPage() is null once it is closed.
    std::string pageFile() const { return layer_->getPage()->getTexture()->getPath(); }
    bool showsPage(int page) const {
        const std::string want = GetParam().paytable.pageFile(page);
        const std::string shown = pageFile();
        // Compares the end of the path, so a folder in front of the wanted name does not matter.
        // The length is checked first because the unsigned subtraction would wrap around for a
        // shorter path.
        return shown.size() >= want.size() &&
               shown.compare(shown.size() - want.size(), want.size(), want) == 0;
    }
    size_t clicks() const {
        size_t count = 0;
        for (const engine::AudioEvent& event : audio()->eventsOf(engine::AudioEvent::Kind::PlayEffect)) {
            // The comparison adds 1 for a click sound and 0 for any other effect.
            count += event.path.find("sound/click") != std::string::npos;
        }
        return count;
    }

    PaytableLayer* layer_ = nullptr;
};

TEST_P(Paytable, IsEmptyUntilShown) {
    EXPECT_FALSE(layer_->isShown());
    EXPECT_EQ(layer_->getLeftArrow(), nullptr);
}

TEST_P(Paytable, ShowsPageOneFramedAsTheRowSays) {
    const PaytableTheme& row = GetParam().paytable;
    layer_->show();
    // Fatal, because the lines below dereference the page, its parent and the buttons.
    ASSERT_TRUE(layer_->isShown());
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    EXPECT_EQ(layer_->getPageCount(), row.pages);
    EXPECT_TRUE(showsPage(1)) << pageFile();

    const engine::Node* picture = layer_->getPage()->getParent();
    const engine::Size size = picture->getContentSize();
    ASSERT_GT(size.width, 0);
    const engine::Vec2 left = layer_->getLeftArrow()->getPosition();
    const engine::Vec2 right = layer_->getRightArrow()->getPosition();
    const engine::Vec2 back = layer_->getBackButton()->getPosition();
    const engine::Vec2 page = layer_->getPage()->getPosition();
    // arrowX counts sideways from the middle and the FromTop values count down from the upper
    // edge, while y grows upwards. With an arrowX of 150 the arrows stand 300 apart.
    EXPECT_FLOAT_EQ(left.x, size.width / 2 - row.arrowX);
    EXPECT_FLOAT_EQ(right.x, size.width / 2 + row.arrowX);
    EXPECT_FLOAT_EQ(left.y, size.height - row.arrowsFromTop);
    EXPECT_FLOAT_EQ(right.y, size.height - row.arrowsFromTop);
    EXPECT_FLOAT_EQ(back.x, size.width / 2);
    EXPECT_FLOAT_EQ(back.y, size.height - row.backFromTop);
    EXPECT_FLOAT_EQ(page.x, size.width / 2);
    EXPECT_FLOAT_EQ(page.y, size.height - row.pageFromTop);
    EXPECT_FLOAT_EQ(layer_->getRightArrow()->getScaleX(), -1) << "the right arrow is the left one mirrored";

    // No page comes before page 1, so the left arrow starts disabled. The right one is enabled
    // only because every machine has more than one page.
    EXPECT_FALSE(layer_->getLeftArrow()->isEnabled());
    EXPECT_TRUE(layer_->getRightArrow()->isEnabled());
    EXPECT_TRUE(layer_->getBackButton()->isEnabled());

    // The machine's background covers the whole window, the picture 20 points above its centre.
    const engine::Node* background = picture->getParent();
    EXPECT_FLOAT_EQ(centreOf(background).x, 537);
    EXPECT_FLOAT_EQ(centreOf(background).y, 330);
    EXPECT_FLOAT_EQ(picture->getPosition().y, background->getContentSize().height / 2 + 20);
}

TEST_P(Paytable, ArrowsStepThePagesAndClampAtBothEnds) {
    const int pages = GetParam().paytable.pages;
    layer_->show();
    std::vector<int> forward;
    std::vector<int> wanted;
    // Starting at page 1, press i should land on page i + 2 until the last page stops it: with 3
    // pages the four presses give 2, 3, 3, 3.
    for (int i = 0; i < pages + 1; ++i) {
        press(layer_->getRightArrow());
        forward.push_back(layer_->getCurrentPage());
        wanted.push_back(std::min(i + 2, pages));
    }
    EXPECT_EQ(forward, wanted);
    EXPECT_FALSE(layer_->getRightArrow()->isEnabled());
    EXPECT_TRUE(layer_->getLeftArrow()->isEnabled());
    EXPECT_TRUE(showsPage(pages)) << pageFile();
    // Only a press that turned the page clicks: with 3 pages, four presses make 2 clicks.
    EXPECT_EQ(clicks(), static_cast<size_t>(pages - 1)) << "a disabled arrow takes no touch";

    press(layer_->getLeftArrow());
    EXPECT_EQ(layer_->getCurrentPage(), pages - 1);
    EXPECT_TRUE(layer_->getRightArrow()->isEnabled());
    EXPECT_TRUE(showsPage(pages - 1)) << pageFile();
    // One step back is already made, so these presses run past the first page: with 3 pages the
    // first goes from 2 to 1 and the other two meet a disabled arrow.
    for (int i = 0; i < pages; ++i) press(layer_->getLeftArrow());
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    EXPECT_FALSE(layer_->getLeftArrow()->isEnabled());
    EXPECT_TRUE(showsPage(1)) << pageFile();
}

TEST_P(Paytable, ShowingAgainStartsOverAtPageOne) {
    layer_->show();
    press(layer_->getRightArrow());
    // Without having left page 1, the second show() would prove nothing.
    ASSERT_EQ(layer_->getCurrentPage(), 2);
    layer_->show();
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    // The second show() must replace the first picture, not lay another over it: one child, and
    // three buttons for the two arrows and back.
    EXPECT_EQ(layer_->getChildrenCount(), 1u);
    EXPECT_EQ(findAll<KVButton>().size(), 3u);
    EXPECT_TRUE(showsPage(1));
    EXPECT_FALSE(layer_->getLeftArrow()->isEnabled());
}

TEST_P(Paytable, BackClosesItAndNothingElseChanges) {
    layer_->show();
    press(layer_->getBackButton());
    EXPECT_FALSE(layer_->isShown());
    EXPECT_EQ(layer_->getPage(), nullptr);
    EXPECT_EQ(clicks(), 1u);
    // Closing empties the layer but leaves it in the scene.
    EXPECT_EQ(layer_->getParent(), scene());
    // No button is left to touch, so the action is called directly; it must cope with the missing
    // page and make no second click.
    layer_->rightAction();
    EXPECT_EQ(clicks(), 1u) << "a closed paytable has no arrows to press";
}

TEST_P(Paytable, ScreenshotOfPageOne) {
    layer_->show();
    step(1);
    // The file name is the machine's word, so the machines do not overwrite each other's picture.
    const std::string dir = resDir() + "../screenshots/paytables/";
    ASSERT_TRUE(engine::FileUtils::createDirectories(dir));
    EXPECT_TRUE(screenshot(dir + GetParam().word + ".png"));
}

// The word becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Machines, Paytable, ::testing::ValuesIn(slotsThemes()),
                         [](const auto& param) { return param.param.word; });

using PaytableFiles = engine::testing::EngineTest;

TEST_F(PaytableFiles, APictureThatCannotBeLoadedLeavesTheLayerEmpty) {
    PaytableTheme missing;
    missing.word = "nowhere";
    PaytableLayer* layer = PaytableLayer::create(missing);
    // create() succeeds even without a picture; the failure comes only at show(), which has to
    // leave the layer empty and name the word in the log.
    ASSERT_NE(layer, nullptr);
    layer->show();
    EXPECT_FALSE(layer->isShown());
    EXPECT_TRUE(logContains("cannot show the nowhere paytable"));
}

}  // namespace
