// XML property lists for sprite-frame atlases and particle systems.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Recipes.h"
#include "ShelfPacker.h"

namespace assets {

using NamedRect = std::pair<std::string, PackedRect>;

// "frames" (name -> frame, offset, rotated, sourceSize, sourceColorRect) and "metadata" (format 2).
std::string atlasPlist(const std::vector<NamedRect>& frames, int width, int height,
                       const std::string& textureFileName);

// The common particle keys, with values derived from the recipe (additive blending).
std::string particlePlist(const ParticleRecipe& recipe, const std::string& textureFileName);

}  // namespace assets
