// Scene changes, the frame, the autorelease pool and the reset.
#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

// Runs scenes through the director and judges it by the order of the lines they leave in a shared
// trace. TracedScene writes one line for each enter, exit, cleanup and destruction into a vector
// that the fixture owns, so that vector must outlive the scenes. A test asks the director for a
// change, calls tick() to let it happen, and then compares the trace. The later tests check the
// frame step, object lifetimes, the state left after a reset and the conversion between view and
// design coordinates.
class TracedScene : public Scene {
public:
    // The scene comes back autoreleased, so a caller that wants it past the current frame must
    // hand it to an owner. trace must not be null, because the destructor writes through it too.
    static TracedScene* create(std::string name, std::vector<std::string>* trace) {
        auto* s = new TracedScene();
        s->init();
        s->name_ = std::move(name);
        s->trace_ = trace;
        s->autorelease();
        return s;
    }
    ~TracedScene() override { trace_->push_back(name_ + " freed"); }
    // Logs after the base has entered, while onExit and cleanup log before their base runs, so
    // their lines precede anything the base call sets off.
    void onEnter() override {
        Scene::onEnter();
        trace_->push_back(name_ + " enter");
    }
    void onExit() override {
        trace_->push_back(name_ + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        trace_->push_back(name_ + " cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* trace_ = nullptr;
};

class DirectorTest : public harness::HeadlessTest {
protected:
    std::vector<std::string> trace;
};

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    using testing::ElementsAre;
    // A raw pointer is enough here, since the director keeps the scene; b below must not be used
    // once its pop has run, as that frees it.
    Scene* a = TracedScene::create("a", &trace);
    director()->runWithScene(a);
    EXPECT_EQ(runningScene(), nullptr);
    tick();
    EXPECT_EQ(runningScene(), a);

    Scene* b = TracedScene::create("b", &trace);
    director()->pushScene(b);
    EXPECT_EQ(runningScene(), a);
    tick();
    EXPECT_EQ(runningScene(), b);
    EXPECT_EQ(director()->sceneStackDepth(), 2u);

    director()->popScene();
    tick();
    EXPECT_EQ(runningScene(), a);

    director()->replaceScene(TracedScene::create("c", &trace));
    tick();
    // A push only exits the covered scene, so "a" has no cleanup until it is replaced. The popped
    // "b" is cleaned up before "a" enters again and freed after that.
    EXPECT_THAT(trace, ElementsAre("a enter", "a exit", "b enter", "b exit", "b cleanup", "a enter", "b freed",
                                   "a exit", "a cleanup", "c enter", "a freed"));
    ASSERT_EQ(sceneChanges().size(), 4u);
    EXPECT_EQ(sceneChanges()[0].change, SceneObserver::Change::Run);
    EXPECT_EQ(sceneChanges()[1].change, SceneObserver::Change::Push);
    EXPECT_EQ(sceneChanges()[2].change, SceneObserver::Change::Pop);
    EXPECT_EQ(sceneChanges()[3].change, SceneObserver::Change::Replace);

    // Popping the only scene is refused with a log line.
    director()->popScene();
    tick();
    EXPECT_TRUE(findLog("popScene"));
    EXPECT_NE(runningScene(), nullptr);
}

TEST_F(DirectorTest, ReplaceAndClearStackDropsCoveredScenes) {
    run(TracedScene::create("a", &trace));
    director()->pushScene(TracedScene::create("b", &trace));
    tick();
    // "a" is covered and has already exited, so this call has to clean up and free a scene that is
    // not running. The order among the dropped scenes is left open.
    director()->replaceSceneAndClearStack(TracedScene::create("c", &trace));
    tick();
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_THAT(trace, testing::IsSupersetOf({"a cleanup", "a freed", "b cleanup", "b freed", "c enter"}));
}

TEST_F(DirectorTest, FirstStepAfterStartIsZeroAndStoppedFramesDoNothing) {
    Scene* s = run(Scene::create());
    Node* n = Node::create();
    s->addChild(n);
    // The move covers 60 points in one second, so a single step of 5 seconds would finish it. The
    // bound of 10 at the end shows that the paused time was not made up.
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    tick();
    float x = n->getPositionX();
    director()->stopAnimation();
    tickDt(5.0f);
    EXPECT_EQ(n->getPositionX(), x);
    director()->startAnimation();
    tickDt(5.0f);  // a long pause in the background: no catch-up
    EXPECT_EQ(director()->getDeltaTime(), 0);
    EXPECT_EQ(n->getPositionX(), x);
    tick();
    EXPECT_GT(n->getPositionX(), x);
    EXPECT_LT(n->getPositionX(), 10);
}

TEST_F(DirectorTest, TheAutoreleasePoolDrainsAfterEachFrame) {
    Scene* s = run(TracedScene::create("kept", &trace));
    // Nothing but the pool holds "loose", so it goes with the drain, while "child" survives
    // because its parent holds it.
    TracedScene::create("loose", &trace);
    s->addChild(TracedScene::create("child", &trace));
    tick();
    EXPECT_THAT(trace, testing::Contains("loose freed"));
    EXPECT_THAT(trace, testing::Not(testing::Contains("child freed")));
}

int g_hookRuns = 0;
void countHook() { ++g_hookRuns; }

TEST_F(DirectorTest, ResetStartsOverLikeANewProcess) {
    run(TracedScene::create("a", &trace));
    setPictureSize("p.png", Size(5, 5));
    Sprite::create("p.png");
    EXPECT_EQ(TextureCache::instance().textureCount(), 1u);
    addResetHook(&countHook);
    // The counter is a global that outlives a test, so the check compares with its value just
    // before the reset.
    int before = g_hookRuns;
    Director::reset();
    EXPECT_THAT(trace, testing::ElementsAre("a enter", "a exit", "a cleanup", "a freed"));
    EXPECT_EQ(g_hookRuns, before + 1);
    EXPECT_EQ(TextureCache::instance().textureCount(), 0u);
    // The 5 by 5 size registered above is forgotten, and the lookup falls back to 64 by 64.
    EXPECT_EQ(TextureCache::instance().placeholderSizeFor("p.png"), Size(64, 64));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    openView(768, 1024);
}

// Changes still waiting for their frame are dropped with the director.
TEST_F(DirectorTest, ResetDropsPendingChanges) {
    run(TracedScene::create("a", &trace));
    director()->pushScene(TracedScene::create("b", &trace));
    director()->replaceScene(TracedScene::create("c", &trace));
    director()->popScene();
    Director::reset();
    // "b" and "c" leave only a "freed" line: they were waiting for a frame and never entered, yet
    // they must still be released.
    EXPECT_THAT(trace, testing::UnorderedElementsAre("a enter", "a exit", "a cleanup", "a freed", "b freed",
                                                     "c freed"));
    openView(768, 1024);
    run(Scene::create());
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
}

TEST_F(DirectorTest, WindowAndDesignSizes) {
    // The square view stretches the 768 by 1024 design, so the axes scale separately: x by
    // 768/1536 and y by 1024/1536. View y 768 is therefore 512 design points from the top.
    openView(1536, 1536);
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(768, 1024));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(768, 1024));
    // View pixels, origin top left, to design points, origin bottom left.
    Vec2 p = director()->convertToGL(Vec2(1536, 0));
    EXPECT_FLOAT_EQ(p.x, 768);
    EXPECT_FLOAT_EQ(p.y, 1024);
    p = director()->convertToGL(Vec2(0, 768));
    EXPECT_FLOAT_EQ(p.y, 512);
    // The way back flips y first: (1024 - 512) * 1.5 = 768, and x is 384 * 2 = 768.
    EXPECT_EQ(director()->convertToUI(Vec2(384, 512)), Vec2(768, 768));
}

}  // namespace
