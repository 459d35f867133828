/*
 * Runs the game in an SDL window: run() opens everything, then repeats events, one game frame and
 * a wait until the window is closed, and close() gives the exit status. Input reaches the game
 * through Device as finger, back, background and foreground calls, while drawing goes through the
 * SdlRenderer lent to the Director. Message boxes become timed toasts drawn over the frame. When
 * open() fails, run() returns without close(), and the destructor frees whatever SDL objects were
 * made.
 */
#include "Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Options.h"
#include "SdlAudioBackend.h"
#include "SettingsFile.h"
#include "Trace.h"
#include "engine/app/Director.h"
#include "engine/platform/GLView.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBox.h"

namespace {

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

Window::Window(const Options& options, std::string resources, Trace& trace, SettingsFile& settings)
    : options_(options), resources_(std::move(resources)), trace_(trace), settings_(settings) {}

Window::~Window() {
    // SdlRenderer keeps textures made with sdl_, so it goes first, then the SDL renderer, the
    // window and SDL itself. The checks are needed because open() may have stopped partway.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

int Window::run() {
    if (int status = open()) return status;
    // Set after open(), so the time spent booting isn't counted in the first frame.
    last_ = Clock::now();
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        const Clock::time_point now = Clock::now();
        frame(now);
        pace(now);
    }
    return close();
}

int Window::open() {
    // Sound is opened by the audio backend, and its lack is not fatal.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    sdlStarted_ = true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // SDL may settle on a driver that shows nothing. That counts as no display unless
    // SDL_VIDEODRIVER is set and not empty.
    if (invisible(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
        return noDisplay(("only the " + std::string(SDL_GetCurrentVideoDriver()) + " video driver").c_str());
    }
    int w = options_.width, h = options_.height;
    if (!w || !h) {
        SDL_Rect usable{0, 0, 768, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        // Fits the 768x1024 design into the usable area, leaving 40 pixels of height and never
        // enlarging. For 1366x768, s is min(1, 1.78, 728/1024) = 0.711, which gives 546x728.
        float s = std::min(1.0f, std::min(usable.w / 768.0f, (usable.h - 40) / 1024.0f));
        w = static_cast<int>(768 * s);
        h = static_cast<int>(1024 * s);
    }
    window_ = SDL_CreateWindow("Cat Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::fprintf(stderr, "salon: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // This fallback doesn't ask for vsync, so pace() has to hold the frame rate.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        std::fprintf(stderr, "salon: no renderer (%s)\n", SDL_GetError());
        return 1;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    namespace fs = std::filesystem;
    engine::AudioEngine::instance().setBackend(std::make_unique<SdlAudioBackend>(
        std::vector<std::string>{resources_, (fs::path(resources_) / "sounds").string()}));
    engine::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
        trace_.messageBox(text, title);
        // Title "Error" with text "Disk full" shows as "Error: Disk full"; when both are equal the
        // text appears once.
        toasts_.push_back({title == text ? title : title + ": " + text, SDL_GetTicks() / 1000.0 + 3});
    });

    pw_ = w;
    ph_ = h;
    SDL_GetRendererOutputSize(sdl_, &pw_, &ph_);
    device_ = std::make_unique<Device>(pw_, ph_);
    device_->boot();
    engine::Director::getInstance()->setRenderer(renderer_.get());
    return 0;
}

void Window::handle(const SDL_Event& e) {
    Device& device = *device_;
    switch (e.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID. They are
            // skipped because the finger events below deliver the same touch.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                device.sendFinger(engine::TouchPhase::Began, {float(e.button.x), float(e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                device.sendFinger(engine::TouchPhase::Moved, {float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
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
            // SDL gives finger positions as 0 to 1 across the window: (0.5, 0.25) on 768x1024
            // pixels becomes (384, 256).
            device.sendFinger(phase, {e.tfinger.x * pw_, e.tfinger.y * ph_});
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
                    SDL_GetRendererOutputSize(sdl_, &pw_, &ph_);
                    if (engine::GLView* v = engine::Director::getInstance()->getOpenGLView())
                        v->setFrameSize(float(pw_), float(ph_));
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

void Window::frame(Clock::time_point now) {
    device_->frame(std::chrono::duration<float>(now - last_).count());  // long frames are clamped there
    last_ = now;
    // Drawn after the game and before presenting, so toasts lie on top in the same frame.
    drawToasts(SDL_GetTicks() / 1000.0);
    SDL_RenderPresent(sdl_);
}

void Window::pace(Clock::time_point frameStart) {
    // Where presenting waits for vsync the frame is already over; elsewhere
    // this keeps the loop from spinning.
    if (device_->isBackground()) {
        // About twenty rounds a second at most, still polling events so that the return to the
        // foreground is noticed.
        SDL_Delay(50);
        return;
    }
    // Counted from the start of the frame, so time already spent is deducted; a deadline that has
    // passed returns at once.
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Device::kFrame));
    std::this_thread::sleep_until(frameStart + interval);
}

// Toasts all last equally long and are queued in order, so the oldest is in front and checking the
// front is enough to drop the expired ones.
void Window::drawToasts(double now) {
    while (!toasts_.empty() && toasts_.front().until < now) toasts_.pop_front();
    // The oldest box covers y 960 to 1004 and the next 908 to 952: steps of 52 with boxes of 44
    // leave gaps of 8.
    float y = 1000;
    for (const Toast& t : toasts_) {
        engine::AffineTransform box = engine::AffineTransform::translation(84, y - 40);
        renderer_->drawRect(box, {600, 44}, {20, 20, 20, 220});
        engine::AffineTransform text = engine::AffineTransform::translation(100, y - 32);
        renderer_->drawText(t.text, 22, text, {568, 28}, {255, 255, 255, 255});
        y -= 52;
    }
}

int Window::close() {
    // Settings are saved while the game still stands. The Director then lets go of the renderer,
    // and audio of its backend, before the destructor destroys the one and quits SDL.
    const int status = settings_.saveAtExit(stderr);
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::AudioEngine::instance().setBackend(nullptr);
    trace_.detach();
    engine::Director::reset();
    return status;
}
