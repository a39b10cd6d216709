// Where the start-up script lives and what the Lua engine learns about it before it runs.
#pragma once

#include <string>
#include <vector>

namespace engine {
class LuaEngine;
}

struct StartupScript {
    std::string path;                      // the resolved path, every backslash turned into "/"
    std::vector<std::string> searchPaths;  // its directory, then that directory's parent
};

// From the path the file utilities resolved; a path without a separator adds no search path.
StartupScript locateStartupScript(const std::string& resolvedPath);

// The one-line script that sets the global __LUA_STARTUP_FILE__ to `path` as a double-quoted literal.
// Quotes, backslashes and control bytes are escaped, so no path can end the literal early.
std::string startupFileAssignment(const std::string& path);

// Steps of the start-up sequence that hand over to the script: log the resolved path, add the search
// paths, set __LUA_STARTUP_FILE__, log the banner and run the file (its result is not examined).
void runStartupScript(engine::LuaEngine& lua, const std::string& resolvedPath);
