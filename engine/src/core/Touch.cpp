/*
 * Keeps a touch's current and previous points; a first report makes them equal.
 */
#include "engine/core/Touch.h"

namespace engine {

void Touch::setTouchInfo(const Vec2& designPoint, const Vec2& viewPoint, bool first) {
    previous_ = first ? designPoint : location_;
    location_ = designPoint;
    locationInView_ = viewPoint;
}

}  // namespace engine
