/*
 * Exposes the loading scene to Lua through tolua++. The open function names the user types, then
 * registers a scene() function and a variable without a setter; tolua++ calls the static functions
 * here when a script uses them or an object is collected.
 */
#include "app/LuaBinding.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include "engine/base/Ref.h"
#include "engine/core/Scene.h"
#include "engine/script/EngineBindings.h"
#include "lobby/LobbyLoadingScene.h"
#include "network/KVHTTPRequestDelegate.h"

namespace {

// Objects pushed to the script hold one reference, given back when Lua collects them.
int releaseObject(lua_State* L) {
    if (auto* object = static_cast<engine::Ref*>(tolua_tousertype(L, 1, nullptr))) object->release();
    return 0;
}

// LobbyLoadingScene:scene()
int loadingScene(lua_State* L) {
    tolua_Error error;
    // Scripts call this with a colon, so argument 1 is the class table and nothing may follow it.
    if (!tolua_isusertable(L, 1, "LobbyLoadingScene", 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        tolua_error(L, "#ferror in function 'scene'.", &error);
        return 0;
    }
    engine::pushEngineObject(L, LobbyLoadingScene::scene(), "Scene");
    return 1;
}

// scene.__KVHTTPRequestDelegate__: the same object seen as a request delegate.
int requestDelegateOf(lua_State* L) {
    auto* object = static_cast<engine::Ref*>(tolua_tousertype(L, 1, nullptr));
    auto* scene = dynamic_cast<LobbyLoadingScene*>(object);
    if (!scene) {
        tolua_error(L, "invalid 'self' in accessing variable '__KVHTTPRequestDelegate__'", nullptr);
        return 0;
    }
    // With several bases the cast may move the pointer, so the delegate address is pushed, not the
    // Ref address.
    tolua_pushusertype(L, static_cast<KVHTTPRequestDelegate*>(scene), "KVHTTPRequestDelegate");
    return 1;
}

}  // namespace

int luaopen_zut_luabinding(lua_State* L) {
    tolua_open(L);
    // Type names come first, because the class registration below refers to them.
    tolua_usertype(L, "KVHTTPRequestDelegate");
    tolua_usertype(L, "LobbyLoadingScene");
    tolua_usertype(L, "Scene");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "LobbyLoadingScene", "LobbyLoadingScene", "Layer", releaseObject);
    tolua_beginmodule(L, "LobbyLoadingScene");
    tolua_function(L, "scene", loadingScene);
    tolua_variable(L, "__KVHTTPRequestDelegate__", requestDelegateOf, nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
