// The engine's renderer natives and host helpers, called through real JNI: the host's classes run in
// a JVM inside this process and their natives are bound to this process's engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostJvm.h"
#include "TestApplication.h"
#include "TestScene.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/PlatformHost.h"
#include "engine/platform/RendererNatives.h"
#include "engine/services/NotificationCenter.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/jvm/TestJvm.h"

namespace {

using engine::testing::TestJvm;
using enginetest::TestApplication;

constexpr const char* kRenderer = "com/tolvari/engine/EngineRenderer";

// The renderer-init entry as a game library writes it, bound in place of the library's own.
void JNICALL testNativeInit(JNIEnv*, jclass, jint width, jint height) {
    // The engine calls the lambda when it needs an application, so a later init on a live one
    // leaves the instance count at one. The object comes from a plain new and is released through
    // Application::destroyInstance, as in TearDown.
    engine::startOrRestoreSurface(width, height,
                                  []() -> engine::Application* { return new TestApplication(); });
}

// JNINativeMethod holds its entry point as void*, while every native here has its own parameter
// list. Deducing F keeps that cast in one place whatever the signature.
template <typename F>
void* fn(F* function) {
    return reinterpret_cast<void*>(function);
}

// Tests call static Java methods on kRenderer by name; the JVM passes each call to the native
// bound in SetUp, which works on the engine singletons of this process. Results are then read
// straight from C++: TestApplication's counters, the button layer, the log, or the events recorded
// on the Java side. A test that wants an application calls init first; those that leave it out
// check the behaviour without one.
class HostSeamTest : public engine::testing::EngineTest {
  protected:
    // The order matters: the JVM has to run before natives can be bound, and they have to be bound
    // before a test calls them. A failed ASSERT here makes GoogleTest skip the test body, but
    // TearDown still runs.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(enginetest::bootHostJvm());
        // The casts are needed because JNINativeMethod declares its name and signature as
        // non-const char*. The signature must agree with the C++ parameters: (IFF)V is an int and
        // two floats returning nothing, and the trailing Z of nativeCopyFrame is a boolean result.
        const std::vector<JNINativeMethod> natives = {
            {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), fn(testNativeInit)},
            {const_cast<char*>("nativeRender"), const_cast<char*>("()V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeRender)},
            {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeOnPause)},
            {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeOnResume)},
            {const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("(IFF)V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeTouchesBegin)},
            {const_cast<char*>("nativeTouchesMove"), const_cast<char*>("(IFF)V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeTouchesMove)},
            {const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("(IFF)V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeTouchesEnd)},
            {const_cast<char*>("nativeTouchesCancel"), const_cast<char*>("(IFF)V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeTouchesCancel)},
            {const_cast<char*>("nativeKeyBack"), const_cast<char*>("()V"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeKeyBack)},
            {const_cast<char*>("nativeCopyFrame"), const_cast<char*>("(Ljava/nio/ByteBuffer;)Z"),
             fn(Java_com_tolvari_engine_EngineRenderer_nativeCopyFrame)},
        };
        // JNI refuses a name or signature that the class does not declare as native, so a renamed
        // Java method stops the test here and not at its first call.
        ASSERT_TRUE(TestJvm::registerNatives(kRenderer, natives));
        // Puts recording hooks in the place of the host's real ones, so a terminate request
        // becomes text for hookEvents and does not end the test process.
        ASSERT_TRUE(TestJvm::callStaticVoid("enginetest/RecordingHooks", "install", "()V"));
        // A JNIEnv belongs to the thread it was obtained on, so env_ may be used only from the
        // test's own thread.
        env_ = TestJvm::env();
    }

    // The application goes before the view, and both before the base class cleans up. This also
    // runs after tests that never made an application or have already destroyed it, so both calls
    // must accept having nothing to destroy.
    void TearDown() override {
        engine::Application::destroyInstance();
        engine::GLView::destroyShared();
        EngineTest::TearDown();
    }

    // ASSERT_TRUE returns from the helper alone: a failed call marks the test as failed, yet the
    // test body carries on with its next line.
    void init(int width, int height) {
        ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeInit", "(II)V", width, height));
    }
    void render(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeRender", "()V"));
    }
    // The phase is the name of the native to call. The touch id is fixed at 0, so a begin and the
    // move, end or cancel after it belong to the same finger.
    void touch(const char* phase, float x, float y) {
        ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, phase, "(IFF)V", 0, static_cast<jfloat>(x),
                                            static_cast<jfloat>(y)));
    }
    // Null when no scene is running, when nothing carries the tag, or when the tagged node is of
    // another type. The layer is looked up afresh on every call because a reset replaces the
    // scene; do not hold the pointer across one.
    enginetest::ButtonLayer* buttons() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene
                   ? dynamic_cast<enginetest::ButtonLayer*>(scene->getChildByTag(enginetest::kButtonLayerTag))
                   : nullptr;
    }
    std::string hookEvents() {
        return TestJvm::callStaticString("enginetest/RecordingHooks", "events", "()Ljava/lang/String;");
    }
    // Calls nativeCopyFrame with a buffer made by `makeBuffer`; -1 when the call failed.
    int copyFrame(jobject buffer) {
        // The result is three-valued so that a native that declines (0) can be told from a call
        // that threw (-1).
        JNIEnv* env = env_;
        jclass renderer = env->FindClass(kRenderer);
        jmethodID copy = env->GetStaticMethodID(renderer, "nativeCopyFrame", "(Ljava/nio/ByteBuffer;)Z");
        const jboolean copied = env->CallStaticBooleanMethod(renderer, copy, buffer);
        // After a throw the returned boolean means nothing, so this flag is consulted first below.
        // Clearing the exception also matters for the caller, since most JNI functions must not be
        // called while one is pending.
        const bool failed = engine::JniHelper::clearPendingException(env);
        env->DeleteLocalRef(renderer);
        return failed ? -1 : (copied ? 1 : 0);
    }

    JNIEnv* env_ = nullptr;
};

TEST_F(HostSeamTest, FirstInitRunsTheApplicationOnceLaterOnesReloadState) {
    // The node serves only as the observer's identity; the RefPtr keeps it alive until it is
    // unregistered at the end.
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    int comeToForeground = 0;
    // Registered before the first init, so an event wrongly sent by a first start would be counted
    // too.
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), "event_come_to_foreground",
                                                           [&](engine::Ref*) { ++comeToForeground; });
    // The launch count carries over from earlier tests in the process, so it is compared as a
    // difference, whereas instances() is compared directly.
    const int launchesBefore = TestApplication::launches();
    init(960, 640);
    EXPECT_EQ(TestApplication::instances(), 1);
    EXPECT_EQ(TestApplication::launches(), launchesBefore + 1);
    EXPECT_NE(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(comeToForeground, 0);
    EXPECT_TRUE(logContains("test application launched (960x640)"));

    // Two more inits must give two foreground events and no further launch.
    init(960, 640);
    init(960, 640);
    EXPECT_EQ(TestApplication::instances(), 1);
    EXPECT_EQ(TestApplication::launches(), launchesBefore + 1);
    EXPECT_EQ(comeToForeground, 2);
    // The callback refers to a local counter, so it has to be removed before that counter goes out
    // of scope.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

TEST_F(HostSeamTest, PauseAndResumeReachTheApplication) {
    init(960, 640);
    const int backgrounds = TestApplication::backgrounds();
    const int foregrounds = TestApplication::foregrounds();
    // Pauses are passed on without being merged, so two calls add two backgrounds. They do not
    // nest either: the single resume below is enough to set the director animating again.
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeOnPause", "()V"));
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeOnPause", "()V"));
    EXPECT_EQ(TestApplication::backgrounds(), backgrounds + 2);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeOnResume", "()V"));
    EXPECT_EQ(TestApplication::foregrounds(), foregrounds + 1);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(HostSeamTest, PauseBeforeAnyApplicationDoesNothing) {
    // With no init there is no application to notify, so both counters must stay where they were.
    const int backgrounds = TestApplication::backgrounds();
    const int foregrounds = TestApplication::foregrounds();
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeOnPause", "()V"));
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeOnResume", "()V"));
    EXPECT_EQ(TestApplication::backgrounds(), backgrounds);
    EXPECT_EQ(TestApplication::foregrounds(), foregrounds);
}

struct TapCase {
    int width, height;
    float x, y;  // surface pixels, origin top left
    bool hits;
};

// The scale is the smaller of 1920/960 = 2 and 1080/640 = 1.6875. The design is then 1620 px wide,
// which leaves (1920 - 1620) / 2 = 150 px on either side. Design y grows upwards, so surface y 365
// at 960 x 640 is 640 - 365 = 275, and 1080 - 280 * 1.6875 = 607.5 maps back to 280.
TEST_F(HostSeamTest, TouchesInSurfacePixelsReachTheSceneThroughTheLetterbox) {
    // 1920 x 1080 shows the design space at 1.6875 with bars of 150 px left and right.
    const TapCase cases[] = {
        {960, 640, 480, 320, true},
        {960, 640, 385, 365, true},    // near the button's lower-left corner (design 385, 275)
        {960, 640, 370, 320, false},   // left of it
        {1920, 1080, 960, 540, true},  // the centre of the surface is the centre of the design
        {1920, 1080, 150 + 390 * 1.6875f, 1080 - 280 * 1.6875f, true},
        {1920, 1080, 150 + 370 * 1.6875f, 540, false},
        {1920, 1080, 100, 540, false},  // in the bar
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) +
                     "," + std::to_string(c.y));
        // Every case needs a first init at its own surface size; with the old application alive,
        // init would only restore it. The new layer also starts its tap count at zero, so the
        // check can expect exactly 1 or 0.
        engine::Application::destroyInstance();
        engine::GLView::destroyShared();
        engine::Director::getInstance()->resetForTests();
        init(c.width, c.height);
        render();
        ASSERT_NE(buttons(), nullptr);
        touch("nativeTouchesBegin", c.x, c.y);
        touch("nativeTouchesEnd", c.x, c.y);
        EXPECT_EQ(buttons()->taps(), c.hits ? 1 : 0);
    }
}

TEST_F(HostSeamTest, ButtonHandlerRunsOnTheCallingJavaThread) {
    init(960, 640);
    render();
    touch("nativeTouchesBegin", 480, 320);
    // A drift of two pixels between begin and end must still count as a tap.
    touch("nativeTouchesMove", 482, 322);
    touch("nativeTouchesEnd", 482, 322);
    EXPECT_EQ(buttons()->taps(), 1);
    // The handler has finished by the time the touch call returns, and its log line names the
    // thread that made the call.
    EXPECT_TRUE(logContains("test button tapped on thread main (tap 1)"));
}

TEST_F(HostSeamTest, CancelledTouchDoesNotTap) {
    init(960, 640);
    render();
    touch("nativeTouchesBegin", 480, 320);
    // Same point as the begin, so the phase alone decides that this is not a tap.
    touch("nativeTouchesCancel", 480, 320);
    EXPECT_EQ(buttons()->taps(), 0);
}

TEST_F(HostSeamTest, BackKeyReachesTheKeypadLayer) {
    init(960, 640);
    render();
    ASSERT_TRUE(TestJvm::callStaticVoid(kRenderer, "nativeKeyBack", "()V"));
    EXPECT_EQ(buttons()->backPresses(), 1);
}

TEST_F(HostSeamTest, FrameIsCopiedAsArgbWordsIntoADirectBuffer) {
    init(960, 640);
    render(2);
    // The vector owns the memory and the direct buffer merely wraps it, so it must outlive the
    // buffer. JNI takes the capacity in bytes: 960 * 640 * 4 = 2,457,600.
    std::vector<uint32_t> pixels(960 * 640, 0);
    jobject buffer = env_->NewDirectByteBuffer(pixels.data(), static_cast<jlong>(pixels.size() * 4));
    ASSERT_EQ(copyFrame(buffer), 1);
    env_->DeleteLocalRef(buffer);
    // Packs alpha, red, green and blue from the top byte down, with alpha always full: r = 1, g =
    // 2, b = 3 gives 0xff010203.
    auto rgb = [](const engine::Color3B& c) {
        return 0xff000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
    };
    // The index is row * width + column: row 10, column 10 is word 9610, and the button's centre
    // at row 320, column 480 is word 307,680.
    EXPECT_EQ(pixels[10 * 960 + 10], rgb(enginetest::kBackdropColor));
    EXPECT_EQ(pixels[320 * 960 + 480], rgb(enginetest::kButtonColor));  // rows top-down

    touch("nativeTouchesBegin", 480, 320);
    touch("nativeTouchesEnd", 480, 320);
    // The pressed colour shows only once a new frame has been drawn, so the render has to come
    // between the tap and the second copy.
    render();
    buffer = env_->NewDirectByteBuffer(pixels.data(), static_cast<jlong>(pixels.size() * 4));
    ASSERT_EQ(copyFrame(buffer), 1);
    env_->DeleteLocalRef(buffer);
    EXPECT_EQ(pixels[320 * 960 + 480], rgb(enginetest::kPressedColor));
}

TEST_F(HostSeamTest, FrameCopyRefusesBuffersItCannotFill) {
    init(960, 640);
    render();
    // One row short: 3,840 bytes less than the frame needs.
    std::vector<uint32_t> small(960 * 639);
    jobject tooSmall = env_->NewDirectByteBuffer(small.data(), static_cast<jlong>(small.size() * 4));
    EXPECT_EQ(copyFrame(tooSmall), 0);
    env_->DeleteLocalRef(tooSmall);

    jclass bytes = env_->FindClass("java/nio/ByteBuffer");
    jmethodID allocate = env_->GetStaticMethodID(bytes, "allocate", "(I)Ljava/nio/ByteBuffer;");
    // Large enough for the frame, so the refusal can only come from the buffer living on the Java
    // heap, where JNI offers no direct address.
    jobject heap = env_->CallStaticObjectMethod(bytes, allocate, static_cast<jint>(960 * 640 * 4));
    ASSERT_FALSE(engine::JniHelper::clearPendingException(env_));
    EXPECT_EQ(copyFrame(heap), 0);  // not a direct buffer
    // Null must give a plain false; an exception would show up as -1.
    EXPECT_EQ(copyFrame(nullptr), 0);
    env_->DeleteLocalRef(heap);
    env_->DeleteLocalRef(bytes);
}

TEST_F(HostSeamTest, FrameCopyWithoutAViewAnswersFalse) {
    // Sized for a full 960 x 640 frame, so the refusal is due to the absent view and not to the
    // buffer.
    std::vector<uint32_t> pixels(960 * 640);
    jobject buffer = env_->NewDirectByteBuffer(pixels.data(), static_cast<jlong>(pixels.size() * 4));
    EXPECT_EQ(copyFrame(buffer), 0);
    env_->DeleteLocalRef(buffer);
}

TEST_F(HostSeamTest, MessageBoxReachesTheJavaHost) {
    // The three escaped bytes are a check mark in UTF-8, which shows that text beyond ASCII
    // survives the trip into Java and back. No application is started for this.
    engine::showMessageBox("Purchase", "Purchase Success \xE2\x9C\x93");
    EXPECT_EQ(hookEvents(), "message:Purchase:Purchase Success \xE2\x9C\x93");
}

TEST_F(HostSeamTest, DirectorEndDestroysTheApplicationThenEndsTheProcess) {
    init(960, 640);
    render();
    engine::Director::getInstance()->end();
    // The checks follow one more frame after end(), and nothing is asserted between the two calls.
    render();
    EXPECT_EQ(TestApplication::instances(), 0);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_TRUE(logContains("test application destroyed"));
    EXPECT_EQ(hookEvents(), "terminate");
}

}  // namespace
