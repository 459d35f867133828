/*
 * Builds autoreleased scenes, anchored at the middle and sized once, in init, from the current
 * window size.
 */
#include "engine/core/Scene.h"

#include "engine/core/WinSize.h"

namespace engine {

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    setContentSize(winSize());
    return true;
}

}  // namespace engine
