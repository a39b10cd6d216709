// Loading a zip of Lua chunks (source or luac output) into package.preload.
#pragma once

#include <string>

struct lua_State;

namespace engine {

// The module name of an archive entry: "framework/display.lua" -> "framework.display"; empty for
// entries that are not Lua chunks (directories, other files).
std::string chunkModuleName(const std::string& entryName);

// Registers every chunk of the archive in package.preload; returns how many, -1 when the archive
// cannot be opened. A chunk that does not load is logged and skipped.
int loadChunkArchive(lua_State* state, const std::string& zipPath);

}  // namespace engine
