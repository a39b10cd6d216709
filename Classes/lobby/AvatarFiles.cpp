#include "lobby/AvatarFiles.h"

#include <cctype>
#include <cstdio>

#include "app/CMD5.h"
#include "app/PlatformAPI.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtils.h"

namespace {

constexpr const char* kExtension = ".avatar";
constexpr const char* kPartial = ".part";
// Escaped names up to this length are used whole; longer ones keep a prefix and add a digest, which
// makes them longer than any whole name, so the two kinds never meet.
constexpr size_t kWholeNameLimit = 64;
constexpr size_t kDigestPrefix = 32;

bool keptAsIs(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

// Every byte outside [A-Za-z0-9_] becomes "-" and two hex digits; reversible, so injective.
std::string escaped(const std::string& uid) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : uid) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '-';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

bool startsWith(const std::string& text, const char* prefix) {
    const std::string p(prefix);
    if (text.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != p[i]) return false;
    }
    return true;
}

bool writeWhole(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb+");
    if (!file) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

namespace AvatarFiles {

std::string directory() {
    std::string dir = PlatformAPI::getAvatarDir();
    if (dir.empty()) dir = engine::FileUtils::getInstance()->getWritablePath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string fileName(const std::string& uid) {
    std::string name = escaped(uid);
    if (name.size() > kWholeNameLimit) name = name.substr(0, kDigestPrefix) + "_" + CMD5::hexDigest(uid);
    return name + kExtension;
}

std::string pathFor(const std::string& uid) {
    return directory() + fileName(uid);
}

bool isFetchableUrl(const std::string& url) {
    return startsWith(url, "http://") || startsWith(url, "https://");
}

std::string save(const std::string& uid, const std::vector<char>& bytes) {
    const std::string dir = directory();
    if (!engine::FileUtils::createDirectories(dir)) return std::string();
    const std::string path = dir + fileName(uid);
    const std::string partial = path + kPartial;
    // Only a body the texture loader can read replaces what is there.
    const bool picture = writeWhole(partial, bytes) && engine::Texture2D::createWithFile(partial) != nullptr;
    if (!picture || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return std::string();
    }
    return path;
}

}  // namespace AvatarFiles
