// The Lua engine: scripts that build scenes through the bindings, script errors, the chunk archive,
// handlers and object lifetimes.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <zip.h>

#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/script/LuaChunkArchive.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptTable.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::LuaEngine;

// Gives each test its own Lua state: SetUp() fetches the engine and TearDown() destroys it, so
// globals set by one script do not reach the next test. Tests run scripts through lua_, use L
// directly to fetch functions or read globals, and must leave the stack as they found it.
class LuaEngineTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua_ = LuaEngine::getInstance();
        L = lua_->getLuaState();
    }
    void TearDown() override {
        // Checked before the engine is destroyed, because L is no longer valid afterwards. Every
        // push made by a test therefore needs a matching pop.
        EXPECT_EQ(lua_gettop(L), 0) << "the engine left values on the Lua stack";
        LuaEngine::destroyInstance();
        EngineTest::TearDown();
    }

    std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = writableDir() + name;
        // Binary mode keeps the bytes unchanged, which matters for bytecode. The temporary stream
        // is closed at the end of the statement, so the file is complete when the path is
        // returned. Its directory must already exist.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string globalString(const char* name) {
        lua_getglobal(L, name);
        // The text belongs to Lua and is guaranteed only while the value is on the stack, so it is
        // copied before the pop. Numbers come back as text, 5 as "5", and an unset global as
        // "<nil>".
        const char* text = lua_tostring(L, -1);
        std::string value = text ? text : "<nil>";
        lua_pop(L, 1);
        return value;
    }

    LuaEngine* lua_ = nullptr;
    lua_State* L = nullptr;
};

TEST_F(LuaEngineTest, ScriptBuildsAndRunsASceneThroughTheBindings) {
    // The tags 42 and 7 are how the C++ side finds the script's nodes again, since the script's
    // local variables are out of reach once it ends.
    ASSERT_TRUE(lua_->executeString(R"(
        local scene = Scene:create()
        local layer = Layer:create()
        local backdrop = LayerColor:create(10, 20, 30, 255)
        layer:addChild(backdrop, -1, 7)
        scene:addChild(layer, 0, 42)
        layer:setPosition(12, 34)
        Director:getInstance():runWithScene(scene)
        engineLog("scene started with " .. scene:getChildrenCount() .. " child")
    )"));
    step(2);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    engine::Node* layer = running->getChildByTag(42);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition(), engine::Vec2(12, 34));
    // The cast shows that the script created a real LayerColor and not just some node with the
    // right tag.
    auto* backdrop = dynamic_cast<engine::LayerColor*>(layer->getChildByTag(7));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getColor(), engine::Color3B(10, 20, 30));
    // The count is 1 because the backdrop hangs below the layer and is not a direct child of the
    // scene.
    EXPECT_TRUE(logContains("scene started with 1 child"));
}

TEST_F(LuaEngineTest, ScriptReplacesTheRunningScene) {
    // `first` is a global on purpose: the script keeps the old scene alive, so its address cannot
    // be reused for the second scene and the pointer comparison stays meaningful.
    ASSERT_TRUE(lua_->executeString("first = Scene:create(); Director:getInstance():runWithScene(first)"));
    step(1);
    engine::Scene* first = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(lua_->executeString(R"(
        local second = Scene:create()
        second:setTag(2)
        Director:getInstance():replaceScene(second)
    )"));
    step(1);
    engine::Scene* second = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTag(), 2);
    ASSERT_TRUE(lua_->executeString("found = Director:getInstance():getRunningScene():getTag()"));
    EXPECT_EQ(globalString("found"), "2");
}

struct FailingScript {
    const char* name;
    const char* code;
    const char* message;  // part of the logged error
};

TEST_F(LuaEngineTest, FailingScriptIsLoggedAndTheProgramGoesOn) {
    // Mixes errors from the parser, from the script itself and from the bindings' argument checks.
    // The last case really starts a scene before it fails, so it leaves one running and belongs at
    // the end.
    const FailingScript cases[] = {
        {"syntax", "local = 3", "'<name>' expected"},
        {"runtime", "error('reel jammed')", "reel jammed"},
        {"nil call", "missing.go()", "attempt to index global 'missing'"},
        {"wrong type", "Director:getInstance():runWithScene(42)", "runWithScene"},
        {"bad method arg", "Scene:create():addChild('nope')", "addChild"},
        {"second run",
         "Director:getInstance():runWithScene(Scene:create());"
         "Director:getInstance():runWithScene(Scene:create())",
         "already running"},
    };
    for (const FailingScript& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count of one error would include those of the earlier scripts.
        clearLogs();
        EXPECT_FALSE(lua_->executeString(c.code));
        EXPECT_EQ(countLogsContaining("[LUA ERROR]"), 1u);
        EXPECT_TRUE(logContains(c.message)) << (logs().empty() ? "" : logs().back());
        EXPECT_EQ(lua_gettop(L), 0);
    }
    // Runs in the same Lua state that has just seen all the failures, so none of them may have
    // damaged it.
    EXPECT_TRUE(lua_->executeString("afterwards = 'still running'"));
    EXPECT_EQ(globalString("afterwards"), "still running");
}

