#include "engine/input/Menu.h"

namespace engine {

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item or the whole scene.
    retain();
    Callback cb = callback_;
    cb(this);
    release();
}

}  // namespace engine
