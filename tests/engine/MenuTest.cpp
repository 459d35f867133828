// Image menus: when they claim a touch and when they fire.
#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

// Gives each test a running scene with one layer, and a 100 x 60 button picture so that hit areas
// are known: an item at (200, 200) spans x 150 to 250 and y 170 to 230.
class MenuTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        scene = run(Scene::create());
        layer = Layer::create();
        scene->addChild(layer);
        // Has to be in place before a test makes its items, which take their size from this
        // picture.
        setPictureSize("button.png", Size(100, 60));
    }
    // A one-item menu at (0, 0) with its item at `at`, counting its firings.
    Menu* addMenu(Node* parent, Vec2 at, int* fired) {
        // The callback writes through the caller's pointer, so the counter must outlive the
        // touches that can reach the menu.
        MenuItemImage* item = MenuItemImage::create("button.png", "button_on.png", [fired](Ref*) { ++*fired; });
        item->setPosition(at);
        Menu* m = Menu::create(item, nullptr);
        // With the menu at the origin, the item's position reads directly in the parent's space.
        m->setPosition(0, 0);
        parent->addChild(m);
        return m;
    }
    // Needs a menu that still has its item: front() on an empty child list is undefined. The cast
    // holds because addMenu puts in nothing but a menu item.
    MenuItem* itemOf(Menu* m) { return static_cast<MenuItem*>(m->getChildren().front()); }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