TEST_F(LuaEngineTest, ErrorsCarryATraceback) {
    const std::string path = writeFile("broken.lua", "local function inner() error('deep') end\ninner()\n");
    EXPECT_FALSE(lua_->executeScriptFile(path));
    EXPECT_TRUE(logContains("broken.lua:1: deep"));
    EXPECT_TRUE(logContains("stack traceback"));
}

TEST_F(LuaEngineTest, MissingScriptFileIsAnError) {
    EXPECT_FALSE(lua_->executeScriptFile(writableDir() + "nowhere.lua"));
    EXPECT_TRUE(logContains("[LUA ERROR] cannot open"));
}

TEST_F(LuaEngineTest, ScriptFileIsFoundThroughTheSearchPaths) {
    writeFile("start.lua", "started = 'yes'");
    // Goes to FileUtils, which resolves names for executeScriptFile(). Modules loaded with
    // require() are found through the Lua engine's own addSearchPath() instead.
    engine::FileUtils::getInstance()->addSearchPath(writableDir(), true);
    EXPECT_TRUE(lua_->executeScriptFile("start.lua"));
    EXPECT_EQ(globalString("started"), "yes");
}

TEST_F(LuaEngineTest, PrecompiledChunksAreRefusedOutsideTheArchive) {
    // string.dump gives real bytecode of this very Lua.
    ASSERT_TRUE(lua_->executeString("dumped = string.dump(function() ran = true end)"));
    lua_getglobal(L, "dumped");
    size_t length = 0;
    // Bytecode contains NUL bytes, so the length has to come from Lua; the copy is made before the
    // pop releases the value.
    const char* bytes = lua_tolstring(L, -1, &length);
    const std::string bytecode(bytes, length);
    lua_pop(L, 1);

    EXPECT_FALSE(lua_->executeString(bytecode));
    EXPECT_FALSE(lua_->executeScriptFile(writeFile("compiled.lua", bytecode)));
    // One refusal for the string and one for the file, so both ways in apply the same check.
    EXPECT_EQ(countLogsContaining("refusing"), 2u);
    EXPECT_EQ(globalString("ran"), "<nil>");
}

TEST_F(LuaEngineTest, SearchPathMakesModulesRequirable) {
    const std::string dir = writableDir() + "modules";
    // writeFile() opens a file but creates no directory, so this has to come first.
    engine::FileUtils::createDirectories(dir);
    writeFile("modules/reels.lua", "return { count = 5 }");
    lua_->addSearchPath(dir);
    ASSERT_TRUE(lua_->executeString("reelCount = require('reels').count"));
    EXPECT_EQ(globalString("reelCount"), "5");
}

TEST_F(LuaEngineTest, LogAndPrintReachTheEngineLog) {
    ASSERT_TRUE(lua_->executeString("engineLog('from the script'); print('a', 1, true, nil)"));
    EXPECT_TRUE(logContains("from the script"));
    // print must keep Lua's usual form, with tabs between the values and booleans and nil written
    // as words.
    EXPECT_TRUE(logContains("a\t1\ttrue\tnil"));
}

TEST_F(LuaEngineTest, HandlerGetsTheTableArgument) {
    ASSERT_TRUE(lua_->executeString(
        "function onEvent(t) seen = t.name .. ':' .. t.count .. ':' .. tostring(t.flag) end"));
    lua_getglobal(L, "onEvent");
    // Takes the function at the given stack index and returns a handler for it. The function stays
    // on the stack, so it is popped here; the handler goes on working without it.
    const int handler = lua_->retainFunction(-1);
    lua_pop(L, 1);
    ASSERT_GT(handler, 0);
    engine::ScriptTable table;
    table.set("name", "spin").set("count", 3).set("flag", true);
    EXPECT_TRUE(lua_->executeFunctionByHandler(handler, table));
    EXPECT_EQ(globalString("seen"), "spin:3:true");

    lua_->removeScriptHandler(handler);
    // After removal the same number must be refused with a log line, not run a stale function.
    EXPECT_FALSE(lua_->executeFunctionByHandler(handler, table));
    EXPECT_TRUE(logContains("no function for handler"));
}

TEST_F(LuaEngineTest, HandlerErrorIsLoggedAndAnswersFalse) {
    ASSERT_TRUE(lua_->executeString("function explode(t) error('bad ' .. t.what) end"));
    lua_getglobal(L, "explode");
    const int handler = lua_->retainFunction(-1);
    lua_pop(L, 1);
    EXPECT_FALSE(lua_->executeFunctionByHandler(handler, engine::ScriptTable().set("what", "bet")));
    EXPECT_TRUE(logContains("bad bet"));
    EXPECT_EQ(lua_->retainFunction(-100), 0);  // below the stack: no handler, nothing read
    EXPECT_EQ(lua_->retainFunction(0), 0);
    // With this one value on the stack, index -1 is valid but holds a number, and index 2 lies
    // above the top. Both must give 0, the answer for no handler.
    lua_pushinteger(L, 7);
    EXPECT_EQ(lua_->retainFunction(-1), 0);  // not a function
    EXPECT_EQ(lua_->retainFunction(2), 0);   // above the top
    lua_pop(L, 1);
}

