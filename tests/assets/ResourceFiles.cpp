/*
 * This code reads the resource folder back for the tests. Atlas plists are found by their ending,
 * parsed and turned into AtlasFile records, which are cached on first use and searched by name.
 * Defects in a plist are collected as text in its record instead of stopping the load, so a test
 * can report them together. The file helpers take paths relative to the resource folder and answer
 * a missing file with an empty or zero result.
 */
#include "ResourceFiles.h"

#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace assets_test {
namespace {

// Maps each key to the element after it. The nodes belong to the parsed document and are valid
// only while it exists.
std::map<std::string, pugi::xml_node> entries(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        out[key.text().get()] = key.next_sibling();
    }
    return out;
}

// An absent key gives empty text, which makes the sscanf calls below match nothing and so report a
// problem.
std::string textOf(const std::map<std::string, pugi::xml_node>& dict, const std::string& key) {
    auto found = dict.find(key);
    return found == dict.end() ? std::string() : found->second.text().get();
}

void readFrame(AtlasFile& atlas, const std::string& name, pugi::xml_node node) {
    const auto d = entries(node);
    FrameRect f;
    // All four numbers must match: "{{2,4},{10,12}}" gives x 2, y 4, w 10 and h 12. On a mismatch
    // the problem is noted and reading goes on.
    if (std::sscanf(textOf(d, "frame").c_str(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) {
        atlas.problems.push_back(name + ": no frame rectangle");
    }
    if (std::sscanf(textOf(d, "sourceSize").c_str(), "{%d,%d}", &f.sourceW, &f.sourceH) != 2) {
        atlas.problems.push_back(name + ": no sourceSize");
    }
    auto rotated = d.find("rotated");
    // The flag is the element's name, true or false. With anything else the field keeps its
    // default of true.
    if (rotated == d.end() ||
        (std::string(rotated->second.name()) != "false" && std::string(rotated->second.name()) != "true")) {
        atlas.problems.push_back(name + ": no rotated flag");
    } else {
        f.rotated = std::string(rotated->second.name()) == "true";
    }
    f.offset = textOf(d, "offset");
    // The frame is stored even when parts of it were malformed, so it still counts among the
    // atlas's frames.
    atlas.frames[name] = f;
}

// The root must have a frames key, as at() throws otherwise. loadAtlases() checks this before
// calling.
AtlasFile readAtlas(const std::string& plist, pugi::xml_node root) {
    AtlasFile atlas;
    atlas.plist = plist;
    const auto top = entries(root);
    for (const auto& [name, node] : entries(top.at("frames"))) {
        if (std::string(node.name()) != "dict") {
            atlas.problems.push_back(name + ": not a dictionary");
        } else {
            readFrame(atlas, name, node);
        }
    }
    auto meta = top.find("metadata");
    if (meta == top.end()) {
        atlas.problems.push_back("no metadata");
        // Without metadata there is no texture name to follow, so the size stays 0 and the texture
        // empty.
        return atlas;
    }
    const auto m = entries(meta->second);
    if (textOf(m, "format") != "2") atlas.problems.push_back("format is not 2");
    if (std::sscanf(textOf(m, "size").c_str(), "{%d,%d}", &atlas.width, &atlas.height) != 2) {
        atlas.problems.push_back("no size");
    }
    atlas.textureFileName = textOf(m, "textureFileName");
    const std::string folder = plist.substr(0, plist.find_last_of('/') + 1);
    std::string texture = folder + atlas.textureFileName;
    const std::string compressed = ".pvr.ccz";
    // When the named .pvr.ccz file is absent, the PNG of the same name is tried: ui/a.pvr.ccz
    // becomes ui/a.png. The length check comes first because the subtraction would wrap around on
    // a shorter name.
    if (!exists(texture) && texture.size() > compressed.size() &&
        texture.compare(texture.size() - compressed.size(), compressed.size(), compressed) == 0) {
        texture = texture.substr(0, texture.size() - compressed.size()) + ".png";
    }
    if (!atlas.textureFileName.empty() && exists(texture)) atlas.texture = texture;
    return atlas;
}

std::vector<AtlasFile> loadAtlases() {
    std::vector<AtlasFile> out;
    for (const std::string& plist : filesEndingWith(".plist")) {
        pugi::xml_document doc;
        const bool parsed =
            doc.load_file((resDir() + "/" + plist).c_str(), pugi::parse_default | pugi::parse_doctype);
        pugi::xml_node root = doc.child("plist").child("dict");
        const bool isAtlas = parsed && root && entries(root).count("frames");
        // Plists without frames, such as particle systems, are passed over silently.
        if (isAtlas) out.push_back(readAtlas(plist, root));
        // A plist that does not parse cannot be told apart as atlas or particle system, so it is
        // listed with its problem instead of vanishing.
        if (!parsed) out.push_back({plist, {}, {}, 0, 0, {}, {"not well-formed XML"}});
    }
    return out;
}

}  // namespace

std::string resDir() {
    return SLOTS_RES_DIR;
}

bool exists(const std::string& relative) {
    return fs::is_regular_file(resDir() + "/" + relative);
}

// Directory order is unspecified, so the result is sorted to stay the same between runs.
// generic_string() gives forward slashes on each platform, which the callers' path handling
// expects.
std::vector<std::string> filesEndingWith(const std::string& tail) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(resDir())) {
        const std::string path = fs::relative(entry.path(), resDir()).generic_string();
        if (entry.is_regular_file() && path.size() >= tail.size() &&
            path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
            out.push_back(path);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> assetNames() {
    std::vector<std::string> names;
    std::ifstream in(SLOTS_ASSET_NAMES);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::string readFile(const std::string& relative) {
    std::ifstream in(resDir() + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::vector<AtlasFile>& atlases() {
    // Loaded once, at the first call. Later changes on disk are not seen, and references and
    // pointers into the list stay valid until the program ends.
    static const std::vector<AtlasFile> all = loadAtlases();
    return all;
}

const AtlasFile* atlasNamed(const std::string& plist) {
    for (const AtlasFile& a : atlases()) {
        if (a.plist == plist) return &a;
    }
    return nullptr;
}

std::pair<int, int> pictureSize(const std::string& relative) {
    SDL_Surface* s = IMG_Load((resDir() + "/" + relative).c_str());
    if (!s) return {0, 0};
    // The size is copied before the surface is freed.
    const std::pair<int, int> size = {s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

}  // namespace assets_test
