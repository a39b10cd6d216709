// The game's script binding in a Lua state of its own: the scene factory, the delegate view of a
// loading scene, and the errors wrong calls raise to the script.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <string>

#include "app/LuaBinding.h"
#include "engine/core/Scene.h"
#include "engine/script/EngineBindings.h"
#include "engine/testing/EngineTest.h"
#include "lobby/LobbyLoadingScene.h"
#include "network/KVHTTPRequestDelegate.h"

namespace {

class LuaBindingTest : public engine::testing::EngineTest {
  protected:
    // The order matters: tolua must be open before types are registered, and the engine's types
    // come before the game's binding, which builds on them.
    void SetUp() override {
        EngineTest::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
        tolua_open(L);
        engine::registerEngineBindings(L);
        ASSERT_EQ(luaopen_zut_luabinding(L), 1);
    }
    void TearDown() override {
        // The state goes first, while the engine is still up, because its values refer to engine
        // objects.
        lua_close(L);
        EngineTest::TearDown();
    }
    // Runs `chunk` under pcall; its first result as text, or "error: <message>".
    std::string run(const std::string& chunk) {
        // A chunk that does not compile and one that fails while running both leave one message on
        // the stack, so they share this branch. On success exactly one value is there, nil if the
        // chunk returned none. Each path pops what it read, leaving the stack as it was.
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            std::string message = "error: " + std::string(lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
            lua_pop(L, 1);
            return message;
        }
        // lua_isstring also accepts numbers, so a count of one comes back as "1"; other values
        // give the name of their type.
        std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : luaL_typename(L, -1);
        lua_pop(L, 1);
        return result;
    }

    lua_State* L = nullptr;
};

TEST_F(LuaBindingTest, TheSceneFactoryReturnsASceneHoldingANewLoadingScene) {
    EXPECT_EQ(run("return tolua.type(LobbyLoadingScene:scene())"), "Scene");
    EXPECT_EQ(run("return LobbyLoadingScene:scene():getChildrenCount()"), "1");
    lua_getglobal(L, "LobbyLoadingScene");
    lua_getfield(L, -1, "scene");
    // Passes the class as self, as a colon call would. The call consumes the function and this
    // copy, leaving the class and the scene, hence the final pop of two.
    lua_pushvalue(L, -2);
    ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0);
    // tolua returns an untyped pointer. Reading it as a Ref first lets dynamic_cast check what the
    // object really is.
    auto* scene = dynamic_cast<engine::Scene*>(static_cast<engine::Ref*>(tolua_tousertype(L, -1, nullptr)));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<LobbyLoadingScene*>(scene->getChildren().front()), nullptr);
    lua_pop(L, 2);
}

TEST_F(LuaBindingTest, WrongArgumentsToTheFactoryRaiseItsError) {
    // The three ways to get it wrong: no self, one argument too many, and a self that is not the
    // class.
    for (const char* call : {"return LobbyLoadingScene.scene()", "return LobbyLoadingScene:scene(42)",
                             "return LobbyLoadingScene.scene(7)"}) {
        const std::string result = run(call);
        EXPECT_NE(result.find(": error in function 'scene'."), std::string::npos) << call << ": " << result;
    }
}

TEST_F(LuaBindingTest, ALoadingSceneIsSeenAsItsRequestDelegate) {
    LobbyLoadingScene* layer = LobbyLoadingScene::create();
    ASSERT_NE(layer, nullptr);
    engine::pushEngineObject(L, layer, "LobbyLoadingScene");
    lua_setglobal(L, "layer");
    EXPECT_EQ(run("return tolua.type(layer.__KVHTTPRequestDelegate__)"), "KVHTTPRequestDelegate");
    lua_getglobal(L, "layer");
    lua_getfield(L, -1, "__KVHTTPRequestDelegate__");
    // The delegate is one base of the layer and may lie at another address than the layer itself,
    // so the expected pointer is converted to the delegate before its type is dropped.
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr),
              static_cast<void*>(static_cast<KVHTTPRequestDelegate*>(layer)));
    lua_pop(L, 2);
}

TEST_F(LuaBindingTest, TheDelegateViewOfAnythingButALoadingSceneRaisesItsError) {
    const std::string message = "invalid 'self' in accessing variable '__KVHTTPRequestDelegate__'";
    EXPECT_EQ(run("return LobbyLoadingScene.__KVHTTPRequestDelegate__"), "error: " + message);
    // A plain scene is pushed under the loading scene's type name, so a check of the script type
    // alone would let it through; the object's real C++ type has to be tested. The message is
    // compared whole, so it carries no script position, unlike the factory's error.
    engine::pushEngineObject(L, engine::Scene::create(), "LobbyLoadingScene");
    lua_setglobal(L, "notALoadingScene");
    EXPECT_EQ(run("return notALoadingScene.__KVHTTPRequestDelegate__"), "error: " + message);
}

}  // namespace
