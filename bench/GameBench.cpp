// The game end to end: the salon's build, one salon frame and one finger-move in
// each phase, salon cycles (memory), and the whole-game play of
// tests/scripts/whole_game.script in simulated time against wall time, with the
// peak memory of the process.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetSizes.h"
#include "Charcter_cat.h"
#include "Device.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "ScriptPlayer.h"
#include "engine/engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// In memory when the machine has a RAM folder: a settings flush syncs the
// file to disk, and the disk's speed is not the game's.
std::string settingsFile() {
    std::error_code ec;
    const std::filesystem::path ram("/dev/shm");
    const std::filesystem::path dir = std::filesystem::is_directory(ram, ec) ? ram : std::filesystem::temp_directory_path();
    return (dir / "salon-bench-settings.txt").string();
}

// The desktop program's stand-in pictures and particles, with their sizes.
void useAssets() {
    TextureCache& textures = TextureCache::instance();
    textures.setSearchPaths({SALON_SOURCE_DIR "/assets", SALON_SOURCE_DIR "/assets/particles"});
    static AssetSizes standIns;
    if (standIns.size() == 0) standIns.load(SALON_SOURCE_DIR "/assets/picture-sizes.txt");
    standIns.apply(textures);
}

// A new process: engine, program-wide state and settings reset, no Java VM;
// log lines are made as usual and dropped.
void freshProcess() {
    setLogSink([](const std::string&) {});
    setAndroidLogSink([](int, const std::string&, const std::string&) {});
    Director::reset();
    resetGlobalState();
    std::filesystem::remove(settingsFile());
    UserDefault::instance().setFilePath(settingsFile());
    useAssets();
    GLView* view = Director::getInstance()->ensureOpenGLView();
    view->setFrameSize(768, 1024);
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kFrame);
}

// A running salon for `phase`, past its 3 s touch pause.
Charcter_cat* openSalon(int phase) {
    freshProcess();
    Which_Phase = phase;
    Scene* scene = Charcter_cat::scene();
    Director::getInstance()->runWithScene(scene);
    frames(4 * 60);
    return dynamic_cast<Charcter_cat*>(scene->getChildren().front());
}

long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Salon build with the pictures already in the texture cache (a later visit).
void BM_SalonBuild(benchmark::State& state) {
    freshProcess();
    Which_Phase = 1;
    Charcter_cat::create();
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Charcter_cat::create());
        AutoreleasePool::instance().drain();
    }
    Director::reset();
}
BENCHMARK(BM_SalonBuild)->Unit(benchmark::kMillisecond);

// The first build, every picture looked up and loaded.
void BM_SalonBuildColdCache(benchmark::State& state) {
    freshProcess();
    Which_Phase = 1;
    for (auto _ : state) {
        state.PauseTiming();
        TextureCache::instance().removeAllTextures();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Charcter_cat::create());
        AutoreleasePool::instance().drain();
    }
    Director::reset();
}
BENCHMARK(BM_SalonBuildColdCache)->Unit(benchmark::kMillisecond);

