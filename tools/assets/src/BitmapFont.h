// A text-format bitmap font (".fnt" plus one PNG page) rendered from a TrueType face.
#pragma once

#include <string>

#include "Recipes.h"

namespace assets {

// Glyphs 32..126 in white with a dark outline (the game tints them); writes the .fnt and its page
// under resDir. Returns an error text, empty on success.
std::string writeBitmapFont(const BitmapFontRecipe& recipe, const std::string& fontFile,
                            const std::string& resDir);

}  // namespace assets