TEST_F(MenuTest, FiresAtTouchUpInsideOnly) {
    int fired = 0;
    Menu* m = addMenu(layer, Vec2(200, 200), &fired);
    touchDown(Vec2(240, 220));
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(itemOf(m)->isSelected());
    touchUp(Vec2(240, 220));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(itemOf(m)->isSelected());

    drag(Vec2(200, 200), Vec2(400, 200), 4);  // slides off before lifting
    EXPECT_EQ(fired, 1);
    tap(Vec2(251, 200));  // just outside the 100-wide picture
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ClaimsOnlyWhenItsTreeAndTheItemAreVisibleAndEnabled) {
    struct Case {
        const char* what;
        std::function<void(Menu*, Node* holder)> spoil;
    };
    const std::vector<Case> cases = {
        {"hidden ancestor", [](Menu*, Node* holder) { holder->setVisible(false); }},
        {"hidden menu", [](Menu* m, Node*) { m->setVisible(false); }},
        {"disabled menu", [](Menu* m, Node*) { m->setEnabled(false); }},
        {"hidden item", [](Menu* m, Node*) { m->getChildren().front()->setVisible(false); }},
        {"disabled item", [](Menu* m, Node*) { static_cast<MenuItem*>(m->getChildren().front())->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        Node* holder = Node::create();
        layer->addChild(holder);
        int fired = 0;
        Menu* m = addMenu(holder, Vec2(200, 200), &fired);
        c.spoil(m, holder);
        // The layer under it gets the touch instead.
        auto* under = Layer::create();
        int layerTouches = 0;
        // A layer that counts touches through n. The handler dereferences n unchecked, so it must
        // be set before a touch arrives.
        struct Counting : Layer {
            int* n = nullptr;
            void ccTouchesBegan(const TouchSet&) override { ++*n; }
        };
        // Built with new, so the steps init and autorelease are done by hand; being added to a
        // parent then keeps it alive.
        auto* counting = new Counting();
        counting->init();
        counting->n = &layerTouches;
        counting->autorelease();
        counting->setTouchEnabled(true);
        under->addChild(counting);
        layer->addChild(under);
        tap(Vec2(200, 200));
        EXPECT_EQ(fired, 0) << c.what;
        // No firing alone would also fit a menu that swallowed the touch silently. The layer's
        // count of 1 shows that the menu did not claim it.
        EXPECT_EQ(layerTouches, 1) << c.what;
        // Both trees come off before the next round, so that a spoiled menu or an old counting
        // layer cannot take part in the next case.
        holder->removeFromParent();
        under->removeFromParent();
        tick();
    }
}

TEST_F(MenuTest, ItemsAreHitInTheirParentsSpaceUnderASquashedLayer) {
    layer->setScaleY(0.8f);
    int fired = 0;
    Menu* m = addMenu(layer, Vec2(384, 1100), &fired);  // above the layer's top edge, drawn inside the window
    Vec2 world = centreOf(itemOf(m));
    // Scaling about the middle of the 1024-high layer adds 0.2 * 512 = 102.4, so layer y 1100
    // shows at 880 + 102.4 = 982.4, inside the window.
    EXPECT_NEAR(world.y, 0.8f * 1100 + 102.4f, 1e-2f);
    tap(world);
    EXPECT_EQ(fired, 1);
    // World y 1100 is layer y (1100 - 102.4) / 0.8 = 1247, far above the item's 1070 to 1130.
    tap(Vec2(384, 1100));  // the unconverted point misses
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, LaterMenuWinsAndSwallows) {
    int first = 0, second = 0;
    addMenu(layer, Vec2(200, 200), &first);
    addMenu(layer, Vec2(220, 200), &second);
    // x 210 lies in both items, 150 to 250 and 170 to 270, so the order of adding decides.
    tap(Vec2(210, 200));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MenuTest, ACallbackMayTearDownTheMenuAndTheScene) {
    int fired = 0;
    Menu* m = addMenu(layer, Vec2(200, 200), &fired);
    // Replaces the counting callback from addMenu. The sender is compared before the menu is
    // removed, because itemOf needs the menu and its child to be alive.
    static_cast<MenuItemImage*>(itemOf(m))->setCallback([&](Ref* sender) {
        ++fired;
        EXPECT_EQ(sender, itemOf(m));
        m->removeFromParent();
        director()->replaceScene(Scene::create());
    });
    tap(Vec2(200, 200));
    // Gives a scene change that waits for the next frame the chance to happen before the running
    // scene is checked.
    tick();
    EXPECT_EQ(fired, 1);
    EXPECT_NE(runningScene(), scene);
}

// A press that ends without a touch-up over the menu fires nothing and leaves
// the menu ready for the next touch.
TEST_F(MenuTest, AnAbandonedPressFiresNothingAndLeavesTheMenuReady) {
    struct Case {
        const char* what;
        std::function<void(Menu*)> during;
        // False where the case removes the item, since itemOf would then read an empty child list.
        bool itemLeft;
    };
    const std::vector<Case> cases = {
        {"touch switched off and on", [](Menu* m) { m->setTouchEnabled(false); m->setTouchEnabled(true); }, true},
        {"touch cancelled", [this](Menu*) { touchCancel(Vec2(200, 200)); }, true},
        {"menu taken off and put back", [this](Menu* m) {
             // Keeps the menu alive while it has no parent; without this reference,
             // removeFromParent could free it before addChild gets it back.
             RefPtr<Menu> keep(m);
             m->removeFromParent();
             layer->addChild(m);
         }, true},
        {"items taken away", [](Menu* m) { m->removeAllChildren(); }, false},
    };
    for (const Case& c : cases) {
        int fired = 0;
        Menu* m = addMenu(layer, Vec2(200, 200), &fired);
        touchDown(Vec2(200, 200));
        // Runs between press and lift, when the item is already selected, so the case has a press
        // to undo.
        c.during(m);
        touchUp(Vec2(200, 200));
        EXPECT_EQ(fired, 0) << c.what;
        if (c.itemLeft) {
            EXPECT_FALSE(itemOf(m)->isSelected()) << c.what;
            // A full tap afterwards shows that no half-finished press is left behind to block the
            // menu.
            tap(Vec2(200, 200));
            EXPECT_EQ(fired, 1) << c.what;
        }
        m->removeFromParent();
    }
}

TEST_F(MenuTest, ItemTakesTheNormalPictureSizeAndShowsThePressedOne) {
    int fired = 0;
    Menu* m = addMenu(layer, Vec2(200, 200), &fired);
    auto* item = static_cast<MenuItemImage*>(itemOf(m));
    EXPECT_EQ(item->getContentSize(), Size(100, 60));
    touchDown(Vec2(200, 200));
    // Both images belong to the item, and selection just switches which one is visible.
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    touchUp(Vec2(200, 200));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // An opacity set on the item has to be handed on to its image, which is a node of its own.
    item->setOpacity(150);
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 150);
}

}  // namespace