// One frame of the running salon: actions, timers, the phase watcher.
void BM_SalonFrame(benchmark::State& state) {
    Charcter_cat* salon = openSalon(static_cast<int>(state.range(0)));
    if (!salon) {
        state.SkipWithError("no salon");
        return;
    }
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    state.counters["nodes"] = Director::getInstance()->getRunningScene()->countNodes();
    Director::reset();
}
BENCHMARK(BM_SalonFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Takes every draw call and does nothing with it: a frame with the scene walked
// and every sprite and particle handed over, as a real renderer gets them.
class DiscardingRenderer : public Renderer {
public:
    void drawTexture(Texture2D*, const AffineTransform& toWorld, const Size&, const Color4B&, bool, bool) override {
        benchmark::DoNotOptimize(toWorld);
        ++calls;
    }
    long calls = 0;
};

void BM_SalonFrameDrawn(benchmark::State& state) {
    Charcter_cat* salon = openSalon(static_cast<int>(state.range(0)));
    if (!salon) {
        state.SkipWithError("no salon");
        return;
    }
    DiscardingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) Director::getInstance()->mainLoop(kFrame);
    state.counters["draws_per_frame"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
    Director::getInstance()->setRenderer(nullptr);
    Director::reset();
}
BENCHMARK(BM_SalonFrameDrawn)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Where a finger takes a tool from and strokes it to and fro, by phase: the
// shampoo bottle over the head, the ear tint brush across the face, the lens
// over the chest. `held` tells whether the tool is still in hand.
struct Stroke {
    Vec2 pickUp, a, b;
    bool (*held)(const Charcter_cat&);
};
const Stroke kStrokes[4] = {
    {},
    {{709, 471}, {300, 850}, {480, 850}, [](const Charcter_cat& c) { return c.shampooInHand; }},
    {{90, 186}, {250, 700}, {520, 700}, [](const Charcter_cat& c) { return c.earBrushState == 1; }},
    {{390, 123}, {200, 300}, {600, 300}, [](const Charcter_cat& c) { return c.lensToolState == 1; }},
};

void touchAt(Touch& touch, Charcter_cat* salon, Vec2 layerPoint, bool first) {
    Vec2 world = salon->convertToWorldSpace(layerPoint);
    touch.setTouchInfo(world, Director::getInstance()->convertToUI(world), first);
}

// The salon of the benchmark's phase, past its touch pause, and that phase's
// stroke; null (the run marked skipped) when there is no salon.
Charcter_cat* strokeSalon(benchmark::State& state, const Stroke*& stroke) {
    const int phase = static_cast<int>(state.range(0));
    stroke = &kStrokes[phase];
    Charcter_cat* salon = openSalon(phase);
    if (!salon) state.SkipWithError("no salon");
    return salon;
}

// One finger-move event with a tool in hand, handed straight to the salon.
void BM_SalonFingerMove(benchmark::State& state) {
    const Stroke* stroke = nullptr;
    Charcter_cat* salon = strokeSalon(state, stroke);
    if (!salon) return;
    Touch finger(1);
    const TouchSet set{&finger};
    touchAt(finger, salon, stroke->pickUp, true);
    salon->ccTouchesBegan(set);
    long moves = 0;
    for (auto _ : state) {
        touchAt(finger, salon, (moves++ & 1) ? stroke->a : stroke->b, false);
        salon->ccTouchesMoved(set);
    }
    if (!stroke->held(*salon)) state.SkipWithError("the tool left the finger");
    salon->ccTouchesEnded(set);
    Director::reset();
}
BENCHMARK(BM_SalonFingerMove)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same finger-move as the device sends it: view pixels through the view's
// touch path (pointer check, conversion to design space, dispatch).
void BM_ViewFingerMove(benchmark::State& state) {
    const Stroke* stroke = nullptr;
    Charcter_cat* salon = strokeSalon(state, stroke);
    if (!salon) return;
    GLView* view = Director::getInstance()->getOpenGLView();
    auto viewPoint = [&](Vec2 layerPoint) { return view->designToView(salon->convertToWorldSpace(layerPoint)); };
    const std::vector<int> ids{0};
    const std::vector<Vec2> pickUp{viewPoint(stroke->pickUp)};
    const std::vector<Vec2> a{viewPoint(stroke->a)}, b{viewPoint(stroke->b)};
    view->handleTouchesBegin(ids, pickUp);
    long moves = 0;
    for (auto _ : state) view->handleTouchesMove(ids, (moves++ & 1) ? a : b);
    if (!stroke->held(*salon)) state.SkipWithError("the tool left the finger");
    view->handleTouchesEnd(ids, b);
    Director::reset();
}
BENCHMARK(BM_ViewFingerMove)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Salon life cycles: build, 4 s in a phase, the return key, the phase
// selection. The heap in use after 1,500 cycles and after 3,000 shows whether
// memory stays flat (the audio recorder fills up to its cap in the first ones).
void BM_SalonCycle(benchmark::State& state) {
    freshProcess();
    Director* director = Director::getInstance();
    Which_Phase = 1;
    director->runWithScene(Charcter_cat::scene());
    frames(2);
    long cycles = 0;
    long heapAfterWarmUp = 0;
    for (auto _ : state) {
        Which_Phase = 1 + static_cast<int>(cycles % 3);
        Level_Screen::leaveTo(Charcter_cat::scene());
        frames(4 * 60);
        director->getOpenGLView()->handleBackKey();
        frames(60);
        Level_Screen::leaveTo(Level_Screen::scene());
        frames(2);
        if (++cycles == 1500) heapAfterWarmUp = heapInUse();
    }
    state.counters["heap_kb_after_1500"] = static_cast<double>(heapAfterWarmUp) / 1024;
    state.counters["heap_kb_after_all"] = static_cast<double>(heapInUse()) / 1024;
    Director::reset();
}
BENCHMARK(BM_SalonCycle)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The whole game as tests/scripts/whole_game.script plays it, from the library
// load on: simulated seconds per wall second, and the process's peak memory.
void BM_WholeGamePlay(benchmark::State& state) {
    std::string error;
    ScriptPlayer script;
    if (!script.load(SALON_SOURCE_DIR "/tests/scripts/whole_game.script", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        Director::reset();  // the play starts from the library load
        useAssets();
        Device device(768, 1024);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        device.boot();
        script.play(device);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += Director::getInstance()->getTotalTime();
        state.PauseTiming();
        Director::reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["progress_key"] = UserDefault::instance().getIntegerForKey("levelNoSeq");  // 4: all played
    state.counters["simulated_s"] = simulated / runs;
    state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024;
}
BENCHMARK(BM_WholeGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace
