// The desktop program: the game in a window, or headless from a script or a monkey.
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AssetSizes.h"
#include "Device.h"
#include "HostJavaBridge.h"
#include "Monkey.h"
#include "Options.h"
#include "PngWriter.h"
#include "ScriptPlayer.h"
#include "SdlAudioBackend.h"
#include "SdlRenderer.h"
#include "SettingsFile.h"
#include "Trace.h"
#include "Window.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"

namespace fs = std::filesystem;

namespace {

// The option and then SALON_RESOURCES win, and are taken without checking that the folder exists.
// Otherwise the first existing folder is used: for /opt/salon/bin/salon that means
// /opt/salon/bin/assets, then /opt/salon/assets, then the path built in. The error code overloads
// keep an unreadable path from throwing.
std::string resourceFolder(const Options& o, const char* argv0) {
    if (!o.resources.empty()) return o.resources;
    if (const char* env = std::getenv("SALON_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    for (fs::path p : {exe / "assets", exe.parent_path() / "assets", fs::path(SALON_SOURCE_ASSETS)}) {
        if (fs::is_directory(p, ec)) return p.string();
    }
    return ".";
}

bool screenshot(const std::string& path, int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (!sw) {
        error = SDL_GetError();
    } else {
        SdlRenderer renderer(sw);
        engine::Director* d = engine::Director::getInstance();
        engine::Renderer* old = d->getRenderer();
        // The Director is lent this local renderer for one scene and gets the old one back, so it
        // isn't left pointing at an object that ends with this block.
        d->setRenderer(&renderer);
        d->drawScene();
        // SDL may queue drawing commands; presenting carries them out, so the surface holds the
        // finished picture before its pixels are written.
        SDL_RenderPresent(sw);
        d->setRenderer(old);
        ok = writePng(path, static_cast<const uint8_t*>(surface->pixels), width, height, surface->pitch, &error);
        SDL_DestroyRenderer(sw);
    }
    SDL_FreeSurface(surface);
    return ok;
}

// Ends the program when one event takes far longer than it could.
class Watchdog {
public:
    // The thread starts inside the initialiser list and reads the other members at once. They are
    // declared before thread_ and so are initialised first; moving thread_ up would break that.
    explicit Watchdog(int seconds) : limit_(seconds), thread_([this] { watch(); }) {}
    ~Watchdog() {
        // watch() sees the flag after its current sleep, so the join takes about a tenth of a
        // second.
        stop_ = true;
        thread_.join();
    }
    void pet() { ++beats_; }

private:
    // Compares the beat count every 100 ms. With a limit of 30, the count must stay unchanged for
    // 301 checks in a row, about 30 seconds, before the program ends; one pet() in between starts
    // the count again.
    void watch() {
        long last = -1;
        int still = 0;
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            long b = beats_;
            still = b == last ? still + 1 : 0;
            last = b;
            if (still > limit_ * 10) {
                std::fprintf(stderr, "salon: the game stopped answering\n");
                // _Exit flushes no streams and runs no destructors, which might wait on the stuck
                // thread, so buffered output is written out by hand first.
                std::fflush(nullptr);
                std::_Exit(3);
            }
        }
    }
    int limit_;
    std::atomic<long> beats_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    // A line at a time into a pipe or file too, so `salon | tee` shows the
    // trace as it happens (a terminal is line-buffered already).
    if (!isatty(fileno(stdout))) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "salon: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (o.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    ScriptPlayer script;
    // A monkey run needs no script, so none is loaded. A script that can't be read ends the
    // program here, before any game state exists.
    if (o.headless && !o.monkey && !script.load(o.script, error)) {
        std::fprintf(stderr, "salon: %s\n", error.c_str());
        return 2;
    }
    Trace trace(stdout);
    trace.attach();
    trace.setEcho(!o.quiet);
    std::string resources = resourceFolder(o, argv[0]);
    engine::TextureCache::instance().setSearchPaths({resources, (fs::path(resources) / "particles").string()});
    // The renderers' placeholder table is set by pointer, so this object lives in main, outlasting
    // the Window and the screenshot's renderer.
    AssetSizes standIns;
    if (standIns.load((fs::path(resources) / "picture-sizes.txt").string())) {
        standIns.apply(engine::TextureCache::instance());
        SdlRenderer::setPlaceholderLooks(&standIns);
    }
    SettingsFile settings;
    if (o.headless && o.settings.empty()) {
        settings.keepInMemory(stderr);  // a headless run never writes the player's own file
    } else {
        settings.open(o.settings.empty() ? SettingsFile::defaultPath() : o.settings);
    }
    HostJavaBridge bridge(HostJavaBridge::languageFromLocale(std::getenv("LANG")));
    engine::JavaBridge::setInstance(&bridge);

    // The window path saves and takes the game down in its own close(). The temporary Window is
    // destroyed before the trace and settings it refers to.
    if (!o.headless) return Window(o, resources, trace, settings).run();

    // Each size falls back by itself: width 400 with height 0 gives 400x1024.
    int w = o.width ? o.width : 768, h = o.height ? o.height : 1024;
    Device device(w, h);
    int status = 0;
    if (o.monkey) {
        Watchdog watchdog(30);
        MonkeyReport report = runMonkey(device, trace, o.monkey, o.seed, [&] { watchdog.pet(); });
        printMonkeyReport(report, o.seed);
        status = report.ok ? 0 : 1;
    } else {
        // Seeded before boot() so that random numbers drawn while booting repeat too.
        engine::Random::seed(1);  // a script plays the same game at every run
        device.boot();
        script.play(device);
    }
    if (!o.screenshot.empty()) {
        // The dummy driver lets the picture be drawn on a machine without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string why;
        if (!screenshot(o.screenshot, w, h, why)) {
            std::fprintf(stderr, "salon: could not write %s: %s\n", o.screenshot.c_str(), why.c_str());
            status = 1;
        }
    }
    const int saved = settings.saveAtExit(stderr);
    // An earlier failure wins: a failed monkey run stays 1 even when saving returns 4, while a
    // good run becomes 4.
    if (status == 0) status = saved;
    trace.detach();
    // The bridge is a local of main, so the engine's pointer to it is cleared before it goes away.
    engine::JavaBridge::setInstance(nullptr);
    engine::Director::reset();
    return status;
}
