// UserDefault: the persisted key/value store of the game (bool, integer, double, text).
//
// Values live in memory; flush() writes them to "UserDefault.xml" in the writable path by writing a
// temporary file, syncing it and renaming it over the old one, so a crash at any moment leaves the
// old or the new file, never a broken one. A corrupt or truncated file is read as empty, with one
// logged warning. Unflushed changes are lost when the process dies (or on destroyInstance()).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class UserDefault {
  public:
    static UserDefault* getInstance();
    // Drops the instance without flushing; the next getInstance() reads the file again.
    static void destroyInstance();
    static constexpr const char* kFileName = "UserDefault.xml";

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setInt64ForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void removeKey(const std::string& key);

    // Writes the store if anything changed since the last flush; false when writing failed (the
    // old file is then untouched and the values stay pending).
    bool flush();
    std::string getFilePath() const;

    // Test seam: called at each stage of a flush, so a test can kill the process there.
    enum class FlushStage { TempOpened, TempHalfWritten, TempWritten, TempSynced, Renamed };
    using FlushHook = std::function<void(FlushStage)>;
    static void setFlushHook(FlushHook hook);

  private:
    UserDefault();
    void load();
    void set(const std::string& key, std::string text);
    const std::string* find(const std::string& key) const;
    bool writeAtomically(const std::string& path, const std::string& contents) const;

    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

}  // namespace engine
