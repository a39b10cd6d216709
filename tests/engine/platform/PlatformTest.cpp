// Application, GLView and the host services without a Java VM (the null host answers).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLState.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/NullPlatformHost.h"
#include "engine/platform/PlatformHost.h"
#include "engine/services/NotificationCenter.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Application;
using engine::Director;
using engine::GLView;

// Kept outside the application object, so a test that destroys the application in its body can
// still read how often the destructor ran.
struct Calls {
    int launched = 0;
    int background = 0;
    int foreground = 0;
    int destroyed = 0;
};

// Each lifecycle hook counts its call, and launching returns the answer chosen at construction, so
// a test can tell an answer that run() passes on from one that run() gives itself.
class RecordingApplication : public Application {
  public:
    RecordingApplication(Calls& calls, bool answer) : calls_(calls), answer_(answer) {}
    ~RecordingApplication() override { ++calls_.destroyed; }
    bool applicationDidFinishLaunching() override {
        ++calls_.launched;
        // Read inside the hook, this shows that run() made the object the shared instance before
        // launching it; a check after run() could not tell the order.
        launchedAsShared = Application::getInstance() == this;
        return answer_;
    }
    void applicationDidEnterBackground() override { ++calls_.background; }
    void applicationWillEnterForeground() override { ++calls_.foreground; }

    bool launchedAsShared = false;

  private:
    Calls& calls_;
    bool answer_;
};

class PlatformTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto host = std::make_unique<engine::NullPlatformHost>();
        // Taken before the move, because the unique_ptr is empty afterwards.
        host_ = host.get();
        engine::PlatformHost::install(std::move(host));
    }
    // Works in reverse of SetUp, so the base fixture still stands while the application, view and
    // host go. Some tests have destroyed the application or view already, so both calls must
    // accept finding nothing.
    void TearDown() override {
        Application::destroyInstance();
        GLView::destroyShared();
        engine::PlatformHost::install(nullptr);
        EngineTest::TearDown();
    }

    engine::NullPlatformHost* host_ = nullptr;  // owned by PlatformHost
};

TEST_F(PlatformTest, RunLaunchesOnceAndMakesTheApplicationShared) {
    Calls calls;
    auto* app = new RecordingApplication(calls, true);
    EXPECT_EQ(Application::getInstance(), nullptr);
    EXPECT_TRUE(app->run());
    EXPECT_TRUE(app->launchedAsShared);
    EXPECT_EQ(Application::getInstance(), app);
    // Refused although the hook would answer true again: the launched count stays at 1.
    EXPECT_FALSE(app->run());
    EXPECT_EQ(calls.launched, 1);
    EXPECT_TRUE(logContains("launching happens once"));
}

TEST_F(PlatformTest, RunAnswersWhatLaunchingAnswered) {
    Calls calls;
    // This false comes from the hook and not from a refusal, as the launched count of 1 shows.
    EXPECT_FALSE((new RecordingApplication(calls, false))->run());
    EXPECT_EQ(calls.launched, 1);
}

TEST_F(PlatformTest, SecondApplicationDoesNotReplaceTheRunningOne) {
    Calls first, second;
    auto* running = new RecordingApplication(first, true);
    running->run();
    // Can live on the stack because a refused run() does not make it the shared instance, so
    // destroyInstance() in TearDown does not reach it.
    RecordingApplication other(second, true);
    EXPECT_FALSE(other.run());
    EXPECT_EQ(second.launched, 0);
    EXPECT_EQ(Application::getInstance(), running);
}

TEST_F(PlatformTest, DestroyInstanceRunsTheDestructionHookOnce) {
    Calls calls;
    (new RecordingApplication(calls, true))->run();
    Application::destroyInstance();
    EXPECT_EQ(calls.destroyed, 1);
    EXPECT_EQ(Application::getInstance(), nullptr);
    Application::destroyInstance();
    EXPECT_EQ(calls.destroyed, 1);
}

TEST_F(PlatformTest, DirectorEndDestroysTheApplicationThenAsksTheHostToEnd) {
    Calls calls;
    (new RecordingApplication(calls, true))->run();
    runScene(engine::Scene::create());
    Director::getInstance()->end();
    // end() defers its work: the host has not been asked yet, and the next frame both destroys the
    // application and makes the single request.
    EXPECT_EQ(host_->terminateRequests(), 0);
    step(1);
    EXPECT_EQ(calls.destroyed, 1);
    EXPECT_EQ(host_->terminateRequests(), 1);
}

