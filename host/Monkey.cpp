/*
 * Boots the device, then draws one weighted random event after another and plays it through
 * Device, counting events by kind. After each event come the heartbeat and one more frame, and at
 * intervals the running scene's nodes are counted against a limit that ends the run as failed. The
 * scene counts come from the trace at the end, so a failed run reports them too.
 */
#include "Monkey.h"

#include <cstdio>
#include <random>

#include "Device.h"
#include "Trace.h"
#include "engine/app/Director.h"
#include "engine/services/Random.h"

namespace {
// More nodes than any scene of the game builds: something piles up.
constexpr int kNodeLimit = 20000;

int runningNodes() {
    // With no running scene the count is 0, which can neither raise the maximum nor fail the run.
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? s->countNodes() : 0;
}
}  // namespace

MonkeyReport runMonkey(Device& device, Trace& trace, long events, unsigned seed,
                       const std::function<void()>& heartbeat) {
    MonkeyReport r;
    std::mt19937 rng(seed);
    // Both generators are seeded before boot, so draws made from the first frame on repeat as
    // well.
    engine::Random::seed(static_cast<long>(seed));
    std::uniform_real_distribution<float> xs(0, 768), ys(0, 1024);
    std::uniform_int_distribution<int> pick(0, 999);
    device.boot();
    device.wait(2.5);
    for (long i = 0; i < events; ++i) {
        // The bounds are running totals out of 1000: 55% taps, 23% drags, 5% back, 2% background,
        // 1% surface and 14% waits. Adding or moving a draw changes every later event of a seed.
        int p = pick(rng);
        const char* kind;
        if (p < 550) {
            kind = "tap";
            device.tap({xs(rng), ys(rng)});
        } else if (p < 780) {
            kind = "drag";
            int steps = 2 + pick(rng) % 30;
            // One point a statement, so every compiler draws in one order (the end first).
            const engine::Vec2 to{xs(rng), ys(rng)};
            const engine::Vec2 from{xs(rng), ys(rng)};
            // With 2 to 31 steps at a sixtieth of a second each, the finger moves on every frame.
            device.drag(from, to, steps, steps / 60.0);
        } else if (p < 830) {
            kind = "back";
            device.back();
        } else if (p < 850) {
            kind = "background";
            device.background();
            device.wait(0.1);
            device.foreground();
        } else if (p < 860) {
            kind = "surface";
            device.recreateSurface(device.width(), device.height());
        } else {
            kind = "wait";
            // Waits run from 0.1 to 4.0 seconds in tenths.
            device.wait(0.1 + (pick(rng) % 40) / 10.0);
        }
        ++r.byKind[kind];
        ++r.events;
        heartbeat();
        device.frame();
        // Counts after the first event and then after every 64th further one, so a peak between
        // two counts isn't seen.
        if (i % 64 == 0) {
            int nodes = runningNodes();
            if (nodes > r.maxNodes) r.maxNodes = nodes;
            if (nodes > kNodeLimit) {
                r.ok = false;
                r.failure = "node count grew past " + std::to_string(kNodeLimit);
                break;
            }
        }
    }
    r.scenes = trace.scenesVisited();
    return r;
}

void printMonkeyReport(const MonkeyReport& r, unsigned seed) {
    std::printf("monkey: seed %u, %ld events\n", seed, r.events);
    for (const auto& [k, n] : r.byKind) std::printf("monkey:   %-10s %ld\n", k.c_str(), n);
    std::printf("monkey: scenes entered\n");
    for (const auto& [k, n] : r.scenes) std::printf("monkey:   %-18s %ld\n", k.c_str(), n);
    std::printf("monkey: most nodes in a scene %d\n", r.maxNodes);
    std::printf("monkey: %s%s\n", r.ok ? "ok" : "FAILED: ", r.failure.c_str());
}
