// Once a scene has settled, a frame allocates nothing: actions, timers,
// drawing, the texture sweep and a finger dragging over handlers.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

using namespace engine;

namespace {

using harness::PrintTo;

// Does nothing but count, so the counters prove that callbacks ran without adding any allocations
// of their own.
class Busy : public Layer {
public:
    static Busy* create() {
        auto* b = new Busy();
        b->init();
        b->autorelease();
        return b;
    }
    void every(float) { ++ticks; }
    void step(float) { ++ticks; }
    // Schedules itself again from inside its own callback, so one-shot timers keep being removed
    // and added during the counted frames. That churn must reuse memory too.
    void rearm(float) {
        ++rearms;
        scheduleOnce(&Busy::rearm, 0.05f);
    }
    void update(float) override { ++ticks; }
    void ccTouchesMoved(const TouchSet& t) override { moves += static_cast<int>(t.size()); }
    // Returning true claims the touch; without it the one-by-one mode would send no moves for this
    // finger.
    bool ccTouchBegan(Touch*) override { return true; }
    void ccTouchMoved(Touch*) override { ++moves; }
    int ticks = 0;
    int rearms = 0;
    int moves = 0;
};

struct SteadyCase {
    const char* name;
    // Builds the scene; returns a reading of the work done, which the counted
    // frames must change (so the case really runs).
    std::function<std::function<long()>(Scene*)> build;
    // Runs once a frame inside the counted span (input, game-side sweeps).
    std::function<void()> perFrame;
};

class SteadyStateTest : public harness::HeadlessParamTest<SteadyCase> {};

// Runs each case through 120 uncounted frames to fill pools and caches, then 240 counted ones. One
// allocation in those 240 frames is enough to fail.
TEST_P(SteadyStateTest, AFrameAllocatesNothing) {
    Scene* scene = run(Scene::create());
    const std::function<long()> work = GetParam().build(scene);
    const auto& perFrame = GetParam().perFrame;
    // Settle: pools, buffers and caches reach their size.
    for (int i = 0; i < 120; ++i) {
        // The settling frames do the same per-frame work as the counted ones, so buffers used by
        // input or sweeps have grown by then as well.
        if (perFrame) perFrame();
        tick();
    }
    size_t allocations = 0;
    // Read before the counter exists, and read again after it is gone, so the reading itself is
    // never counted.
    const long before = work();
    {
        // The block ends the counter's life before the expectations run, since these may allocate.
        testsupport::AllocationCounter counter;
        for (int i = 0; i < 240; ++i) {
            if (perFrame) perFrame();
            director()->mainLoop(kFrame);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0u) << GetParam().name;
    // Guards against an empty success: a scene in which nothing moves would allocate nothing
    // either.
    EXPECT_NE(work(), before) << GetParam().name;
}

// Global, so the CallFunc lambda needs no capture. It is never reset, which is fine as only the
// change between two readings matters.
long g_calls = 0;

// Gives 20 sprites three endless actions each. The sequence takes 0.3 + 0.2 + 0.1 + 0.3 + 0.1 = 1
// s a round, with the call taking no time, and its moves of +5 and -5 cancel out, so the sprites
// don't drift away.
std::function<long()> actions(Scene* scene) {
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("steady_a.png");
        scene->addChild(s, i % 3);
        s->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.3f, Vec2(5, 0)), EaseBackInOut::create(ScaleTo::create(0.2f, 0.5f)),
            CallFunc::create([] { ++g_calls; }), Spawn::create(FadeTo::create(0.1f, 150), TintTo::create(0.1f, 1, 2, 3)),
            MoveBy::create(0.3f, Vec2(-5, 0)), ScaleTo::create(0.1f, 1))));
        s->runAction(RepeatForever::create(
            Animate::create(Animation::create({"steady_a.png", "steady_b.png", "steady_c.png"}, 0.05f))));
        s->runAction(RepeatForever::create(Repeat::create(JumpBy::create(0.25f, Vec2(0, 0), 5, 2), 2)));
    }
    return [] { return g_calls; };
}

// Ten layers each hold a timer for every frame, two with intervals, an update and the one-shot
// that rearms itself. The reading comes from the first layer only, as all ten are set up alike.
std::function<long()> timers(Scene* scene) {
    Busy* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        Busy* b = Busy::create();
        scene->addChild(b);
        b->schedule(&Busy::every);
        b->schedule(&Busy::step, 0.1f);
        b->schedule([b](float) { ++b->ticks; }, "lambda", 0.05f);
        b->scheduleUpdate();
        b->scheduleOnce(&Busy::rearm, 0.05f);
        if (!first) first = b;
    }
    return [first] { return first->ticks + first->rearms; };
}

// A finger held on a targeted handler and on a standard one, moving every
// frame, beside a menu it never presses.
std::vector<int> g_ids{0};
// Kept outside the functions so that moving the finger changes a point in place; building new
// vectors each frame would itself be counted.
std::vector<Vec2> g_points{Vec2(100, 100)};

std::function<long()> dragging(Scene* scene) {
    Busy* standard = Busy::create();
    standard->setTouchEnabled(true);
    scene->addChild(standard);
    Busy* targeted = Busy::create();
    targeted->setTouchMode(TouchMode::OneByOne);
    // The targeted layer claims the finger, so without this the standard layer would get no moves
    // from it.
    targeted->setSwallowsTouches(false);
    targeted->setTouchEnabled(true);
    scene->addChild(targeted);
    scene->addChild(Menu::create(MenuItemImage::create("steady_a.png", "steady_b.png"), nullptr));
    GLView* v = Director::getInstance()->getOpenGLView();
    // Sets the starting point afresh, because moveFinger() leaves the shared point wherever it
    // stopped. The touch begins here and is never ended, so each later move belongs to a held
    // finger.
    g_points[0] = v->designToView(Vec2(100, 100));
    v->handleTouchesBegin(g_ids, g_points);
    return [standard, targeted] { return standard->moves + targeted->moves; };
}

void moveFinger() {
    // One unit to the right each frame, and back to 100 once past 600: 600 goes to 601, then to
    // 100. The point changes every frame, so there is always a move to report.
    g_points[0].x = g_points[0].x > 600 ? 100 : g_points[0].x + 1;
    Director::getInstance()->getOpenGLView()->handleTouchesMove(g_ids, g_points);
}

// Runs each frame beside the Animate actions. If it dropped a frame picture still needed by an
// animation, loading that picture again would show up as an allocation.
void sweepTextures() { TextureCache::instance().removeUnusedTextures(); }

std::function<long()> particles(Scene* scene) {
    ParticleConfig config;
    config.maxParticles = 50;
    config.life = 0.5f;
    config.speed = 100;
    // The config is filled in by hand and not read from a file, so it has to be marked valid here.
    config.valid = true;
    ParticleSystem* p = ParticleSystem::createWithConfig(config);
    scene->addChild(p);
    // The number of particles can stand still once the system is full, so the reading is the first
    // one's remaining life, scaled to a whole number: 0.25 s gives 250000. With no particles it is
    // 0.
    return [p] { return p->particles().empty() ? 0 : std::lround(p->particles().front().timeToLive * 1e6f); };
}

// A nullptr makes an empty function, which the test checks for before each call.
INSTANTIATE_TEST_SUITE_P(
    Engine, SteadyStateTest,
    ::testing::Values(SteadyCase{"Actions", actions, sweepTextures}, SteadyCase{"Timers", timers, nullptr},
                      SteadyCase{"Dragging", dragging, moveFinger}, SteadyCase{"Particles", particles, nullptr}),
    ::testing::PrintToStringParamName());

}  // namespace
