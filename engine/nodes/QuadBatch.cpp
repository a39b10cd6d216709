/*
 * Turns rectangles and fans into indexed triangles for the renderer. The add methods append
 * vertices in world space and matching indices to two vectors that grow together, and draw hands
 * both over in a single call with one texture and one blend mode, leaving them filled. drawQuad
 * builds the same corner and index layout on the stack for a caller with a single rectangle.
 */
#include "engine/nodes/QuadBatch.h"

namespace engine {
namespace {

// The triangles 0-1-2 and 1-3-2 share the diagonal from bottom right to top left and wind the same
// way.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

void corners(const AffineTransform& nodeToWorld, const Rect& rect, Vec2 out[4]) {
    out[0] = nodeToWorld.apply(Vec2(rect.getMinX(), rect.getMinY()));
    out[1] = nodeToWorld.apply(Vec2(rect.getMaxX(), rect.getMinY()));
    out[2] = nodeToWorld.apply(Vec2(rect.getMinX(), rect.getMaxY()));
    out[3] = nodeToWorld.apply(Vec2(rect.getMaxX(), rect.getMaxY()));
}

}  // namespace

void QuadBatch::addQuad(const Vec2 positions[4], const Vec2 uvs[4], const Color4B& color) {
    // Read before the vertices are pushed, because indices count from the start of the batch: a
    // second quad gets 4, 5, 6, 5, 7, 6.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(Vertex2D{positions[i], color, uvs[i]});
    for (int offset : kQuadIndices) indices_.push_back(base + offset);
}

void QuadBatch::addRect(const AffineTransform& nodeToWorld, const Rect& rect, const Vec2 uvs[4],
                        const Color4B& color) {
    Vec2 positions[4];
    corners(nodeToWorld, rect, positions);
    addQuad(positions, uvs, color);
}

void drawQuad(Renderer& renderer, const Texture2D* texture, const AffineTransform& nodeToWorld,
              const Rect& rect, const Vec2 uvs[4], const Color4B& color, BlendMode blend) {
    Vec2 positions[4];
    corners(nodeToWorld, rect, positions);
    const Vertex2D vertices[4] = {{positions[0], color, uvs[0]},
                                  {positions[1], color, uvs[1]},
                                  {positions[2], color, uvs[2]},
                                  {positions[3], color, uvs[3]}};
    renderer.drawTriangles(texture, vertices, 4, kQuadIndices, 6, blend);
}

void QuadBatch::addFan(const Vertex2D* vertices, size_t count) {
    if (count < 3) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // Every triangle starts at the first vertex, so five vertices give 0-1-2, 0-2-3 and 0-3-4,
    // shifted by base.
    for (size_t i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i));
        indices_.push_back(base + static_cast<int>(i) + 1);
    }
}

void QuadBatch::draw(Renderer& renderer, const Texture2D* texture, BlendMode blend) const {
    if (indices_.empty()) return;
    renderer.drawTriangles(texture, vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                           blend);
}

}  // namespace engine
