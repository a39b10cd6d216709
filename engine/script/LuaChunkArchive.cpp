/*
 * Compiles the Lua entries of a zip without running them and stores the resulting functions in
 * package.preload, where require finds them. loadChunkArchive walks the entries by index,
 * chunkModuleName picks and names the chunks, and readEntry fills one buffer that is reused from
 * entry to entry. A bad entry is logged and passed over; a failed open ends the load.
 */
#include "engine/script/LuaChunkArchive.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}
#include <zip.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

bool readEntry(zip_t* archive, zip_uint64_t index, std::vector<char>& out) {
    zip_stat_t info;
    if (zip_stat_index(archive, index, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) return false;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    out.resize(static_cast<size_t>(info.size));
    // An empty entry skips the read and succeeds, since 0 equals its size.
    const zip_int64_t read = out.empty() ? 0 : zip_fread(file, out.data(), info.size);
    zip_fclose(file);
    // A short read or an error (-1) fails this comparison, so a truncated chunk does not reach the
    // Lua loader.
    return read == static_cast<zip_int64_t>(info.size);
}

}  // namespace

std::string chunkModuleName(const std::string& entryName) {
    const std::string suffix = ".lua";
    // A bare ".lua" (4 characters) is rejected too, as its module name would be empty.
    if (entryName.size() <= suffix.size() ||
        entryName.compare(entryName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return {};
    }
    std::string name = entryName.substr(0, entryName.size() - suffix.size());
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '.';
    }
    return name;
}

int loadChunkArchive(lua_State* L, const std::string& zipPath) {
    int error = 0;
    Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        log("[LUA ERROR] cannot open the chunk archive %s (libzip error %d)", zipPath.c_str(), error);
        return -1;
    }
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    int loaded = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<char> chunk;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        const std::string module = entry ? chunkModuleName(entry) : std::string();
        if (module.empty()) continue;
        const std::string chunkName = std::string("@") + entry;
        if (!readEntry(archive.get(), static_cast<zip_uint64_t>(i), chunk)) {
            log("[LUA ERROR] cannot read %s from %s", entry, zipPath.c_str());
            continue;
        }
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) {
            log("[LUA ERROR] %s", lua_tostring(L, -1));
            lua_pop(L, 1);
            continue;
        }
        // Pops the compiled function into preload, which lies below it at -2. Names that map
        // alike, such as a/b.lua and a.b.lua, share one slot: the later entry wins, yet both are
        // counted.
        lua_setfield(L, -2, module.c_str());
        ++loaded;
    }
    lua_pop(L, 2);
    return loaded;
}

}  // namespace engine
