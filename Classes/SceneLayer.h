#pragma once
// The two factories every scene layer has: its `create` builds a new layer and
// hands it to reference counting, its `scene` wraps one in a new scene.
#include "engine/core/Scene.h"

// Builds `layer` (just allocated); null when its build fails.
template <class L>
L* buildLayer(L* layer) {
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    if (layer) layer->release();
    return nullptr;
}

// A new scene holding one new L.
template <class L>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(L::create());
    return scene;
}
