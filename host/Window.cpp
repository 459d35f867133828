#include "Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <thread>

#include "Device.h"
#include "Options.h"
#include "SdlAudioBackend.h"
#include "SdlRenderer.h"
#include "Trace.h"
#include "engine/app/Director.h"
#include "engine/platform/GLView.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"

namespace {

struct Toast {
    std::string text;
    double until;
};

// Message boxes shown over the game for a few seconds, without stopping it.
void drawToasts(SdlRenderer& renderer, std::deque<Toast>& toasts, double now) {
    while (!toasts.empty() && toasts.front().until < now) toasts.pop_front();
    float y = 1000;
    for (const Toast& t : toasts) {
        engine::AffineTransform box = engine::AffineTransform::translation(84, y - 40);
        renderer.drawRect(box, {600, 44}, {20, 20, 20, 220});
        engine::AffineTransform text = engine::AffineTransform::translation(100, y - 32);
        renderer.drawText(t.text, 22, text, {568, 28}, {255, 255, 255, 255});
        y -= 52;
    }
}

int noDisplay(const char* why) {
    std::fprintf(stderr,
                 "salon: no display: use --headless --script FILE or --headless --monkey N "
                 "to play without a window (%s)\n",
                 why);
    return 1;
}

// Video drivers that show nothing; used only when asked for by name.
bool invisible(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"}) {
        if (driver && !std::strcmp(driver, name)) return true;
    }
    return false;
}

}  // namespace

int runWindow(const Options& o, const std::string& resources, Trace& trace) {
    // Sound is opened by the audio backend, and its lack is not fatal.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (invisible(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
        std::string driver = SDL_GetCurrentVideoDriver();
        SDL_Quit();
        return noDisplay(("only the " + driver + " video driver").c_str());
    }
    int w = o.width, h = o.height;
    if (!w || !h) {
        SDL_Rect usable{0, 0, 768, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        float s = std::min(1.0f, std::min(usable.w / 768.0f, (usable.h - 40) / 1024.0f));
        w = static_cast<int>(768 * s);
        h = static_cast<int>(1024 * s);
    }
    SDL_Window* window = SDL_CreateWindow("Cat Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "salon: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "salon: no renderer (%s)\n", SDL_GetError());
        return 1;
    }
    SdlRenderer renderer(sdl);
    namespace fs = std::filesystem;
    engine::AudioEngine::instance().setBackend(std::make_unique<SdlAudioBackend>(
        std::vector<std::string>{resources, (fs::path(resources) / "sounds").string()}));

    std::deque<Toast> toasts;
    engine::setMessageBoxHandler([&](const std::string& text, const std::string& title) {
        trace.messageBox(text, title);
        toasts.push_back({title == text ? title : title + ": " + text, SDL_GetTicks() / 1000.0 + 3});
    });

    int pw = w, ph = h;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    Device device(pw, ph);
    device.boot();
    engine::Director::getInstance()->setRenderer(&renderer);

    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Device::kFrame));
    Clock::time_point last = Clock::now();
    bool running = true, mouseDown = false;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                        mouseDown = true;
                        device.sendFinger(engine::TouchPhase::Began, {float(e.button.x), float(e.button.y)});
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                        device.sendFinger(engine::TouchPhase::Moved, {float(e.motion.x), float(e.motion.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        device.sendFinger(engine::TouchPhase::Ended, {float(e.button.x), float(e.button.y)});
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    using engine::TouchPhase;
                    TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                       : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                    : TouchPhase::Ended;
                    device.sendFinger(phase, {e.tfinger.x * pw, e.tfinger.y * ph});
                    break;
                }
                case SDL_KEYDOWN:
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE))
                        device.back();
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_FOCUS_LOST: device.background(); break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_FOCUS_GAINED: device.foreground(); break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            SDL_GetRendererOutputSize(sdl, &pw, &ph);
                            if (engine::GLView* v = engine::Director::getInstance()->getOpenGLView())
                                v->setFrameSize(float(pw), float(ph));
                            break;
                        default: break;
                    }
                    break;
                default: break;
            }
        }
        Clock::time_point now = Clock::now();
        device.frame(std::chrono::duration<float>(now - last).count());  // long frames are clamped there
        last = now;
        drawToasts(renderer, toasts, SDL_GetTicks() / 1000.0);
        SDL_RenderPresent(sdl);
        // Where presenting waits for vsync the frame is already over; elsewhere
        // this keeps the loop from spinning.
        if (device.isBackground())
            SDL_Delay(50);
        else
            std::this_thread::sleep_until(now + interval);
    }
    engine::UserDefault::instance().flush();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::AudioEngine::instance().setBackend(nullptr);
    trace.detach();
    engine::Director::reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
