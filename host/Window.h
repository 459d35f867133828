#pragma once
// The game in a real window: mouse as one finger, Escape or Backspace as the
// return key, focus and minimising as background and foreground.
#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "Device.h"
#include "SdlRenderer.h"

struct Options;
class SettingsFile;
class Trace;

class Window {
public:
    Window(const Options& options, std::string resources, Trace& trace, SettingsFile& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Plays until the window is closed; the program's exit status.
    int run();

private:
    using Clock = std::chrono::steady_clock;
    struct Toast {
        std::string text;
        double until;
    };

    // SDL, the window and its renderer, sound, message boxes and the game;
    // 0, or the exit status when there is no window to play in.
    int open();
    void handle(const SDL_Event& e);
    // Ticks the game by the time since the last frame, draws and presents it.
    void frame(Clock::time_point now);
    // Waits for the next frame where presenting does not.
    void pace(Clock::time_point frameStart);
    // Message boxes shown over the game for a few seconds, without stopping it.
    void drawToasts(double now);
    // Saves the settings and takes the game down; the exit status.
    int close();

    const Options& options_;
    const std::string resources_;
    Trace& trace_;
    SettingsFile& settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Device> device_;
    std::deque<Toast> toasts_;
    int pw_ = 0, ph_ = 0;  // drawable size in pixels
    bool running_ = true;
    bool mouseDown_ = false;
    Clock::time_point last_;
};
