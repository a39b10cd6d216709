/*
 * Forwards triangle draws with vertex alpha multiplied by a factor clamped to 0..1: unchanged at
 * 1, dropped at 0, otherwise from a scaled copy, so the caller's vertices stay untouched.
 */
#include "engine/core/OpacityRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void OpacityRenderer::drawTriangles(const Texture2D* texture, const Vertex2D* vertices, size_t vertexCount,
                                    const int* indices, size_t indexCount, BlendMode blend) {
    const float factor = std::clamp(opacity_, 0.0f, 1.0f);
    if (factor >= 1) {
        inner_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    if (factor <= 0) return;
    scaled_.assign(vertices, vertices + vertexCount);
    // Rounds to nearest: alpha 255 at factor 0.5 is 127.5, stored as 128.
    for (Vertex2D& v : scaled_) v.color.a = static_cast<uint8_t>(std::lround(v.color.a * factor));
    inner_.drawTriangles(texture, scaled_.data(), vertexCount, indices, indexCount,
                         blend == BlendMode::Opaque ? BlendMode::Alpha : blend);
}

}  // namespace engine
