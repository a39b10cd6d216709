// Textured quads gathered into one draw call (sprites, nine-slices, glyphs, particles).
#pragma once

#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class QuadBatch {
  public:
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    bool empty() const { return vertices_.empty(); }

    // Corners in world space and texture coordinates: bottom left, bottom right, top left, top right.
    void addQuad(const Vec2 positions[4], const Vec2 uvs[4], const Color4B& color);
    // A rectangle of node space under `nodeToWorld`.
    void addRect(const AffineTransform& nodeToWorld, const Rect& rect, const Vec2 uvs[4],
                 const Color4B& color);
    // A convex fan around vertices[0] (already in world space).
    void addFan(const Vertex2D* vertices, size_t count);

    void draw(Renderer& renderer, const Texture2D* texture, BlendMode blend) const;

  private:
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
};

// One rectangle of node space, drawn at once without a batch.
void drawQuad(Renderer& renderer, const Texture2D* texture, const AffineTransform& nodeToWorld,
              const Rect& rect, const Vec2 uvs[4], const Color4B& color, BlendMode blend);

}  // namespace engine
