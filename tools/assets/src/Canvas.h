// An RGBA picture being drawn: anti-aliased shapes composited "over" what is already there.
#pragma once

#include <utility>
#include <vector>

#include "Colour.h"

struct SDL_Surface;

namespace assets {

// Pixel coordinates, top-left origin, y down (picture space, not the game's design space).
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

Box inset(const Box& box, float by);

class Canvas {
  public:
    Canvas(int width, int height);  // fully transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }  // owned by the canvas, ARGB8888
    Box bounds() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }
    Rgba pixel(int x, int y) const;

    // Filled rounded rectangle with a vertical gradient from top to bottom.
    void roundRect(const Box& box, float radius, Rgba top, Rgba bottom);
    void roundRectStroke(const Box& box, float radius, float width, Rgba colour);
    void ellipse(float cx, float cy, float rx, float ry, Rgba colour);
    // Radial fall-off from the colour at the centre to nothing at the radius.
    void softDot(float cx, float cy, float radius, Rgba colour);
    void polygon(const std::vector<std::pair<float, float>>& points, Rgba colour);
    // Makes a rounded rectangle transparent again (a window in a frame).
    void clear(const Box& box, float radius);
    // Composites another ARGB8888 surface with its top-left corner at (x, y).
    void blit(SDL_Surface* source, int x, int y);

  private:
    void blend(int x, int y, Rgba colour, float coverage);
    uint32_t* row(int y) const;
    template <typename Coverage>
    void shade(const Box& area, Coverage coverage, Rgba top, Rgba bottom);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace assets
