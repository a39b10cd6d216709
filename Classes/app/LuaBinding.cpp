#include "app/LuaBinding.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include "engine/base/Ref.h"

namespace {

// Objects pushed to the script hold one reference, given back when Lua collects them.
int releaseObject(lua_State* L) {
    if (auto* object = static_cast<engine::Ref*>(tolua_tousertype(L, 1, nullptr))) object->release();
    return 0;
}

}  // namespace

int luaopen_zut_luabinding(lua_State* L) {
    tolua_open(L);
    tolua_usertype(L, "KVHTTPRequestDelegate");
    tolua_usertype(L, "LobbyLoadingScene");
    tolua_usertype(L, "Scene");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "LobbyLoadingScene", "LobbyLoadingScene", "Layer", releaseObject);
    tolua_beginmodule(L, "LobbyLoadingScene");
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
