// The Lua 5.1 engine with tolua++: one state, the engine's bindings, search paths, script files and
// strings, the precompiled framework archive, and function handlers called from C++.
//
// Script errors (syntax, run time, a missing file) are logged through engine::log as
// "[LUA ERROR] <message>" and reported as false; the program goes on. Precompiled chunks load only
// from loadChunksFromZip (our own archive), never from executeString or executeScriptFile.
#pragma once

#include <string>

#include "engine/script/ScriptEngine.h"

struct lua_State;

namespace engine {

class Ref;
class ScriptTable;

class LuaEngine : public ScriptEngine {
  public:
    // Creates the state with the standard libraries, tolua++ and the engine bindings on first use.
    static LuaEngine* getInstance();
    static LuaEngine* create() { return getInstance(); }
    // Closes the state (the objects it held are released) and uninstalls the engine.
    static void destroyInstance();

    lua_State* getLuaState() const { return state_; }

    // Prepends "<path>/?.lua" to package.path.
    void addSearchPath(const std::string& path);
    bool executeString(const std::string& code) override;
    // The path goes through FileUtils, so a name relative to the search paths works.
    bool executeScriptFile(const std::string& path) override;
    // Registers every .lua entry of the zip in package.preload under its module name
    // ("framework/display.lua" -> "framework.display"); returns how many, or -1 when the archive
    // cannot be read. Entries that do not load are logged and skipped.
    int loadChunksFromZip(const std::string& zipPath);

    // A reference to the function at the stack index, kept until removeScriptHandler; 0 when the
    // index is not on the stack (pseudo-indices included) or the value is not a function.
    int retainFunction(int stackIndex);
    void removeScriptHandler(int handler) override;
    // Calls the handler with one table argument; false (logged) on a script error or a bad handler.
    bool executeFunctionByHandler(int handler, const ScriptTable& argument);

    // Pushes an engine object as a tolua++ user type; the state keeps a reference until it collects
    // the value. A null object pushes nil.
    void pushObject(Ref* object, const char* typeName);

    ~LuaEngine() override;

  private:
    LuaEngine();
    // Calls the function lying below its `args` arguments on the stack; pops both.
    bool call(int args);

    lua_State* state_;  // owned: closed in the destructor
};

}  // namespace engine
