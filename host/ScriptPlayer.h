#pragma once
// Plays a headless script (Script.h) on the device stand-in, event by event:
// the program, the tests and the benchmarks all play scripts through it.
//
//   ScriptPlayer script;
//   if (!script.load("tests/scripts/whole_game.script", error)) ...
//   Device device(768, 1024);
//   device.boot();
//   script.play(device);
#include <cstddef>
#include <string>
#include <vector>

#include "Device.h"
#include "Script.h"

class ScriptPlayer {
public:
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // Reads and parses a script file (a regular file of at most kMaxFileBytes).
    // False with `error` set when it can't be read or a line is bad
    // ("FILE:LINE: why"); then it holds no events.
    bool load(const std::string& file, std::string& error);
    // Line of the first script line that holds `marker` (0 when none).
    int lineOf(const std::string& marker) const;
    // Plays the events whose line lies in [fromLine, toLine).
    void play(Device& device, int fromLine = 0, int toLine = 1 << 30) const;

    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::string text_;
    std::vector<ScriptEvent> events_;
};
