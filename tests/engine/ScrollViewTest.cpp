/*
 * Checks a horizontally scrolling view inside a scaled layer: how its offset is limited, which
 * touches drag it and how its drawing is clipped. Touches are sent in world coordinates, so the
 * tests convert layer points first, while offsets are read in the layer's own units. The layer
 * records the touches it receives, which shows whether a touch was shared with it or swallowed by
 * a menu in the view.
 */
#include "ServiceTestSupport.h"

using namespace engine;

namespace {

// A layer with standard touches that records what reaches it.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() {
        auto* l = new RecordingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // One letter is added per call, so a full touch reads "bme" and the order is checked along
    // with the count.
    void ccTouchesBegan(const TouchSet&) override { events += "b"; }
    void ccTouchesMoved(const TouchSet&) override { events += "m"; }
    void ccTouchesEnded(const TouchSet&) override { events += "e"; }
    std::string events;
};

// A salon-like set-up: a layer scaled (0.5, 0.8) about its centre holding a
// 650 x 150 view at (57, 150) whose content is 900 wide.
class ScrollViewTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        layer_ = add(RecordingLayer::create());
        layer_->setScale(0.5f, 0.8f);
        layer_->setTouchEnabled(true);
        view_ = ScrollView::create(Size(650, 150));
        layer_->addChild(view_, 81);
        view_->setPosition(57, 150);
        view_->setContentSize(Size(900, 150));
        view_->setDirection(ScrollDirection::Horizontal);
    }
    // Layer point to world point.
    static Vec2 world(Vec2 p) { return {384 + (p.x - 384) * 0.5f, 512 + (p.y - 512) * 0.8f}; }
    // Takes layer points. For example (416, 200) becomes (400, 262.4) in the world, and a 100-unit
    // move along x in the layer is 50 in the world.
    void swipe(Vec2 from, Vec2 to) {
        touchDown(world(from));
        touchMove(world(to));
        touchUp(world(to));
    }

    RecordingLayer* layer_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, OffsetIsClampedBetweenViewMinusContentAndZero) {
    // The lower limit is the view width minus the content width, 650 - 900.
    EXPECT_EQ(view_->minContainerOffset().x, -250);
    const struct {
        float set, read;
    } cases[] = {{-100, -100}, {-300, -250}, {50, 0}, {-250, -250}, {0, 0}};
    for (const auto& c : cases) {
        view_->setContentOffset(Vec2(c.set, 0));
        EXPECT_EQ(view_->getContentOffset(), Vec2(c.read, 0)) << "set " << c.set;
    }
    view_->setContentOffset(Vec2(-200, 0));
    // The limit becomes 650 - 700 = -50, so the stored -200 has to move without another call to
    // setContentOffset.
    view_->setContentSize(Size(700, 150));
    EXPECT_EQ(view_->getContentOffset().x, -50) << "a narrower content re-clamps";
    // Here 650 - 300 would be a positive limit, and the offset must not follow it.
    view_->setContentSize(Size(300, 150));
    EXPECT_EQ(view_->getContentOffset().x, 0) << "content narrower than the view stays at 0";
}

TEST_F(ScrollViewTest, AFingerStartingInsideTheViewDragsAndTheLayerStillGetsIt) {
    swipe({416, 200}, {316, 260});  // inside; the move is 100 to the left in the layer
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -100);
    EXPECT_EQ(view_->getContentOffset().y, 0) << "horizontal only";
    EXPECT_EQ(layer_->events, "bme");

    // Long swipes push past both ends: 1000 to the left stops at -250, and 800 back to the right
    // stops at 0.
    swipe({600, 200}, {-400, 200});
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -250);
    swipe({100, 200}, {900, 200});
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 0);
    EXPECT_FALSE(view_->isDragging());
}

