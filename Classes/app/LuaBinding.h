// The game's one script binding, registered on the Lua engine's state by the start-up sequence: the
// user types KVHTTPRequestDelegate, LobbyLoadingScene (a Layer) and Scene, and the class table
// LobbyLoadingScene in the root module. Returns 1.
#pragma once

struct lua_State;

int luaopen_zut_luabinding(lua_State* state);