TEST_F(LuaEngineTest, PushedObjectIsHeldUntilTheScriptLetsGo) {
    engine::Node* node = engine::Node::create();
    node->retain();
    // Taken after retain() and with no frame stepped before the last check, so a draining
    // autorelease pool cannot disturb the comparison. The node also stays valid after the script
    // lets go.
    const auto before = node->getReferenceCount();
    lua_->pushObject(node, "Node");
    lua_setglobal(L, "pushed");
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    lua_->pushObject(node, "Node");  // the same object again takes no second reference
    lua_pop(L, 1);
    EXPECT_EQ(node->getReferenceCount(), before + 1);

    ASSERT_TRUE(lua_->executeString("pushed:setTag(77)"));
    EXPECT_EQ(node->getTag(), 77);
    // Clearing the global is not enough: the script's reference is given back when Lua collects
    // the object, so a full collection is forced before the count is checked.
    ASSERT_TRUE(lua_->executeString("pushed = nil; collectgarbage('collect')"));
    EXPECT_EQ(node->getReferenceCount(), before);
    node->release();
}

TEST_F(LuaEngineTest, ObjectsCreatedByScriptsOutliveTheFrameWhileTheScriptHoldsThem) {
    ASSERT_TRUE(lua_->executeString("kept = Node:create(); kept:setTag(5)"));
    // Three frames give the pool the chance to destroy the node, so the second script works only
    // if the Lua side holds a reference of its own.
    step(3);  // the autorelease pool drains every frame
    ASSERT_TRUE(lua_->executeString("keptTag = kept:getTag()"));
    EXPECT_EQ(globalString("keptTag"), "5");
}

TEST_F(LuaEngineTest, FrameworkArchiveLoadsAndRunsAScene) {
    // The result is the number of chunks loaded. The script below then finds them through
    // require() by their dotted names, with no search path set.
    EXPECT_EQ(lua_->loadChunksFromZip(resDir() + "framework_precompiled.zip"), 3);
    ASSERT_TRUE(lua_->executeString(R"(
        local framework = require("framework.init")
        local display = framework.display
        local scene = display.newScene()
        scene:addChild(display.newColorLayer(0, 128, 0), 0, 3)
        display.runScene(scene)
        framework.functions.printf("display %dx%d", display.width, display.height)
    )"));
    step(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->getChildByTag(3), nullptr);
    EXPECT_TRUE(logContains("display 960x640"));
}

TEST_F(LuaEngineTest, ArchiveSkipsWhatIsNotAGoodChunk) {
    const std::string path = writableDir() + "chunks.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    auto add = [archive](const char* name, const char* content) {
        // The final 0 tells libzip not to free the buffer, which it reads no later than
        // zip_close(). The contents must stay valid until then, as string literals do.
        zip_source_t* source =
            zip_source_buffer(archive, content, std::char_traits<char>::length(content), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    };
    add("lib/good.lua", "return 'good'");
    add("lib/broken.lua", "return (");
    add("README.txt", "not a chunk");
    // The archive is written to disk here, so it has to be closed before the engine opens it.
    ASSERT_EQ(zip_close(archive), 0);

    // Of three entries one counts: the second does not compile and is logged, and the third is not
    // a Lua file. A bad entry must not stop the good one from loading.
    EXPECT_EQ(lua_->loadChunksFromZip(path), 1);
    EXPECT_TRUE(logContains("broken.lua"));
    ASSERT_TRUE(lua_->executeString("goodValue = require('lib.good')"));
    EXPECT_EQ(globalString("goodValue"), "good");
    EXPECT_FALSE(lua_->executeString("require('lib.broken')"));
}

TEST_F(LuaEngineTest, MissingArchiveIsAnError) {
    // -1 keeps an archive that cannot be opened apart from one that merely holds no good chunks.
    EXPECT_EQ(lua_->loadChunksFromZip(writableDir() + "absent.zip"), -1);
    EXPECT_TRUE(logContains("cannot open the chunk archive"));
}

TEST(ChunkModuleName, FollowsTheEntryPath) {
    // Both kinds of slash become dots and the .lua ending is dropped, so "a/b/c.lua" gives
    // "a.b.c". An empty name means the entry is no module: a directory, another extension such as
    // .luac, or an ending with no name before it.
    const std::pair<const char*, const char*> cases[] = {
        {"framework/display.lua", "framework.display"},
        {"init.lua", "init"},
        {"a/b/c.lua", "a.b.c"},
        {"win\\path.lua", "win.path"},
        {"framework/", ""},
        {"notes.txt", ""},
        {".lua", ""},
        {"framework/display.luac", ""},
    };
    for (const auto& [entry, module] : cases) EXPECT_EQ(engine::chunkModuleName(entry), module) << entry;
}

}  // namespace
