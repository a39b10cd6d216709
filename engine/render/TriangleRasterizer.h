// Textured triangles straight into an ARGB8888 surface: nearest texel, one colour per triangle,
// copy / source-over / additive. The software renderer draws turned pictures (rotated sprites,
// particles) with it, where SDL's generic triangle path would build a blended copy per triangle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Renderer.h"

struct SDL_Surface;

namespace engine {

struct PixelClip {
    int x, y, w, h;
};

struct TriangleBatch {
    const float* xy;           // pixel positions, two floats per vertex
    const Vertex2D* vertices;  // colours and texture coordinates
    size_t vertexCount;
    const int* indices;  // null: vertices taken in order
    size_t count;        // corners drawn (indices or vertices), three per triangle
};

// False, drawing nothing, when the batch is not one this path draws exactly (corners of one
// triangle in different colours, an index out of range, a surface not in ARGB8888).
bool rasterizeTriangles(SDL_Surface* target, const PixelClip& clip, const SDL_Surface* texture,
                        const TriangleBatch& batch, BlendMode blend);

}  // namespace engine
