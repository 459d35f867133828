// Squash-and-stretch effects on a sprite.
#include <algorithm>

#include "GlobalState.h"
#include "MyEffect.h"
#include "harness/Harness.h"

namespace {

// Runs each jelly effect on one sprite and samples its scale, position and number of running
// actions while test time is stepped forward. SetUp builds a new scene and sprite for each test,
// so no action carries over from the one before. Samples near a moving value get a loose
// tolerance, while the resting scale is compared as a float, because an effect has to end on it
// whatever scale it began with.
class MyEffectTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        run(engine::Scene::create());
        sprite = engine::Sprite::create("louse.png");
        sprite->setPosition(300, 400);
        runningScene()->addChild(sprite);
    }
    engine::Sprite* sprite = nullptr;
};

class ShakingJellyTest : public MyEffectTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShakingJellyTest, EndsAtScaleOneAfterFiveSteps) {
    sprite->setScale(GetParam());
    // Five steps of 0.1 s end at 0.5 s: the samples below fall at 0.05 s (step one), 0.45 s (step
    // five, still running) and 0.55 s (over).
    MyEffect::ShakingJelly(sprite, 0.1f, 99.0f);
    advance(0.05);
    // A start of 0.3 has to grow, so it must already be above 0.3; a start of 2.5 has to shrink,
    // so it is still above 1.2.
    EXPECT_GT(sprite->getScaleX(), GetParam() < 1.2f ? GetParam() : 1.2f);  // on its way to 1.2
    advance(0.4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    advance(0.1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(StartScales, ShakingJellyTest, ::testing::Values(0.0f, 0.3f, 1.0f, 2.5f));

TEST_F(MyEffectTest, ShakingJellyStretchesEachAxisInTurn) {
    MyEffect::ShakingJelly(sprite, 0.1f, 0);
    // Ends of steps 1..4.
    const float expected[][2] = {{1.2f, 1.2f}, {1.0f, 1.2f}, {1.2f, 1.0f}, {1.0f, 1.2f}};
    for (const auto& step : expected) {
        advance(0.1);
        EXPECT_NEAR(sprite->getScaleX(), step[0], 0.03);
        EXPECT_NEAR(sprite->getScaleY(), step[1], 0.03);
    }
}

TEST_F(MyEffectTest, SimpleJellyAlsoEndsAtScaleOne) {
    sprite->setScale(0.5f);
    MyEffect::SimpleJelly(sprite, 0.2f, 0);
    advance(1.05);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
}

TEST_F(MyEffectTest, SmartJellySquashesThenSpringsBackWithOvershoot) {
    MyEffect::SmartJelly(sprite, 0.5f, 0.2f);
    advance(0.2);
    EXPECT_NEAR(sprite->getScaleY(), 0.4f, 0.05);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    float highest = 0;
    // The overshoot is brief, so the peak is gathered tick by tick; one sample could miss it.
    for (int i = 0; i < 40; ++i) {
        tick();
        highest = std::max(highest, sprite->getScaleY());
    }
    EXPECT_GT(highest, 1.01f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
}

TEST_F(MyEffectTest, BouncingJellyWaitsJumpsOnTheSpotAndSettles) {
    MyEffect::BouncingJelly(sprite, 0.1f, 0.3f);
    // Just short of the 0.3 s delay. The jump that follows peaks 25 above the start height of 400.
    advance(0.28);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);  // still the delay
    float highest = 400;
    for (int i = 0; i < 30; ++i) {
        tick();
        highest = std::max(highest, sprite->getPositionY());
    }
    EXPECT_NEAR(highest, 425.0f, 1.0f);
    advance(0.1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_NEAR(sprite->getPositionX(), 300.0f, 1e-3);
    EXPECT_NEAR(sprite->getPositionY(), 400.0f, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
}

}  // namespace
