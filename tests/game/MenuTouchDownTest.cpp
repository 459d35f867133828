// The touch-down menu: when its item fires, the point it publishes, and that
// it never swallows the touch.
#include <string>
#include <vector>

#include "GlobalState.h"
#include "MenuTouchDown.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

using engine::Vec2;

// Records the touch-downs that reach the scene's own standard handler.
class TouchLayer : public engine::Layer {
public:
    static TouchLayer* create() {
        auto* l = new TouchLayer();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void ccTouchesBegan(const engine::TouchSet& touches) override { began += static_cast<int>(touches.size()); }
    int began = 0;
};

// Menu at the window centre (384, 512); A at (284, 512), B at (484, 512), each 64 x 64.
const Vec2 kOnA{284, 512}, kOnB{484, 512}, kOnNothing{384, 800};

class MenuTouchDownTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        layer = runLayer(TouchLayer::create());
        holder = engine::Node::create();
        layer->addChild(holder);
        menu = MenuTouchDown::create(item("A", -100), item("B", 100), nullptr);
        holder->addChild(menu);
        tick();
    }

    engine::MenuItemImage* item(const std::string& name, float x) {
        auto* it = engine::MenuItemImage::create(name + ".png", name + "_on.png", [this, name](engine::Ref*) {
            fired.push_back(name);
            pointAtFire.push_back(touchPoint);
        });
        it->setPosition(x, 0);
        return it;
    }

    TouchLayer* layer = nullptr;
    engine::Node* holder = nullptr;
    MenuTouchDown* menu = nullptr;
    std::vector<std::string> fired;
    std::vector<Vec2> pointAtFire;
};

struct GestureCase {
    const char* name;
    bool flag;
    std::vector<Vec2> path;  // down, moves..., up at the last point
    std::vector<std::string> firedAtDown;
    std::vector<std::string> firedInTotal;
};

class MenuTouchDownGestureTest : public MenuTouchDownTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(MenuTouchDownGestureTest, FiresAtDownOnlyWithTheFlagAndAtUpOnTheItemUnderTheFinger) {
    const GestureCase& c = GetParam();
    foodEatTouchFlag = c.flag;
    touchDown(c.path.front());
    EXPECT_EQ(fired, c.firedAtDown);
    for (size_t i = 1; i < c.path.size(); ++i) {
        tick();
        touchMove(c.path[i]);
    }
    tick();
    touchUp(c.path.back());
    EXPECT_EQ(fired, c.firedInTotal);
    for (const Vec2& p : pointAtFire) EXPECT_EQ(p, c.path.front());  // the touch-down point
    EXPECT_EQ(layer->began, 1);  // the scene's own handler saw the touch too
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, MenuTouchDownGestureTest,
    ::testing::Values(GestureCase{"TapFlagOff", false, {kOnA}, {}, {"A"}},
                      GestureCase{"TapFlagOn", true, {kOnA}, {"A"}, {"A", "A"}},
                      GestureCase{"DragOffFlagOn", true, {kOnA, {300, 600}, kOnNothing}, {"A"}, {"A"}},
                      GestureCase{"DragOffFlagOff", false, {kOnA, kOnNothing}, {}, {}},
                      GestureCase{"DownOnALiftOnBFlagOff", false, {kOnA, {384, 512}, kOnB}, {}, {"B"}},
                      GestureCase{"DownOnALiftOnBFlagOn", true, {kOnA, kOnB}, {"A"}, {"A", "B"}},
                      GestureCase{"MissFlagOn", true, {kOnNothing}, {}, {}}),
    ::testing::PrintToStringParamName());

TEST_F(MenuTouchDownTest, HiddenAncestorClaimsNothingHiddenMenuStillReacts) {
    foodEatTouchFlag = true;
    holder->setVisible(false);
    tap(kOnA);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(touchPoint, kOnA);  // published before the checks

    holder->setVisible(true);
    menu->setVisible(false);
    tap(kOnB);
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(layer->began, 2);
}

TEST_F(MenuTouchDownTest, RegistersAtPriorityZeroWithoutSwallowing) {
    EXPECT_EQ(menu->getTouchPriority(), 0);
    EXPECT_FALSE(menu->isSwallowsTouches());
    EXPECT_EQ(menu->getTouchMode(), engine::TouchMode::OneByOne);
    // A second finger on the other item re-targets the menu.
    touchDown(kOnA, 0);
    touchDown(kOnB, 1);
    touchUp(kOnB, 1);
    EXPECT_EQ(fired, std::vector<std::string>{"B"});
    // Not tracking any more: logged, and the step still fires the current item.
    touchUp(kOnA, 0);
    EXPECT_TRUE(findLog("invalid state"));
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "B"}));
}

TEST_F(MenuTouchDownTest, ItemsRemovedDuringAPressAreNotTouchedAgain) {
    foodEatTouchFlag = true;
    touchDown(kOnA);
    menu->removeAllChildren();  // bypasses the menu's own removeChild
    tick();
    touchMove(kOnB);
    tick();
    touchUp(kOnB);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});  // only the touch-down fire
}

}  // namespace
