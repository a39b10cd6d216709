// Upright pictures drawn one texel per pixel (no scale, no flip, no turn) straight into an ARGB8888
// surface, with the very arithmetic of SDL's own surface blits for each mode (copy, source-over,
// additive, with or without a tint), so a picture looks exactly as through SDL. Plain source-over
// rows go four pixels at a time; runs that are wholly clear or wholly opaque take the short way.
// Rectangles of one colour are filled the same way.
#pragma once

#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <cstddef>

#include "engine/core/Renderer.h"
#include "engine/render/TriangleRasterizer.h"

struct SDL_Surface;

namespace engine {

class StretchCache;
class Texture2D;

// True for the four corners of an upright rectangle in one colour (the shape of a colour layer, or
// of an unturned picture), with the rectangle it covers.
bool plainRectangle(const float* xy, const Vertex2D* v, SDL_FRect& box);

// SDL's blend mode for a backend one.
SDL_BlendMode sdlBlend(BlendMode blend);

// False, drawing nothing, unless every quad of the batch (four corners, two triangles in the order
// QuadBatch gives them) is an upright rectangle whose texels map one to one onto whole pixels, in
// one colour; such batches are left to the caller.
bool blitUprightQuads(SDL_Surface* target, const PixelClip& clip, const SDL_Surface* texture,
                      const TriangleBatch& batch, BlendMode blend);

// The same for pictures stretched (upright, unflipped, one colour), from the texture's own pixels
// by SDL's own stretches, nearest or `linear`, as SDL's renderer would draw them from its copy. A
// linear stretch that the clip cuts inside the surface is left to the caller. The texture's blit
// settings are changed.
// With a `cache`, linear stretches of `owner` (the texture the pixels belong to) are kept in it.
bool blitStretchedUprightQuads(SDL_Surface* target, const PixelClip& clip, SDL_Surface* texture,
                               const TriangleBatch& batch, BlendMode blend, bool linear,
                               StretchCache* cache = nullptr, const Texture2D* owner = nullptr);

// A rectangle of whole pixels in one colour, with SDL's rectangle fill arithmetic for each mode;
// the target must be ARGB8888.
void fillUprightRect(SDL_Surface* target, const PixelClip& clip, const PixelClip& rect, const Color4B& color,
                     BlendMode blend);

}  // namespace engine
