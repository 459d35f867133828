// A 1,000-unit finger stroke in the colouring book with the big brush: three
// move events (500, 400 and 100 units), 1,003 stamps into the paint texture.
// The brush picture is 64 by 64 (the big brush stamps 32 by 32). Then one move
// from the canvas to x = 1e8.
#include <benchmark/benchmark.h>

#include <vector>

#include "PaintView.h"
#include "engine/engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

PaintView* openColouringBook() {
    Director::reset();
    TextureCache::instance().setPlaceholderSize("PaintView_brus.png", Size(64, 64));
    GLView* view = Director::getInstance()->ensureOpenGLView();
    view->setFrameSize(768, 1024);
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    Scene* scene = PaintView::scene();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 61; ++i) Director::getInstance()->mainLoop(kFrame);  // pencil strip settles
    return dynamic_cast<PaintView*>(scene->getChildren().front());
}

void touch(Touch& t, Vec2 p, bool first) { t.setTouchInfo(p, Director::getInstance()->convertToUI(p), first); }

// The brush-size tab switches to the big brush.
bool pickBigBrush(PaintView* paint) {
    Touch tab(1);
    touch(tab, paint->tabIcons[0]->getPosition(), true);
    const TouchSet tabSet{&tab};
    paint->ccTouchesBegan(tabSet);
    return paint->bigBrush;
}

// Strokes `path` with the big brush at each iteration: down at its first
// point, one move to each next one.
void strokeWithBigBrush(benchmark::State& state, const std::vector<Vec2>& path, const char* counter) {
    PaintView* paint = openColouringBook();
    if (!pickBigBrush(paint)) {
        state.SkipWithError("big brush not selected");
        return;
    }
    Touch finger(2);
    const TouchSet set{&finger};
    const unsigned before = paint->paintTexture->stampCount();
    for (auto _ : state) {
        touch(finger, path[0], true);
        for (size_t i = 1; i < path.size(); ++i) {
            touch(finger, path[i], false);
            paint->ccTouchesMoved(set);
        }
        benchmark::DoNotOptimize(paint->paintTexture->pixels().data());
    }
    const double stamps = static_cast<double>(paint->paintTexture->stampCount() - before);
    state.counters[counter] = stamps / static_cast<double>(state.iterations());
    Director::reset();
}

void BM_BigBrushStroke1000Units(benchmark::State& state) {
    strokeWithBigBrush(state, {{100, 450}, {600, 450}, {600, 850}, {500, 850}}, "stamps_per_stroke");
}
BENCHMARK(BM_BigBrushStroke1000Units)->Unit(benchmark::kMicrosecond);

// One move from the canvas to x = 1e8: only the part that can touch the
// canvas is stamped (685 stamps, to x = 784).
void BM_BigBrushMoveFarOff(benchmark::State& state) {
    strokeWithBigBrush(state, {{100, 450}, {1e8f, 450}}, "stamps_per_move");
}
BENCHMARK(BM_BigBrushMoveFarOff)->Unit(benchmark::kMicrosecond);

}  // namespace
