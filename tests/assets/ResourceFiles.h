// Reading the generated res/ folder back: atlases, the names list, small file helpers.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assets_test {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    int sourceW = 0, sourceH = 0;
    bool rotated = true;
    std::string offset;
};

struct AtlasFile {
    std::string plist;            // relative to res/
    std::string textureFileName;  // as written in the plist
    std::string texture;          // the PNG found for it, relative to res/; empty when none
    int width = 0, height = 0;    // "size" of the metadata
    std::map<std::string, FrameRect> frames;
    std::vector<std::string> problems;  // what made the plist malformed
};

std::string resDir();
bool exists(const std::string& relative);
std::vector<std::string> filesEndingWith(const std::string& tail);  // relative to res/, sorted
std::vector<std::string> assetNames();                              // the list kept with the generator
std::string readFile(const std::string& relative);

// Every plist with a "frames" dictionary under res/.
const std::vector<AtlasFile>& atlases();
const AtlasFile* atlasNamed(const std::string& plist);

// Width and height of a picture file, or (0, 0) when it cannot be loaded.
std::pair<int, int> pictureSize(const std::string& relative);

}  // namespace assets_test
