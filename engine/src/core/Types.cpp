/*
 * Composes and inverts 2D affine transforms and finds the bounding box of a transformed rectangle.
 */
#include "engine/core/Types.h"

#include <algorithm>

namespace engine {

// Applies this transform first and `o` second, so order matters: a move by 2 in x, then a scale by
// 3, gives tx = 2 * 3 + 0 = 6.
AffineTransform AffineTransform::then(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = tx * o.a + ty * o.c + o.tx;
    r.ty = tx * o.b + ty * o.d + o.ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity and no error.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = inv * d;
    r.b = -inv * b;
    r.c = -inv * c;
    r.d = inv * a;
    r.tx = inv * (c * ty - d * tx);
    r.ty = inv * (b * tx - a * ty);
    return r;
}

// All four corners are mapped, because after a rotation any of them can be the extreme one.
Rect AffineTransform::applyRect(const Rect& rc) const {
    Vec2 p[4] = {apply({rc.getMinX(), rc.getMinY()}), apply({rc.getMaxX(), rc.getMinY()}),
                 apply({rc.getMinX(), rc.getMaxY()}), apply({rc.getMaxX(), rc.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
