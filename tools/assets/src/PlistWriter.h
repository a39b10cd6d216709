// XML property lists for sprite-frame atlases and particle systems.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ShelfPacker.h"
#include "Specs.h"

namespace assets {

using NamedRect = std::pair<std::string, PackedRect>;

// "frames" (name -> frame, offset, rotated, sourceSize, sourceColorRect) and "metadata" (format 2).
std::string atlasPlist(const std::vector<NamedRect>& frames, int width, int height,
                       const std::string& textureFileName);

// The common particle keys, with values derived from the spec (additive blending).
std::string particlePlist(const ParticleSpec& spec, const std::string& textureFileName);

}  // namespace assets
