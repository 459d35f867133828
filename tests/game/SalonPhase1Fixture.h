#pragma once
// A fresh salon on phase 1, touchable (its 3 s start pause over), driven by
// finger events given in the salon layer's own design space.
#include <string>
#include <utility>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "harness/Harness.h"

namespace phase1 {

using engine::Size;
using engine::Vec2;

// Picture sizes a test needs (every other picture is 64 x 64).
using Sizes = std::vector<std::pair<const char*, Size>>;

template <class Base>
class Fixture : public Base {
protected:
    // Builds the salon for phase 1 and waits out the start pause.
    Charcter_cat* open(const Sizes& sizes = {}) {
        for (const auto& [file, size] : sizes) this->setPictureSize(file, size);
        Which_Phase = 1;
        engine::Scene* scene = Charcter_cat::scene();
        this->run(scene);
        salon = dynamic_cast<Charcter_cat*>(scene->getChildren().front());
        this->advance(3.1);
        this->clearAudio();
        this->clearLogs();
        return salon;
    }

    Vec2 world(Vec2 layerPoint) const { return salon->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { this->touchDown(world(p)); }
    void move(Vec2 p) { this->touchMove(world(p)); }
    void up(Vec2 p) { this->touchUp(world(p)); }
    void tapAt(Vec2 p) {
        down(p);
        this->tick();
        up(p);
        this->tick();
    }
    // Finger down on a node's place (in the layer's space).
    void downOn(const engine::Node* node) { down(node->getPosition()); }
    // `count` moves over `p`, a frame after each, one unit apart so each is a move.
    void moves(Vec2 p, int count) {
        for (int i = 0; i < count; ++i) {
            move(p + Vec2(i % 2 ? 0.5f : 0.0f, 0));
            this->tick();
        }
    }

    Charcter_cat* salon = nullptr;
};

using Test = Fixture<harness::HeadlessTest>;
template <class P>
using ParamTest = Fixture<harness::HeadlessParamTest<P>>;

}  // namespace phase1
