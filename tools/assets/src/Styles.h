// The families of placeholder pictures (backgrounds, buttons, symbols, ...), one drawing rule each.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Recipes.h"
#include "TextPainter.h"

namespace assets {

bool hasStyle(const std::string& style);
std::vector<std::string> styleNames();

// Draws the picture into a canvas of its size; false for an unknown style.
bool drawPicture(const PictureRecipe& recipe, TextPainter& text, Canvas& canvas);

}  // namespace assets
