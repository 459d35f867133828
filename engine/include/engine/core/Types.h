/*
 * Plain values copied freely, with no ownership or shared state. Vec2 and Size make up Rect, whose
 * edges are computed from origin and size on each call, so changing either field can't leave a
 * stale edge. AffineTransform carries points and rectangles from one coordinate space to another.
 * Default construction gives zero geometry, white opaque colours and the identity transform.
 */
#pragma once
// Value types of the engine: points, sizes, rectangles, colours and affine transforms.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison with no tolerance, so results of different arithmetic may differ in
    // the last bit.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges are inside.
    bool containsPoint(const Vec2& p) const {
        // A zero-size rectangle still contains its origin; a negative width or height puts max
        // below min, so nothing is inside.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch at an edge or a corner intersect.
    bool intersectsRect(const Rect& o) const {
        // Tests for a gap on either axis. With (0, 0, 10, 10) and (10, 10, 5, 5), 10 < 10 is
        // false, so the shared corner counts.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    // Channels are not clamped, so this type can also hold variances and negative changes such as
    // a particle's deltaColor.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { AffineTransform t; t.tx = x; t.ty = y; return t; }
    // With a = d = 2, b = c = 0 and tx = 10, point (3, 4) becomes (16, 8): scaling comes before
    // the offset.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Result applies `this` first, then `outer`.
    AffineTransform then(const AffineTransform& outer) const;
    // Exists mathematically only when a*d - b*c is not zero; a scale of 0 on one axis has no
    // inverse.
    AffineTransform inverse() const;
    // Under rotation the box outgrows the shape: a unit square turned 45 degrees gives a box about
    // 1.41 wide.
    Rect applyRect(const Rect& r) const;  // axis-aligned box of the transformed rectangle
};

}  // namespace engine
