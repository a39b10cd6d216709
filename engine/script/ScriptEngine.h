// The engine's script hook: one installed script engine that engine code can reach by its interface.
#pragma once

#include <string>

namespace engine {

class ScriptEngine {
  public:
    virtual ~ScriptEngine() = default;
    // Both log a script error with the script's message and answer false; neither throws.
    virtual bool executeString(const std::string& code) = 0;
    virtual bool executeScriptFile(const std::string& path) = 0;
    virtual void removeScriptHandler(int handler) = 0;
};

class ScriptEngineManager {
  public:
    static ScriptEngineManager* getInstance();

    // Not owned: the engine keeps its own lifetime (LuaEngine::destroyInstance uninstalls it).
    void setScriptEngine(ScriptEngine* engine) { engine_ = engine; }
    ScriptEngine* getScriptEngine() const { return engine_; }
    void removeScriptEngine() { engine_ = nullptr; }

  private:
    ScriptEngine* engine_ = nullptr;
};

}  // namespace engine
