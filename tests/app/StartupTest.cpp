// The start-up sequence and the lifecycle, driven from Java through the real entry points, with a
// host that has no advertising service and a start-up script written by the test.
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/PlatformAPI.h"
#include "app/StartupScript.h"
#include "dialogs/LoadingSceneHandOver.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/RendererNatives.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/script/LuaEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/jvm/TestJvm.h"
#include "lobby/LobbyLoadingScene.h"

// Declared here so that a test can call the load hook directly; C linkage is needed to match the
// exported name.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using engine::testing::TestJvm;

constexpr char kDriver[] = "apptest/RendererDriver";

// Reports what the script saw, one "script: ..." line each.
constexpr char kProbeScript[] = R"(
engineLog("script: file=" .. __LUA_STARTUP_FILE__)
engineLog("script: path=" .. package.path)
engineLog("script: framework=" .. tostring(package.preload["framework.init"] ~= nil))
engineLog("script: binding=" .. type(LobbyLoadingScene))
)";

// The path needs a slash, since the part before the last one is created as the directory. The
// temporary stream closes at the end of its statement, so the text is in the file before the
// caller goes on.
void writeFile(const std::string& path, const std::string& text) {
    engine::FileUtils::createDirectories(path.substr(0, path.find_last_of('/')));
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so callers that care have to check for it
// themselves.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the posts of one notification.
class PostCounter : public engine::Ref {
  public:
    // The callback captures this, so the destructor has to unregister it; otherwise a later post
    // would write to a counter that has left its scope.
    explicit PostCounter(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(this, name, [this](engine::Ref*) { ++posts; });
    }
    ~PostCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    int posts = 0;
};

class StartupTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(TestJvm::boot({{SLOTS_TEST_CLASSPATH}, true, {}}), nullptr);
        const std::vector<JNINativeMethod> natives = {
            {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"),
             reinterpret_cast<void*>(Java_com_tolvari_engine_EngineRenderer_nativeInit)},
            {const_cast<char*>("nativeRender"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(Java_com_tolvari_engine_EngineRenderer_nativeRender)},
            {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(Java_com_tolvari_engine_EngineRenderer_nativeOnPause)},
            {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(Java_com_tolvari_engine_EngineRenderer_nativeOnResume)},
        };
        // Binding the real entry points to the Java class lets the driver's calls pass through JNI
        // into the same functions the application uses.
        ASSERT_TRUE(TestJvm::registerNatives("com/tolvari/engine/EngineRenderer", natives));
        // The package lives in the writable directory, so each test decides which script it
        // contains, or that it contains none.
        root_ = writableDir() + "package";
        // The framework archive is copied beside the script because the sequence test expects the
        // probe to find "framework.init" preloaded. Without the archive the set-up still succeeds
        // and only that expectation can notice.
        const std::string framework = resDir() + "framework_precompiled.zip";
        if (engine::FileUtils::getInstance()->isFileExist(framework))
            writeFile(root_ + "/res/framework_precompiled.zip", readFile(framework));
        // Has to be set before surfaceCreated(), because the start-up script is looked up under
        // this root during that call.
        setenv("SLOTS_RESOURCE_ROOT", root_.c_str(), 1);
        engine::FileUtils::getInstance()->setSearchPaths({});
        // Cleared last, so that lines logged during set-up do not count in tests that compare the
        // whole log.
        clearLogs();
    }
    // The first surface starts the application once per process: every case starts from none.
    void TearDown() override {
        unsetenv("SLOTS_RESOURCE_ROOT");
        engine::Application::destroyInstance();
        engine::GLView::destroyShared();
        EngineTest::TearDown();
    }

    void drive(const char* method) { TestJvm::callStaticVoid(kDriver, method, "()V"); }
    void surfaceCreated() {
        // The same size is expected back as the director's frame size in the sequence test.
        TestJvm::callStaticVoid(kDriver, "surfaceCreated", "(II)V", jint(1280), jint(720));
    }

    // The log lines from the first one that starts with `prefix` on.
    std::vector<std::string> logsFrom(const std::string& prefix) const {
        const std::vector<std::string> all = logs();
        // With position 0, rfind can match only at the start of the line, which makes it a "starts
        // with" test.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0)
                return std::vector<std::string>(all.begin() + long(i), all.end());
        return {};
    }

    std::string root_;
};

TEST_F(StartupTest, LoadHookStoresTheVmAndAnswersJni14) {
    // Cleared first, so the pointer found afterwards can only have come from the hook and not from
    // an earlier test.
    engine::JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(TestJvm::vm(), nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), TestJvm::vm());
}

