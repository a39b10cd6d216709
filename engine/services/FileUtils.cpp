/*
 * Finds files by trying a name against an ordered list of directories, and reads and writes whole
 * files. Reads and existence checks go through fullPathForFilename, which remembers hits in
 * cache_; changing the search paths clears that cache, since an old hit may no longer be the first
 * match. Writing files and creating directories bypass the search.
 */
#include "engine/services/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An environment variable set to an empty string counts as unset. The results already end in "/",
// as writablePath_ requires, and nothing is created here.
std::string defaultWritablePath() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/slots/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/slots/";
    return "/tmp/slots/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

std::string FileUtils::directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::withSlash(const std::string& path) {
    // An empty path stays empty and so means the working directory; adding "/" would turn it into
    // the root.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string dir = withSlash(path);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), dir);
    cache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withSlash(path));
    cache_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty() || isAbsolutePath(name)) return name;
    auto cached = cache_.find(name);
    if (cached != cache_.end()) return cached->second;
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            cache_.emplace(name, candidate);
            return candidate;
        }
    }
    // Misses are not cached, so a file created later can still be found; a cached hit is returned
    // without checking the disk again.
    return name;
}

bool FileUtils::isFileExist(const std::string& name) {
    return isRegularFile(fullPathForFilename(name));
}

bool FileUtils::readWhole(const std::string& name, std::string& out) {
    std::ifstream in(fullPathForFilename(name), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string data;
    return readWhole(name, data) ? data : std::string();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string data;
    if (!readWhole(name, data)) return {};
    return std::vector<uint8_t>(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffered data, so a late write error shows in the fail check below.
    out.close();
    return !out.fail();
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withSlash(path);
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::istringstream parts(path);
    std::string part;
    if (path[0] == '/') partial = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        partial += part + "/";
        // For "/a/b" this makes "/a/" and then "/a/b/". EEXIST also covers a plain file of that
        // name, so the stat below decides whether the result is a directory.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace engine
