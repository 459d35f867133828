#pragma once
// A phase-3 salon ready for touches, with touches given in the salon layer's
// own space (the layer is drawn squashed, so design points are converted).
#include <string>

#include "Charcter_cat.h"
#include "SalonFixture.h"

namespace salon_test {

template <class Base>
class Phase3Steps : public Base {
protected:
    using Vec2 = engine::Vec2;

    // Built for phase 3; touches come on 3 s after the phase start.
    Charcter_cat* start() {
        if (!this->open(3)) return nullptr;
        this->advance(3.1);
        this->clearAudio();
        this->clearLogs();
        return this->salon;
    }

    Vec2 world(Vec2 layerPoint) const { return this->salon->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { this->touchDown(world(p)); }
    void move(Vec2 p) { this->touchMove(world(p)); }
    void up(Vec2 p) { this->touchUp(world(p)); }

    // Finger down at `from`, `steps` moves ending at `to`, a frame before each;
    // the finger stays down.
    void slide(Vec2 from, Vec2 to, int steps = 4) {
        down(from);
        this->tick();
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            this->tick();
        }
    }
    void slideAndLift(Vec2 from, Vec2 to, int steps = 4) {
        slide(from, to, steps);
        up(to);
        this->tick();
    }
    void tapAt(Vec2 p) {
        down(p);
        this->tick();
        up(p);
        this->tick();
    }

    // Layer point of a node's centre (a child of the layer or of a picker's content).
    Vec2 centre(const engine::Node* node) const { return this->salon->convertToNodeSpace(this->centreOf(node)); }
};

using Phase3Test = Phase3Steps<SalonTest>;
template <class P>
using Phase3ParamTest = Phase3Steps<SalonParamTest<P>>;

}  // namespace salon_test
