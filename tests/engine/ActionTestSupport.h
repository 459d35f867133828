#pragma once
// The harness with a running scene to put nodes in, and frames of any length.
#include "harness/Harness.h"

namespace actiontest {

class ActionFixture : public harness::HeadlessTest {
protected:
    void SetUp() override { scene_ = run(engine::Scene::create()); }

    template <class T>
    T* add(T* node) {
        scene_->addChild(node);
        return node;
    }
    engine::Node* addNode(engine::Vec2 at = {}) {
        engine::Node* n = add(engine::Node::create());
        n->setPosition(at);
        return n;
    }
    // `frames` frames of `dt` seconds.
    void step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tickDt(dt);
    }

    engine::Scene* scene_ = nullptr;
};

}  // namespace actiontest
