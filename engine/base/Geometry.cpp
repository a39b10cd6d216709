/*
 * Computes with rectangles and affine transforms by value, leaving the operands unchanged.
 * Rectangle results are built from minimum and maximum edges, which presumes widths and heights
 * that are not negative. Transforms are chained with concat() and undone with inverse(), up to
 * float rounding.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::intersectsRect(const Rect& o) const {
    // The comparisons are strict, so rectangles that merely touch do intersect: x ranges 0..10 and
    // 10..20 give true, while intersection() returns a zero size for them.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::unionWith(const Rect& o) const {
    // An empty rectangle still counts through its origin: a default one joined with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}.
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& o) const {
    const float minX = std::max(getMinX(), o.getMinX());
    const float minY = std::max(getMinY(), o.getMinY());
    const float maxX = std::min(getMaxX(), o.getMaxX());
    const float maxY = std::min(getMaxY(), o.getMaxY());
    if (maxX <= minX || maxY <= minY) return {minX, minY, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::scale(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    // With y up a positive angle turns counterclockwise, hence the minus sign: 90 degrees takes
    // (1, 0) to (0, -1).
    const float r = -degrees * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme one. The unit
    // square turned by 90 degrees has the box {0, -1, 1, 1}.
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // Order matters: scale(2, 2) followed by translation(5, 0) takes x = 1 to 7, the reverse order
    // takes it to 12.
    return {t.a * a + t.c * b, t.b * a + t.d * b,          t.a * c + t.c * d,
            t.b * c + t.d * d, t.a * tx + t.c * ty + t.tx, t.b * tx + t.d * ty + t.ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A zero determinant, as from scale(0, 1), flattens the plane and has no inverse; the identity
    // avoids the division by zero.
    if (det == 0) return identity();
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

}  // namespace engine