// Switched off in the middle of a drag, the view hears no end for that finger;
// switched on again, the next finger drags.
TEST_F(ScrollViewTest, AViewSwitchedOffMidDragDragsAgainOnceOn) {
    touchDown(world({416, 200}));
    view_->setTouchEnabled(false);
    view_->setTouchEnabled(true);
    // The finger went down before the switch-off, so switching on again must not let it resume its
    // drag.
    touchMove(world({316, 200}));
    touchUp(world({316, 200}));
    EXPECT_EQ(view_->getContentOffset().x, 0);
    swipe({416, 200}, {316, 200});
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -100);
}

TEST_F(ScrollViewTest, OnlyTouchesInsideTheTransformedViewDrag) {
    // World points inside the untransformed rectangle but outside the view in
    // the layer's space, and the reverse.
    const struct {
        Vec2 worldStart;
        // Scaled by the layer, the view spans about x 220.5 to 545.5 and y 222.4 to 342.4 in the
        // world. (400, 210) is therefore below it and (560, 250) to its right.
        bool drags;
    } cases[] = {{{400, 210}, false}, {{400, 335}, true}, {{560, 250}, false}, {{230, 250}, true}};
    for (const auto& c : cases) {
        // Starting between the two limits leaves room to move, so an unchanged offset means no
        // drag and not a clamped one.
        view_->setContentOffset(Vec2(-100, 0));
        touchDown(c.worldStart);
        touchMove(c.worldStart + Vec2(20, 0));
        touchUp(c.worldStart + Vec2(20, 0));
        EXPECT_EQ(view_->getContentOffset().x != -100, c.drags) << c.worldStart.x << "," << c.worldStart.y;
    }
    view_->setContentOffset(Vec2(-100, 0));
    view_->setVisible(false);
    swipe({416, 200}, {316, 200});
    EXPECT_EQ(view_->getContentOffset().x, -100) << "a hidden view does not drag";
}

TEST_F(ScrollViewTest, MenusInsideGetTheirTapsFirstThroughTheOffset) {
    int taps = 0;
    auto* item = MenuItemImage::create("svc_item.png", "svc_item.png", [&taps](Ref*) { ++taps; });
    auto* menu = Menu::create(item);
    menu->setPosition(100, 75);
    view_->addChild(menu, 100);
    // Children given to the view end up in its container, which is what makes them move with the
    // offset.
    ASSERT_EQ(menu->getParent(), view_->getContainer());

    // The menu at (100, 75) in a view at (57, 150) lies at (157, 225) in the layer. The finger
    // drifts by 7 and still counts as a tap.
    swipe({157, 225}, {150, 225});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view_->getContentOffset().x, 0) << "the menu swallowed the touch";
    EXPECT_EQ(layer_->events, "");

    view_->setContentOffset(Vec2(-100, 0));
    // An offset of -100 shifts the menu from x = 157 to 57, so the tap lands only if hit testing
    // includes the offset.
    swipe({57, 225}, {57, 225});
    EXPECT_EQ(taps, 2);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewInWorldSpace) {
    auto* inside = Sprite::create("svc_item.png");
    view_->addChild(inside);
    auto calls = draw().calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, "push");
    // Opposite corners of the view in the layer: 57 + 650 = 707 and 150 + 150 = 300. The clip has
    // to be these corners after the layer's scale.
    Vec2 low = world({57, 150}), high = world({707, 300});
    EXPECT_NEAR(calls[0].clip.getMinX(), low.x, 1e-3);
    EXPECT_NEAR(calls[0].clip.getMinY(), low.y, 1e-3);
    EXPECT_NEAR(calls[0].clip.getMaxX(), high.x, 1e-3);
    EXPECT_NEAR(calls[0].clip.getMaxY(), high.y, 1e-3);
    EXPECT_EQ(calls[1].kind, "texture");
    EXPECT_EQ(calls[2].kind, "pop");
    EXPECT_EQ(view_->viewRectInWorld(), calls[0].clip);
}

}  // namespace