TEST_F(PlatformTest, MessageBoxGoesToTheInstalledHost) {
    engine::showMessageBox("Purchase", "Purchase Success");
    ASSERT_EQ(host_->messages().size(), 1u);
    EXPECT_EQ(host_->messages()[0].first, "Purchase");
    EXPECT_EQ(host_->messages()[0].second, "Purchase Success");
}

TEST_F(PlatformTest, WithoutAJavaVmTheDefaultHostIsTheNullHost) {
    // Takes out the fixture's host, so host_ must not be used from here on; get() has to supply
    // the default.
    engine::PlatformHost::install(nullptr);
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    auto* fallback = dynamic_cast<engine::NullPlatformHost*>(engine::PlatformHost::get());
    ASSERT_NE(fallback, nullptr);
    engine::showMessageBox("Title", "no VM here");
    EXPECT_TRUE(logContains("message box \"Title\": no VM here"));
}

// Without a VM each helper gives a neutral answer: null for the environment and the new string,
// false for the method lookup, an empty string for a null jstring.
TEST_F(PlatformTest, JniHelperWithoutAVmAnswersNothing) {
    engine::JniMethodInfo info;
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/tolvari/util/U", "getUUID",
                                                        "()Ljava/lang/String;"));
    EXPECT_EQ(engine::JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(engine::JniHelper::string2jstring("x"), nullptr);
}

TEST_F(PlatformTest, SharedViewGivesTheDirectorItsSurfaceAndRenderer) {
    EXPECT_FALSE(GLView::hasShared());
    GLView* view = GLView::createShared(1920, 1080);
    ASSERT_TRUE(GLView::hasShared());
    EXPECT_EQ(view->getFrameSize(), engine::Size(1920, 1080));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(960, 640));
    ASSERT_TRUE(view->drawsPixels());
    view->attachToDirector();
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(1920, 1080));
    EXPECT_NE(Director::getInstance()->getRenderer(), &renderer());

    GLView::destroyShared();
    EXPECT_FALSE(GLView::hasShared());
    EXPECT_NE(Director::getInstance()->getRenderer(), nullptr);  // back to the director's own
}

TEST_F(PlatformTest, FrameCopyIsLetterboxedArgb) {
    GLView* view = GLView::createShared(1920, 1080);
    view->attachToDirector();
    runScene(engine::Scene::create());
    scene()->addChild(engine::LayerColor::create(engine::Color4B(255, 128, 0, 255)));
    step(1);
    std::vector<uint32_t> pixels(1920 * 1080);
    ASSERT_TRUE(view->copyFrame(pixels.data(), pixels.size()));
    // The 960x640 design scales by min(1920/960, 1080/640) = 1.6875 to 1620x1080, which leaves
    // (1920 - 1620) / 2 = 150 px on each side. Columns 60, 960 and 1860 of row 540 therefore fall
    // left of, inside and right of the picture.
    EXPECT_EQ(pixels[540 * 1920 + 60], 0xff000000u);    // left bar (150 px wide)
    // Alpha is the top byte: red 255, green 128, blue 0 at alpha 255 pack to ff, ff, 80, 00.
    EXPECT_EQ(pixels[540 * 1920 + 960], 0xffff8000u);   // inside the design area
    EXPECT_EQ(pixels[540 * 1920 + 1860], 0xff000000u);  // right bar
    // One less than the 2,073,600 pixels of a full frame is refused, not filled in part.
    EXPECT_FALSE(view->copyFrame(pixels.data(), pixels.size() - 1));
    EXPECT_FALSE(view->copyFrame(nullptr, pixels.size()));
}

TEST_F(PlatformTest, NullViewVisitsFramesButHasNoPicture) {
    GLView* view = GLView::createSharedNull(800, 480);
    EXPECT_FALSE(view->drawsPixels());
    view->attachToDirector();
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(800, 480));
    runScene(engine::Scene::create());
    step(2);
    std::vector<uint32_t> pixels(800 * 480);
    // The buffer has room for all 800 * 480 = 384,000 pixels, so the refusal is due to the view
    // and not to the size.
    EXPECT_FALSE(view->copyFrame(pixels.data(), pixels.size()));
}

TEST_F(PlatformTest, ReloadingStatePostsComeToForeground) {
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), "event_come_to_foreground",
                                                           [&](engine::Ref* object) {
                                                               EXPECT_EQ(object, nullptr);
                                                               ++posts;
                                                           });
    engine::reloadGLState();
    engine::reloadGLState();
    EXPECT_EQ(posts, 2);
    // The callback captures posts by reference, so it has to be unregistered before this scope
    // ends.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

}  // namespace
