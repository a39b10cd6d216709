// FileUtils: resolves resource names against search paths and reads and writes whole files.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Search paths are directories; a missing trailing "/" is added.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute name passes through; otherwise the first search path holding the file wins; a
    // name found nowhere comes back unchanged (relative to the working directory).
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // The directory part with its trailing "/", where files named inside this one are found; empty
    // for a bare name.
    static std::string directoryOf(const std::string& path);

    // The whole file; empty when it cannot be read (use isFileExist to tell an empty file apart).
    std::string getStringFromFile(const std::string& name);
    std::vector<uint8_t> getDataFromFile(const std::string& name);
    // Writes the whole file (the path as given, not searched); false on any failure.
    bool writeStringToFile(const std::string& data, const std::string& path);

    // Where the game may write (ends with "/"); created on demand by writers.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    // Creates the directory and its missing parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);

    void purgeCachedEntries() { cache_.clear(); }

  private:
    FileUtils();
    static std::string withSlash(const std::string& path);
    bool readWhole(const std::string& name, std::string& out);

    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> cache_;  // name -> resolved path (hits only)
    std::string writablePath_;
};

}  // namespace engine
