#pragma once
// Plays a headless script (host/Script.h) on the desktop program's device
// stand-in, event by event as the headless program does, so a test or a
// benchmark can run the very play that tests/scripts keeps.
//
//   std::vector<ScriptEvent> events = harness::loadScript("tests/scripts/whole_game.script");
//   Device device(768, 1024);
//   device.boot();
//   harness::playScript(device, events);
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Device.h"
#include "Script.h"

namespace harness {

// The events of a script file; empty (with `error` set) when it can't be read.
inline std::vector<ScriptEvent> loadScript(const std::string& file, std::string* error = nullptr) {
    std::vector<ScriptEvent> events;
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return events;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptError bad;
    if (!parseScript(text.str(), events, bad)) {
        if (error) *error = file + ":" + std::to_string(bad.line) + ": " + bad.message;
        events.clear();
    }
    return events;
}

// Line of the first script line that holds `marker` (0 when none).
inline int lineOf(const std::string& file, const std::string& marker) {
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.find(marker) != std::string::npos) return n;
    }
    return 0;
}

// Plays the events whose line lies in [fromLine, toLine).
inline void playScript(Device& device, const std::vector<ScriptEvent>& events, int fromLine = 0,
                       int toLine = 1 << 30) {
    using K = ScriptEvent::Kind;
    for (const ScriptEvent& e : events) {
        if (e.line < fromLine || e.line >= toLine) continue;
        const auto& a = e.args;
        auto point = [&](size_t i) { return engine::Vec2(static_cast<float>(a[i]), static_cast<float>(a[i + 1])); };
        switch (e.kind) {
            case K::Wait: device.wait(a[0]); break;
            case K::Down: device.down(point(0)); device.frame(); break;
            case K::Move: device.move(point(0)); device.frame(); break;
            case K::Up: device.up(point(0)); device.frame(); break;
            case K::Tap: device.tap(point(0)); break;
            case K::Drag: device.drag(point(0), point(2), static_cast<int>(a[4]), a[5]); break;
            case K::Back: device.back(); device.frame(); break;
            case K::Background: device.background(); device.frame(); break;
            case K::Foreground: device.foreground(); device.frame(); break;
            case K::Surface:
                device.recreateSurface(static_cast<int>(a[0]), static_cast<int>(a[1]));
                device.frame();
                break;
        }
    }
}

}  // namespace harness
