// Sections: instance; typed access; file (load, flush, atomic replace).
#include "engine/services/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kRoot = "userDefaultRoot";

// The holder is a function-local static, so it is built on first use, whatever the initialisation
// order of other globals. destroyInstance() empties it and getInstance() fills it again.
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

UserDefault::FlushHook& flushHook() {
    static UserDefault::FlushHook hook;
    return hook;
}

void reach(UserDefault::FlushStage stage) {
    if (flushHook()) flushHook()(stage);
}

// Accepts the text only when strtoll consumes all of it: "42" gives 42, while "42x" stops at the
// 'x' and is refused. errno is cleared first because strtoll sets it on overflow but does not
// reset it on success. out is written only on success.
bool parseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

// Follows the whole-text rule of parseInt64(): "1.5" is read, "1.5f" is refused.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return false;
    out = value;
    return true;
}

std::string formatDouble(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: if 60 of 100
// bytes are taken, data moves by 60 and 40 remain. An interrupted call is repeated; a result of 0
// counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing the directory makes the rename itself durable, not just the bytes of the file. Failures
// are ignored, because the new file is already in place by then.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// --- instance --------------------------------------------------------------------------------------

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The file is read from the writable path in force at this moment, so that path has to be
        // set before the first call.
        slot.reset(new UserDefault());
        slot->load();
    }
    return slot.get();
}

void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

void UserDefault::setFlushHook(FlushHook hook) {
    flushHook() = std::move(hook);
}

UserDefault::UserDefault() = default;

// The parts are joined without a separator, so the writable path has to end in a slash.
std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

// --- typed access ----------------------------------------------------------------------------------
// Values are kept as text; a value that does not read as the asked type gives the default.

const std::string* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const int64_t wide = getInt64ForKey(key, defaultValue);
    // A stored 3000000000 fits int64_t but is above INT32_MAX, so it gives the default here
    // instead of a wrapped number, while getInt64ForKey() still returns it.
    if (wide < INT32_MIN || wide > INT32_MAX) return defaultValue;
    return static_cast<int>(wide);
}

int64_t UserDefault::getInt64ForKey(const std::string& key, int64_t defaultValue) const {
    const std::string* text = find(key);
    int64_t value = 0;
    return text && parseInt64(*text, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* text = find(key);
    double value = 0;
    return text && parseDouble(*text, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

// The typed setters all end here. Storing the text a key already has leaves dirty_ alone, so the
// next flush() can skip the disk.
void UserDefault::set(const std::string& key, std::string text) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == text) return;
    values_[key] = std::move(text);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}
void UserDefault::setInt64ForKey(const std::string& key, int64_t value) {
    set(key, std::to_string(value));
}
// Nine significant digits bring any finite float back exactly: 0.1f is stored as "0.100000001",
// which reads back as the same float. Doubles need the 17 digits used below.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, formatDouble(value, 9));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, formatDouble(value, 17));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void UserDefault::removeKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

// --- file ------------------------------------------------------------------------------------------

void UserDefault::load() {
    const std::string path = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    const std::string contents = files->getStringFromFile(path);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(contents.data(), contents.size());
    const pugi::xml_node root = doc.child(kRoot);
    // A failed parse can still leave a partly built tree with a root, so the parse result is
    // tested too; otherwise the entries before the damage would be loaded as if complete.
    if (!parsed || !root) {
        log("UserDefault: %s is unreadable (%s); starting empty", path.c_str(),
            parsed ? "no root element" : parsed.description());
        return;
    }
    // Entries bypass set(), so loading leaves dirty_ false and a flush() right after it writes
    // nothing. If a key occurs twice, the last entry wins.
    for (const pugi::xml_node entry : root.children("entry")) {
        values_[entry.attribute("key").as_string()] = entry.attribute("value").as_string();
    }
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (!writeAtomically(getFilePath(), out.str())) return false;
    // Reached only after a successful replacement, so a failed flush is tried again by the next
    // call.
    dirty_ = false;
    return true;
}

bool UserDefault::writeAtomically(const std::string& path, const std::string& contents) const {
    const std::string dir = FileUtils::getInstance()->getWritablePath();
    FileUtils::createDirectories(dir);
    // The temporary file sits beside the target because rename() replaces a file atomically only
    // within one file system. O_TRUNC below discards what an interrupted flush may have left in
    // it.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("UserDefault: cannot write %s (%s)", temp.c_str(), std::strerror(errno));
        return false;
    }
    reach(FlushStage::TempOpened);
    // Writing in two parts gives the TempHalfWritten stage a file that really is incomplete: 101
    // bytes go out as 50 and then 51.
    const size_t half = contents.size() / 2;
    bool ok = writeAll(fd, contents.data(), half);
    reach(FlushStage::TempHalfWritten);
    ok = ok && writeAll(fd, contents.data() + half, contents.size() - half);
    reach(FlushStage::TempWritten);
    ok = ok && ::fsync(fd) == 0;
    // close() stands on the left so that it runs even after an earlier failure and the descriptor
    // is released. The rename waits for both the sync and the close, so the new name never points
    // to data that failed to reach the disk.
    ok = (::close(fd) == 0) && ok;
    reach(FlushStage::TempSynced);
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        log("UserDefault: cannot replace %s (%s)", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    reach(FlushStage::Renamed);
    syncDirectory(dir);
    return true;
}

}  // namespace engine
