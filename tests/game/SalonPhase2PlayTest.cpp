// Phase 2 played from its start to the phase selection by touches alone.
#include <algorithm>

#include "Level_Screen.h"
#include "SalonPhase2Fixture.h"

using engine::Vec2;

namespace {

using Change = engine::SceneObserver::Change;

class SalonPhase2PlayTest : public salon_test::Phase2Test {
protected:
    bool pushedPhaseSelection() const {
        return std::any_of(sceneChanges().begin(), sceneChanges().end(), [](const SceneChange& c) {
            return c.change == Change::Push && c.scene->getChildrenCount() == 1 &&
                   dynamic_cast<Level_Screen*>(c.scene->getChildren().front()) != nullptr;
        });
    }
    void tintEar(bool right, int tag) {
        dropEarBrush(right);
        tapItem(salon->p2StripItems[tag - 1]);
        advance(3.5);
    }
};

TEST_F(SalonPhase2PlayTest, EveryTaskByTouchEndsThePhaseAndRaisesTheProgress) {
    ASSERT_NE(salon, nullptr);

    tintEar(false, 3);
    tintEar(true, 4);
    EXPECT_EQ(salon->p2StepCount, 1) << "ears";

    // Curler across the left hair, then the right; then the straightener back.
    stroke({{413, 130}, {186, 814}, {671, 805}}, 8, 0.3);
    advance(1.1);
    EXPECT_EQ(salon->p2StepCount, 2) << "curls";
    stroke({{248, 142}, {166, 784}, {631, 775}}, 8, 0.3);
    advance(1.1);
    EXPECT_EQ(salon->p2StepCount, 3) << "straightening";

    // A ribbon from the strip, and the strip closed by its done area.
    tapAt({674, 136});
    tapItem(salon->p2StripItems[2]);
    advance(0.6);
    tapAt({733, 373});
    EXPECT_EQ(salon->p2StepCount, 4) << "ribbon";

    cutPaw(1);
    advance(2.5);
    EXPECT_FALSE(pushedPhaseSelection());
    cutPaw(2);
    EXPECT_EQ(salon->p2StepCount, 5) << "nails";
    EXPECT_TRUE(salon->p2Finished);

    advance(3.1);
    EXPECT_TRUE(pushedPhaseSelection());
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 3);
    for (int step = 5; step <= 9; ++step) EXPECT_TRUE(salon->checkMarkDone[step]) << step;
}

}  // namespace
