// Points, sizes, rectangles and 2D affine transforms in design points (origin bottom left, y up).
#pragma once

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
    static Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges included, so a tap exactly on a border counts as inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& o) const;
    Rect unionWith(const Rect& o) const;
    // The overlap of two rectangles; an empty rectangle where they do not overlap.
    Rect intersection(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scale(float sx, float sy);
    // Clockwise rotation in degrees, as nodes rotate.
    static AffineTransform rotationDegrees(float degrees);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;  // bounding box of the transformed rectangle
    // this first, then `then`: result(p) == then.apply(this->apply(p)).
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform inverse() const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace engine
