#pragma once
// A phase-3 salon ready for touches, with touches given in the salon layer's
// own space (the layer is drawn squashed, so design points are converted).
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "SalonFixture.h"

namespace salon_test {

class Phase3Test : public SalonTest {
protected:
    using Vec2 = engine::Vec2;

    // Built for phase 3; touches come on 3 s after the phase start.
    Charcter_cat* start() {
        if (!open(3)) return nullptr;
        advance(3.1);
        clearAudio();
        clearLogs();
        return salon;
    }

    Vec2 world(Vec2 layerPoint) const { return salon->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { touchDown(world(p)); }
    void move(Vec2 p) { touchMove(world(p)); }
    void up(Vec2 p) { touchUp(world(p)); }

    // Finger down at `from`, `steps` moves ending at `to`, a frame before each;
    // the finger stays down.
    void slide(Vec2 from, Vec2 to, int steps = 4) {
        down(from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            tick();
        }
    }
    void slideAndLift(Vec2 from, Vec2 to, int steps = 4) {
        slide(from, to, steps);
        up(to);
        tick();
    }
    void tapAt(Vec2 p) {
        down(p);
        tick();
        up(p);
        tick();
    }

    // Layer point of a node's centre (a child of the layer or of a picker's content).
    Vec2 centre(const engine::Node* node) const { return salon->convertToNodeSpace(centreOf(node)); }

    int played(const std::string& file) const { return countEffect(file); }
};

}  // namespace salon_test