TEST_F(StartupTest, FirstSurfaceRunsTheSequenceInOrderAndCompletesWithoutAdvertising) {
    writeFile(root_ + "/scripts/main.lua", kProbeScript);
    surfaceCreated();
    ASSERT_NE(engine::Application::getInstance(), nullptr);
    const std::string script = root_ + "/scripts/main.lua";
    const std::string searchPaths = "script: path=" + root_ + "/?.lua;" + root_ + "/scripts/?.lua;";
    std::vector<std::string> seen = logsFrom("path -> ");
    // An assertion and not an expectation, because seen[5] is indexed right after it.
    ASSERT_EQ(seen.size(), 12u);
    // The script's view of package.path: our two directories first, then the defaults.
    EXPECT_EQ(seen[5].rfind(searchPaths, 0), 0u) << seen[5];
    // Once its beginning is checked, the line is cut down to that beginning, so the full
    // comparison does not depend on Lua's default package.path. The parent directory stands before
    // the scripts directory, the reverse of the order in which locateStartupScript lists them.
    seen[5] = searchPaths;
    // The order is the point: the script runs to its end before advertising is initialised. The
    // last two lines say in Chinese that the Java function does not exist and that the call has
    // finished, so a missing method does not stop the sequence.
    const std::vector<std::string> expected = {
        "path -> " + script,
        "------------------------------------------------",
        "LOAD LUA FILE: " + script,
        "------------------------------------------------",
        "script: file=" + script,
        searchPaths,
        "script: framework=true",
        "script: binding=table",
        "initAppLovin",
        "jni:initAppLovin",
        "jni:此函数不存在",
        "jni-java函数执行完毕",
    };
    EXPECT_EQ(seen, expected);

    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getFrameSize(), engine::Size(1280, 720));
    const auto& key = settings::kTextureKey;
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getTextureKey(),
              (std::array<uint32_t, 4>{key[0], key[1], key[2], key[3]}));
    // The engine registered with the manager has to be the LuaEngine singleton itself, or scripts
    // and native callbacks would work on different Lua states.
    EXPECT_EQ(engine::LuaEngine::getInstance(),
              static_cast<engine::LuaEngine*>(engine::ScriptEngineManager::getInstance()->getScriptEngine()));
    // The probe script opens no scene, and a frame still has to run through.
    drive("frame");
}

TEST_F(StartupTest, ShippedScriptOpensTheLoadingSceneAndTheHandOverMakesNewOnes) {
    // The script from the source tree is used here in place of the probe, so a mistake in the
    // shipped file fails this test.
    writeFile(root_ + "/scripts/main.lua", readFile(SLOTS_SOURCE_DIR "/scripts/main.lua"));
    surfaceCreated();
    drive("frame");
    EXPECT_FALSE(logContains("[LUA ERROR]"));
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // Checked with an assertion because front() on an empty child list is undefined.
    ASSERT_EQ(running->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<LobbyLoadingScene*>(running->getChildren().front()), nullptr);

    // The hand-over has to build a fresh scene with its own loading layer; returning the running
    // scene would make a switch to it meaningless.
    engine::Scene* next = makeLoadingScene();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, running);
    ASSERT_EQ(next->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<LobbyLoadingScene*>(next->getChildren().front()), nullptr);
}

TEST_F(StartupTest, AMissingScriptIsReportedAndStartupStillCompletes) {
    // An unresolved name is tried against the working directory, so leave the build tree.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(writableDir());
    surfaceCreated();
    // Restored before the checks, so that later tests resolve relative names from the usual
    // directory whatever the outcome here.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(logContains("[LUA ERROR]"));
    // This line closes the advertising call, so finding it last shows that the sequence went on
    // past the failed script.
    EXPECT_EQ(logs().back(), "jni-java函数执行完毕");
    EXPECT_NE(engine::Application::getInstance(), nullptr);
}

TEST_F(StartupTest, LaterSurfacesRestoreStateWithoutASecondApplication) {
    writeFile(root_ + "/scripts/main.lua", kProbeScript);
    surfaceCreated();
    engine::Application* first = engine::Application::getInstance();
    // Registered after the first surface, so the two posts expected below belong to the second and
    // third surfaces. The log counts of one show that neither the script nor the advertising call
    // is repeated.
    PostCounter restored("event_come_to_foreground");
    surfaceCreated();
    surfaceCreated();
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_EQ(restored.posts, 2);
    EXPECT_EQ(countLogsContaining("LOAD LUA FILE"), 1u);
    EXPECT_EQ(countLogsContaining("jni:initAppLovin"), 1u);
}

