/*
 * Checks a progress bar on a 200 x 20 picture, from the stored percentage to what is drawn. The
 * fixture registers the picture size before a bar is made, because the expected rectangles are
 * worked out from it. Percentages are set directly or driven by actions as the clock advances,
 * then read back, turned into a visible rectangle or observed as recorded draw calls.
 */
#include <cmath>
#include <limits>

#include "ServiceTestSupport.h"

using namespace engine;

namespace {

class ProgressTimerTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        setPictureSize("svc_bar.png", Size(200, 20));
    }
    ProgressTimer* makeBar(Vec2 midpoint = {0, 0}, Vec2 rate = {1, 0}) {
        auto* bar = add(ProgressTimer::create(Sprite::create("svc_bar.png")));
        bar->setType(ProgressTimerType::Bar);
        bar->setMidpoint(midpoint);
        bar->setBarChangeRate(rate);
        return bar;
    }
};

TEST_F(ProgressTimerTest, PercentageIsClampedAndReadBackAsStored) {
    auto* bar = makeBar();
    const struct {
        // Values are compared exactly, so 0.1f must come back unrounded. NaN must read as 0; it
        // never equals itself, so a stored NaN would fail the comparison.
        float set, read;
    } cases[] = {{-5, 0}, {0, 0}, {0.1f, 0.1f}, {25, 25}, {95, 95}, {100, 100}, {150, 100},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.read) << "set " << c.set;
    }
}

TEST_F(ProgressTimerTest, VisiblePartFollowsMidpointAndChangeRate) {
    const struct {
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    } cases[] = {
        {{0, 0}, {1, 0}, 50, {0, 0, 100, 20}},      // fills from the left
        {{0, 0}, {1, 0}, 100, {0, 0, 200, 20}},
        {{1, 0}, {1, 0}, 25, {150, 0, 50, 20}},     // from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},  // from the middle out
        {{0, 0}, {0, 1}, 50, {0, 0, 200, 10}},      // from the bottom
        {{0, 0}, {1, 0}, 0, {0, 0, 0, 20}},
    };
    auto* bar = makeBar();
    // One bar serves all cases, so midpoint, rate and percentage are set again every time. Width
    // is 200 times the fraction and the left edge is midpoint.x times the unused width: 25 % from
    // the right gives width 50 and x = 1 * 150.
    for (const auto& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        Rect r = bar->visibleRect();
        EXPECT_NEAR(r.origin.x, c.visible.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.visible.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.visible.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.visible.size.height, 1e-3);
    }
}

TEST_F(ProgressTimerTest, FromToShowsTheValueInFlightAndEndsExactly) {
    auto* bar = makeBar();
    bar->runAction(ProgressFromTo::create(0.5f, 0.1f, 50));
    advance(0.25f);
    // Halfway from 0.1 to 50 is about 25, and the wide bounds leave room for frame rounding.
    EXPECT_GT(bar->getPercentage(), 20);
    EXPECT_LT(bar->getPercentage(), 30);
    advance(0.5f);
    EXPECT_EQ(bar->getPercentage(), 50);

    bar->runAction(ProgressFromTo::create(0.5f, 50, 100));
    advance(1);
    EXPECT_EQ(bar->getPercentage(), 100);

    bar->setPercentage(40);
    // No start value is given, so the action starts from the current 40 and passes 50 halfway.
    bar->runAction(ProgressTo::create(1, 60));
    advance(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    advance(1);
    EXPECT_EQ(bar->getPercentage(), 60);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheVisiblePart) {
    auto* bar = makeBar();
    bar->setPosition(400, 836);
    EXPECT_TRUE(draw().calls.empty()) << "0 % draws nothing";

    bar->setPercentage(50);
    auto calls = draw().calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, "push");
    // The clip is in world space: a bar centred on (400, 836) has its lower left corner at (300,
    // 826), and half of its 200 width is 100.
    EXPECT_EQ(calls[0].clip, Rect(300, 826, 100, 20));
    EXPECT_EQ(calls[1].kind, "texture");
    EXPECT_EQ(calls[1].texture->getName(), "svc_bar.png");
    EXPECT_EQ(calls[1].toWorld.apply({0, 0}), Vec2(300, 826));
    EXPECT_EQ(calls[2].kind, "pop");
}

}  // namespace
