// One frame tick of the engine over a scene of 2,000 nodes with 500 running
// actions and 200 timers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

using namespace engine;

namespace {

// Serves both as the holder node of a group and as the timer target; total gives the callbacks
// something to change.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void tick(float dt) { total += dt; }
    float total = 0;
};

// Builds the whole tree from a reset Director and leaves it running. Frame and design size are
// equal, so the view itself adds no scaling.
void buildScene(int nodes, int actions, int timers) {
    Director::reset();
    GLView* view = Director::getInstance()->ensureOpenGLView();
    view->setFrameSize(768, 1024);
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    std::vector<Node*> all;
    // Groups of 20 under 100 holders: a tree two levels deep.
    Node* holder = nullptr;
    for (int i = 0; i < nodes; ++i) {
        Node* n = nullptr;
        // Index 0 makes a holder, so `holder` is set before the first sprite needs it. 2,000 nodes
        // give 100 holders with 19 sprites each.
        if (i % 20 == 0) {
            holder = Ticker::create();
            holder->setContentSize(Size(100, 100));
            holder->setPosition(static_cast<float>(i % 700), static_cast<float>(i % 900));
            layer->addChild(holder, i % 3);
            n = holder;
        } else {
            Sprite* s = Sprite::create("bench_piece.png");
            s->setPosition(static_cast<float>(i % 37), static_cast<float>(i % 41));
            s->setRotation(static_cast<float>(i % 90));
            holder->addChild(s, i % 5);
            n = s;
        }
        all.push_back(n);
    }
    for (int i = 0; i < actions; ++i) {
        // Steps through every fourth node: 500 actions land on indices 0 to 1996 without a repeat,
        // 100 on holders and 400 on sprites. A larger count wraps round.
        Node* n = all[static_cast<size_t>(i * 4) % all.size()];
        // The two moves cancel out, so a node is back where it began after each 1 s round and
        // doesn't drift however long the benchmark runs.
        auto* move = RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                            MoveBy::create(0.5f, Vec2(-10, 0))));
        n->runAction(move);
    }
    int made = 0;
    for (size_t i = 0; i < all.size() && made < timers; ++i) {
        // Sprites fail the cast, so timers go to holders alone, two apiece: 200 timers use all 100
        // holders. An odd count would end one over.
        if (auto* t = dynamic_cast<Ticker*>(all[i])) {
            t->schedule(&Ticker::tick, 0.0f);
            t->schedule([t](float dt) { t->total += dt; }, "second", 0.25f);
            made += 2;
        }
    }
    Director::getInstance()->runWithScene(scene);
    // One frame runs here, outside the timed loop, so the scene's first tick is not measured.
    Director::getInstance()->mainLoop(1.0f / 60);
}

void BM_FrameTick(benchmark::State& state) {
    // Set before the build so that its log lines are dropped too.
    setLogSink([](const std::string&) {});
    buildScene(2000, 500, 200);
    Director* d = Director::getInstance();
    for (auto _ : state) {
        d->mainLoop(1.0f / 60);
    }
    // The counters read the live scene, so they come before the reset.
    state.counters["nodes"] = d->getRunningScene()->countNodes();
    state.counters["actions"] = static_cast<double>(d->getActionManager()->actionCount());
    state.counters["timers"] = static_cast<double>(d->getScheduler()->timerCount());
    Director::reset();
    setLogSink(nullptr);
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

// The sweep of unused textures that the salon runs every frame, over 400
// pictures in use.
void BM_TextureSweep(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director::reset();
    Director::getInstance()->ensureOpenGLView()->setFrameSize(768, 1024);
    Scene* scene = Scene::create();
    // Each sprite has its own file name, so no two share a cached texture.
    for (int i = 0; i < 400; ++i) scene->addChild(Sprite::create("sweep_" + std::to_string(i) + ".png"));
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);
    for (auto _ : state) TextureCache::instance().removeUnusedTextures();
    // Read after the loop, so the count would show if the sweeps had dropped a picture.
    state.counters["textures"] = static_cast<double>(TextureCache::instance().textureCount());
    Director::reset();
    setLogSink(nullptr);
}
BENCHMARK(BM_TextureSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