TEST_F(StartupTest, ALaterSurfaceRereadsEveryTextureFromItsFile) {
    writeFile(root_ + "/scripts/main.lua", kProbeScript);
    surfaceCreated();
    const std::string picture = writableDir() + "picture.png";
    ASSERT_TRUE(screenshot(picture, 32, 16));
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    ASSERT_NE(texture, nullptr);
    // Overwrites the file behind the loaded texture. The texture keeps its width of 32 until the
    // next surface makes the cache read the file again, which gives 64 by 8.
    ASSERT_TRUE(screenshot(picture, 64, 8));
    EXPECT_EQ(texture->getPixelsWide(), 32);
    surfaceCreated();
    // The reload has to fill the existing object, because sprites hold pointers to it; a new
    // texture under the same key would leave them with the old one.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(picture), texture);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
}

TEST_F(StartupTest, AMissingStringMethodAnswersEmptyText) {
    EXPECT_EQ(PlatformAPI::getADID(), "");
    // The string call logs two lines when the method is missing, without the closing line that the
    // advertising call writes. No surface is created first, so the answer does not depend on a
    // running application.
    EXPECT_EQ(logs(), (std::vector<std::string>{"jni:getADID", "jni:此函数不存在"}));
}

TEST_F(StartupTest, EachBackgroundEntryPausesAgainAndTellsTheScript) {
    writeFile(root_ + "/scripts/main.lua", kProbeScript);
    surfaceCreated();
    PostCounter background("APP_ENTER_BACKGROUND_EVENT");
    PostCounter foreground("APP_ENTER_FOREGROUND_EVENT");
    engine::Director* director = engine::Director::getInstance();
    // Drops whatever start-up recorded, so the counts below cover only the pauses and the resume.
    audio()->clearEvents();
    drive("pause");
    // A second pause without a resume is not swallowed: it posts the event and pauses the audio
    // again. Pauses do not nest, though, and the single resume below undoes both.
    drive("pause");
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(background.posts, 2);
    EXPECT_EQ(audio()->eventsOf(engine::AudioEvent::Kind::PauseMusic).size(), 2u);
    EXPECT_EQ(audio()->eventsOf(engine::AudioEvent::Kind::PauseAllEffects).size(), 2u);
    drive("resume");
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(foreground.posts, 1);
    EXPECT_EQ(audio()->eventsOf(engine::AudioEvent::Kind::ResumeMusic).size(), 1u);
    EXPECT_EQ(audio()->eventsOf(engine::AudioEvent::Kind::ResumeAllEffects).size(), 1u);
}

class StartupScriptRunTest : public engine::testing::EngineTest {
  protected:
    // Reads the global through the log, since the script's own output is the last line. If the
    // script failed, another line would stand there and the comparison would fail.
    std::string global(engine::LuaEngine& lua) {
        lua.executeString("engineLog('global=' .. tostring(__LUA_STARTUP_FILE__))");
        return logs().back();
    }
    std::string packagePath(engine::LuaEngine& lua) {
        lua.executeString("engineLog('package.path=' .. package.path)");
        return logs().back();
    }
};

TEST_F(StartupScriptRunTest, APathWithoutSeparatorAddsNoSearchPathAndStillRuns) {
    writeFile(writableDir() + "scripts-here/main.lua", "engineLog('ran bare main.lua')");
    // The bare name has no directory of its own, so the file is found through this search path.
    engine::FileUtils::getInstance()->setSearchPaths({writableDir() + "scripts-here"});
    engine::LuaEngine& lua = *engine::LuaEngine::getInstance();
    // Taken before the run, because the default package.path differs between installations and
    // only a before-and-after comparison can show that nothing was added.
    const std::string before = packagePath(lua);
    runStartupScript(lua, "main.lua");
    EXPECT_TRUE(logContains("ran bare main.lua"));
    EXPECT_EQ(global(lua), "global=main.lua");
    EXPECT_EQ(packagePath(lua), before);
}

TEST_F(StartupScriptRunTest, BackslashesBecomeSlashesBeforeTheFileRuns) {
    const std::string dir = writableDir() + "game";
    writeFile(dir + "/scripts/main.lua", "engineLog('ran the slashed path')");
    engine::LuaEngine& lua = *engine::LuaEngine::getInstance();
    runStartupScript(lua, dir + "\\scripts\\main.lua");
    // The first line shows the path as it was passed in, the second the normalised one that is
    // loaded. Both the Lua global and package.path have to use the slashed form.
    EXPECT_TRUE(logContains("path -> " + dir + "\\scripts\\main.lua"));
    EXPECT_TRUE(logContains("LOAD LUA FILE: " + dir + "/scripts/main.lua"));
    EXPECT_TRUE(logContains("ran the slashed path"));
    EXPECT_EQ(global(lua), "global=" + dir + "/scripts/main.lua");
    EXPECT_EQ(packagePath(lua).rfind("package.path=" + dir + "/?.lua;" + dir + "/scripts/?.lua;", 0), 0u);
}

}  // namespace
