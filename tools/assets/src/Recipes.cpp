#include "Recipes.h"

namespace assets {
namespace {

std::string replaceTail(const std::string& text, const std::string& tail, const std::string& with) {
    if (!endsWith(text, tail)) return text;
    return text.substr(0, text.size() - tail.size()) + with;
}

}  // namespace

bool endsWith(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

std::string textureFileOf(const AtlasRecipe& atlas) {
    return replaceTail(atlas.texture, ".pvr.ccz", ".png");
}

std::string textureNameInPlist(const AtlasRecipe& atlas) {
    const size_t slash = atlas.texture.find_last_of('/');
    return slash == std::string::npos ? atlas.texture : atlas.texture.substr(slash + 1);
}

std::string soundFileOf(const SoundRecipe& sound) {
    return replaceTail(sound.name, ".mp3", ".wav");
}

std::string bitmapFontPageOf(const BitmapFontRecipe& font) {
    return replaceTail(font.name, ".fnt", ".png");
}

}  // namespace assets
