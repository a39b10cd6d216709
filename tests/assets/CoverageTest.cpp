#include <gtest/gtest.h>

#include <set>

#include "ResourceFiles.h"

namespace assets_test {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string withTail(const std::string& name, const std::string& tail, const std::string& with) {
    return name.substr(0, name.size() - tail.size()) + with;
}

// How the engine finds a name: a file, a ".pvr.ccz" texture as its ".png", an ".mp3" as ".ogg" or ".wav",
// the system font "Arial" as fonts/Arial.ttf, and a bare picture name as a frame of an atlas.
bool found(const std::string& name, const std::set<std::string>& frames) {
    if (name == "Arial") return exists("fonts/Arial.ttf");
    if (name.find('/') == std::string::npos) return frames.count(name) != 0;
    if (exists(name)) return true;
    if (endsWith(name, ".pvr.ccz")) return exists(withTail(name, ".pvr.ccz", ".png"));
    if (endsWith(name, ".mp3")) {
        return exists(withTail(name, ".mp3", ".ogg")) || exists(withTail(name, ".mp3", ".wav"));
    }
    return false;
}

TEST(Coverage, EveryAssetTheGameNamesIsInRes) {
    const std::vector<std::string> names = assetNames();
    ASSERT_FALSE(names.empty()) << "cannot read " << SLOTS_ASSET_NAMES;
    std::set<std::string> frames;
    for (const AtlasFile& a : atlases()) {
        for (const auto& [name, rect] : a.frames) frames.insert(name);
    }
    std::string missing;
    for (const std::string& name : names) {
        if (!found(name, frames)) missing += "\n  " + name;
    }
    EXPECT_TRUE(missing.empty()) << "missing from " << resDir() << ":" << missing;
}

TEST(Coverage, TheReadmeSaysTheseArePlaceholdersAndHowToRegenerate) {
    const std::string readme = readFile("README.md");
    EXPECT_NE(readme.find("placeholder"), std::string::npos);
    EXPECT_NE(readme.find("slots_res"), std::string::npos);
}

}  // namespace
}  // namespace assets_test
