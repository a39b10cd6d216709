/*
 * Derives file names from recipes by plain text work on paths; nothing here looks at the disk.
 */
#include "Recipes.h"

namespace assets {
namespace {

// Text without the tail comes back unchanged, so a texture already named ".png" keeps its name.
std::string replaceTail(const std::string& text, const std::string& tail, const std::string& with) {
    if (!endsWith(text, tail)) return text;
    return text.substr(0, text.size() - tail.size()) + with;
}

}  // namespace

// The length test must come first: the subtraction is unsigned and would wrap for a name shorter
// than the tail.
bool endsWith(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the first dot, so "ui/a.pvr.ccz" gives "a"; a name without a dot is kept whole.
std::string stemOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    return name.substr(0, name.find('.'));
}

std::string textureFileOf(const AtlasRecipe& atlas) {
    return replaceTail(atlas.texture, ".pvr.ccz", ".png");
}

// Keeps the ending the game asks for, even where textureFileOf names a PNG: "ui/a.pvr.ccz" is
// listed as "a.pvr.ccz" but written as "ui/a.png".
std::string textureNameInPlist(const AtlasRecipe& atlas) {
    return fileNameOf(atlas.texture);
}

std::string soundFileOf(const SoundRecipe& sound) {
    return replaceTail(sound.name, ".mp3", ".wav");
}

std::string bitmapFontPageOf(const BitmapFontRecipe& font) {
    return replaceTail(font.name, ".fnt", ".png");
}

}  // namespace assets
