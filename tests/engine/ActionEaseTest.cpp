#include <algorithm>
#include <string>

#include "ActionTestSupport.h"
#include "harness/CaseName.h"

using namespace engine;

namespace {

using harness::PrintTo;

struct EaseCase {
    const char* name;
    float (*fn)(float);
    float half;  // value at t = 0.5 (or at 0.25 for the in-out ones, see `at`)
    float at;
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, EndsExactlyAndFollowsTheStandardCurve) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(c.fn(0.0f), 0.0f);
    EXPECT_EQ(c.fn(1.0f), 1.0f);
    EXPECT_NEAR(c.fn(c.at), c.half, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EaseCurve,
                         ::testing::Values(EaseCase{"BackIn", easeBackIn, -0.0876975f, 0.5f},
                                           EaseCase{"BackOut", easeBackOut, 1.0876975f, 0.5f},
                                           EaseCase{"BackInOut", easeBackInOut, -0.0996818f, 0.25f},
                                           EaseCase{"BounceOut", easeBounceOut, 0.765625f, 0.5f},
                                           EaseCase{"BounceIn", easeBounceIn, 0.234375f, 0.5f},
                                           EaseCase{"BounceInOut", easeBounceInOut, 0.1171875f, 0.25f}),
                         ::testing::PrintToStringParamName());

class ActionEaseTest : public actiontest::ActionFixture {};

// The whole sequence is eased: time runs before the first move and past the
// second one, and the node still lands exactly on the end.
TEST_F(ActionEaseTest, BackInOutOverASequenceOvershootsBothEndsAndLandsExactly) {
    Node* n = addNode({0, 0});
    n->runAction(
        EaseBackInOut::create(Sequence::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100)))));
    float minX = 0, maxY = 0;
    for (int i = 0; i < 120; ++i) {
        tick();
        minX = std::min(minX, n->getPositionX());
        maxY = std::max(maxY, n->getPositionY());
        if (n->getPositionX() < 0) {
            EXPECT_EQ(n->getPositionY(), 0) << "second move started too early";
        }
    }
    EXPECT_LT(minX, -15);  // about -20 at the dip
    EXPECT_GT(maxY, 115);  // about 120 at the overshoot
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// The comb stroke: bounce over a whole sequence ending with a 0-second move.
TEST_F(ActionEaseTest, BounceOverASequenceRunsItsLastInstantMoveOnlyAtTheEnd) {
    Node* n = addNode({100, 100});
    n->runAction(EaseBounceInOut::create(
        Sequence::create(RotateTo::create(0.1f, -180), MoveTo::create(0.3f, Vec2(551, 855)),
                         MoveTo::create(0.3f, Vec2(233, 849)), MoveTo::create(0, Vec2(100000, 100000)))));
    for (int i = 0; i < 41; ++i) {
        tick();
        ASSERT_LT(n->getPositionX(), 1000) << "frame " << i;
    }
    tick(2);
    EXPECT_EQ(n->getRotation(), -180);
    EXPECT_EQ(n->getPosition(), Vec2(100000, 100000));
}

}  // namespace
