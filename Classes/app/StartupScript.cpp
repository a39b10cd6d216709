/*
 * Prepares the script engine for the start-up file and then runs it. The resolved path is
 * normalised and split into search directories, and the same path is turned into an assignment to
 * a global. Both must be in place before the file executes, because the script may rely on them at
 * once.
 */
#include "app/StartupScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/script/LuaEngine.h"

namespace {

// The text before the last "/" or backslash, or nothing when there is no separator.
bool directoryOf(const std::string& path, std::string& directory) {
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) return false;
    directory = path.substr(0, separator);
    return true;
}

}  // namespace

// For "/game/scripts/main.lua" the search paths are "/game/scripts" and then "/game". For
// "scripts\main.lua" only "scripts" is added, as that directory has no separator left to give a
// parent.
StartupScript locateStartupScript(const std::string& resolvedPath) {
    StartupScript script;
    script.path = resolvedPath;
    std::replace(script.path.begin(), script.path.end(), '\\', '/');
    std::string directory;
    if (directoryOf(script.path, directory)) {
        script.searchPaths.push_back(directory);
        std::string parent;
        if (directoryOf(directory, parent)) script.searchPaths.push_back(parent);
    }
    return script;
}

std::string startupFileAssignment(const std::string& path) {
    std::string literal;
    // Iterating as unsigned char keeps bytes above 0x7f positive; as signed values they would pass
    // the test for control bytes and be escaped wrongly.
    for (unsigned char c : path) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            // Lua reads up to three digits after a backslash, so the code is padded to three. A
            // newline followed by "5" becomes \0105; unpadded it would be \105, a different
            // character.
            std::snprintf(escaped, sizeof escaped, "\\%03d", c);
            literal += escaped;
        } else {
            literal += char(c);
        }
    }
    return "__LUA_STARTUP_FILE__ = \"" + literal + "\"";
}

void runStartupScript(engine::LuaEngine& lua, const std::string& resolvedPath) {
    engine::log("path -> %s", resolvedPath.c_str());
    const StartupScript script = locateStartupScript(resolvedPath);
    for (const std::string& directory : script.searchPaths) lua.addSearchPath(directory);
    lua.executeString(startupFileAssignment(script.path));
    engine::log("------------------------------------------------");
    engine::log("LOAD LUA FILE: %s", script.path.c_str());
    engine::log("------------------------------------------------");
    lua.executeScriptFile(script.path);
}
