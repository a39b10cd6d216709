// Locating the start-up script and the literal that hands its path to Lua.
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>
#include <vector>

#include "app/StartupScript.h"

namespace {

struct LocateCase {
    std::string resolved;
    std::string path;
    std::vector<std::string> searchPaths;
};

// The expected directories are the normalised path cut at its last slash, then that result cut
// once more. So "scripts/main.lua" gives only "scripts", "/main.lua" gives one empty directory,
// and a bare "main.lua" gives none.
TEST(LocateStartupScript, NormalisesSeparatorsAndAddsDirectoryAndParent) {
    const LocateCase cases[] = {
        {"C:\\game\\scripts\\main.lua", "C:/game/scripts/main.lua", {"C:/game/scripts", "C:/game"}},
        {"/data/app/res/scripts/main.lua",
         "/data/app/res/scripts/main.lua",
         {"/data/app/res/scripts", "/data/app/res"}},
        {"/opt\\mixed/scripts\\main.lua",
         "/opt/mixed/scripts/main.lua",
         {"/opt/mixed/scripts", "/opt/mixed"}},
        {"scripts/main.lua", "scripts/main.lua", {"scripts"}},
        {"/main.lua", "/main.lua", {""}},
        {"main.lua", "main.lua", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const StartupScript script = locateStartupScript(c.resolved);
        EXPECT_EQ(script.path, c.path) << c.resolved;
        EXPECT_EQ(script.searchPaths, c.searchPaths) << c.resolved;
    }
}

// Runs the assignment in a fresh Lua state and reads the global back.
std::string assignedInLua(const std::string& path) {
    // A state of its own for each call keeps a global set by an earlier path from hiding a failed
    // assignment.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string value = "<script failed>";
    if (luaL_dostring(L, startupFileAssignment(path).c_str()) == 0) {
        lua_getglobal(L, "__LUA_STARTUP_FILE__");
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        // The text belongs to the Lua state, so it is copied before lua_close. An unset global is
        // nil, for which lua_tolstring returns null.
        value = text ? std::string(text, length) : "<not a string>";
    }
    lua_close(L);
    return value;
}

TEST(StartupFileAssignment, IsOneDoubleQuotedAssignment) {
    EXPECT_EQ(startupFileAssignment("/res/scripts/main.lua"),
              "__LUA_STARTUP_FILE__ = \"/res/scripts/main.lua\"");
}

// Each path holds something a plain quoted literal would break on: a quote ends it early, and a
// raw newline is a syntax error. In "9\0017" the byte 1 is followed by the digit 7, so an unpadded
// decimal escape "\17" would reach Lua as byte 17.
TEST(StartupFileAssignment, EveryPathArrivesInLuaUnchanged) {
    const std::string paths[] = {
        "/res/scripts/main.lua",
        "/home/ünïcode/スロット/main.lua",
        "/tmp/a\"b/main.lua",
        "/tmp/\"; os.exit(3) --/main.lua",
        "/tmp/x\ny\rz\t/main.lua",
        "/tmp/back\\slash/9\0017/main.lua",
        "",
    };
    for (const auto& path : paths) EXPECT_EQ(assignedInLua(path), path);
}

}  // namespace
