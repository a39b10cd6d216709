/*
 * Runs Lua code in one shared state and turns script failures into a log line and false. Strings,
 * files and retained handlers end the same way: the function and its arguments are pushed, then
 * call runs them under the traceback handler and clears them off the stack. Handlers are integer
 * references into the Lua registry, valid from retainFunction until removeScriptHandler. Creating
 * the engine does not install it in ScriptEngineManager; that takes a setScriptEngine call.
 */
#include "engine/script/LuaEngine.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include <utility>
#include <variant>

#include "engine/base/Log.h"
#include "engine/script/EngineBindings.h"
#include "engine/script/LuaChunkArchive.h"
#include "engine/script/ScriptTable.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

LuaEngine* gInstance = nullptr;  // owned; deleted by destroyInstance

// Error handler of every call: the message with a traceback.
int traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    lua_getglobal(L, "debug");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "traceback");
        if (lua_isfunction(L, -1)) {
            lua_pushstring(L, message ? message : "(error object is not a string)");
            // Level 2 starts the trace past this handler, at the function that raised the error.
            lua_pushinteger(L, 2);
            lua_call(L, 2, 1);
            return 1;
        }
    }
    lua_settop(L, 1);
    return 1;
}

// The Lua loader tells binary from source by this same first byte. An empty chunk counts as
// source.
bool isPrecompiled(const std::string& chunk) {
    return !chunk.empty() && chunk[0] == LUA_SIGNATURE[0];
}

void pushValue(lua_State* L, const ScriptTable::Value& value) {
    if (const double* number = std::get_if<double>(&value)) {
        lua_pushnumber(L, *number);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        lua_pushboolean(L, *flag ? 1 : 0);
    } else {
        const std::string& text = std::get<std::string>(value);
        lua_pushlstring(L, text.data(), text.size());
    }
}

}  // namespace

ScriptEngineManager* ScriptEngineManager::getInstance() {
    static ScriptEngineManager manager;
    return &manager;
}

LuaEngine* LuaEngine::getInstance() {
    if (!gInstance) gInstance = new LuaEngine();
    return gInstance;
}

void LuaEngine::destroyInstance() {
    // The pointer is cleared before the state closes, and the manager is emptied only if it holds
    // this engine, so another installed engine stays in place.
    LuaEngine* engine = std::exchange(gInstance, nullptr);
    if (!engine) return;
    if (ScriptEngineManager::getInstance()->getScriptEngine() == engine) {
        ScriptEngineManager::getInstance()->removeScriptEngine();
    }
    delete engine;
}

LuaEngine::LuaEngine() : state_(luaL_newstate()) {
    // The order matters: the bindings replace the global print, which luaL_openlibs would
    // otherwise overwrite, and they register types, which needs tolua_open first.
    luaL_openlibs(state_);
    tolua_open(state_);
    registerEngineBindings(state_);
}

LuaEngine::~LuaEngine() {
    lua_close(state_);
}

void LuaEngine::addSearchPath(const std::string& path) {
    lua_getglobal(state_, "package");
    lua_getfield(state_, -1, "path");
    const char* current = lua_tostring(state_, -1);
    // The new path is searched first: adding "src" to "./?.lua" gives "src/?.lua;./?.lua". The
    // text is copied before the pop, after which current may no longer be valid.
    const std::string updated = path + "/?.lua;" + (current ? current : "");
    lua_pop(state_, 1);
    lua_pushlstring(state_, updated.data(), updated.size());
    lua_setfield(state_, -2, "path");
    lua_pop(state_, 1);
}

bool LuaEngine::executeString(const std::string& code) {
    if (isPrecompiled(code)) {
        log("[LUA ERROR] refusing a precompiled chunk given as a string");
        return false;
    }
    if (luaL_loadbuffer(state_, code.data(), code.size(), "=string") != 0) {
        log("[LUA ERROR] %s", lua_tostring(state_, -1));
        lua_pop(state_, 1);
        return false;
    }
    return call(0);
}

bool LuaEngine::executeScriptFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // Checked apart from reading, since getStringFromFile returns an empty string for a missing
    // file, and that would run as an empty script.
    if (!FileUtils::getInstance()->isFileExist(fullPath)) {
        log("[LUA ERROR] cannot open %s", path.c_str());
        return false;
    }
    const std::string code = FileUtils::getInstance()->getStringFromFile(fullPath);
    if (isPrecompiled(code)) {
        log("[LUA ERROR] refusing the precompiled script %s", fullPath.c_str());
        return false;
    }
    const std::string chunkName = "@" + fullPath;
    if (luaL_loadbuffer(state_, code.data(), code.size(), chunkName.c_str()) != 0) {
        log("[LUA ERROR] %s", lua_tostring(state_, -1));
        lua_pop(state_, 1);
        return false;
    }
    return call(0);
}

int LuaEngine::loadChunksFromZip(const std::string& zipPath) {
    return loadChunkArchive(state_, FileUtils::getInstance()->fullPathForFilename(zipPath));
}

int LuaEngine::retainFunction(int stackIndex) {
    // Lua does not check indices: one past the stack's top reads arbitrary memory.
    const int top = lua_gettop(state_);
    // With a top of 3, indices 1 to 3 and -1 to -3 pass; 0, 4 and -4 do not.
    const bool onStack = stackIndex > 0 ? stackIndex <= top : stackIndex < 0 && -stackIndex <= top;
    if (!onStack || !lua_isfunction(state_, stackIndex)) return 0;
    // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays unchanged.
    // Retaining a function twice gives two handlers, each to be removed.
    lua_pushvalue(state_, stackIndex);
    const int handler = luaL_ref(state_, LUA_REGISTRYINDEX);
    return handler > 0 ? handler : 0;
}

void LuaEngine::removeScriptHandler(int handler) {
    if (handler > 0) luaL_unref(state_, LUA_REGISTRYINDEX, handler);
}

bool LuaEngine::executeFunctionByHandler(int handler, const ScriptTable& argument) {
    if (handler <= 0) {
        log("[LUA ERROR] no function for handler %d", handler);
        return false;
    }
    lua_rawgeti(state_, LUA_REGISTRYINDEX, handler);
    // A released slot holds no function until luaL_ref reuses its number, so a handler must not be
    // called after its removal.
    if (!lua_isfunction(state_, -1)) {
        log("[LUA ERROR] no function for handler %d", handler);
        lua_pop(state_, 1);
        return false;
    }
    lua_createtable(state_, 0, static_cast<int>(argument.entries().size()));
    for (const auto& [key, value] : argument.entries()) {
        pushValue(state_, value);
        lua_setfield(state_, -2, key.c_str());
    }
    return call(1);
}

void LuaEngine::pushObject(Ref* object, const char* typeName) {
    pushEngineObject(state_, object, typeName);
}

bool LuaEngine::call(int args) {
    // With the function at 4 and one argument at 5, traceback goes in at 4 and moves them to 5 and
    // 6. lua_pcall pops both and on failure leaves the message at 5; once that is popped, removing
    // index 4 leaves a top of 3.
    const int functionIndex = lua_gettop(state_) - args;
    lua_pushcfunction(state_, traceback);
    lua_insert(state_, functionIndex);
    const int status = lua_pcall(state_, args, 0, functionIndex);
    if (status != 0) {
        const char* message = lua_tostring(state_, -1);
        log("[LUA ERROR] %s", message ? message : "(error object is not a string)");
        lua_pop(state_, 1);
    }
    lua_remove(state_, functionIndex);
    return status == 0;
}

}  // namespace engine
