/*
 * Loads a script into two forms: the parsed events, which play runs on a Device, and the raw text,
 * which lineOf searches. Both number lines from the file's start, so a line found by a marker can
 * bound a call of play. Playing changes nothing here, and one loaded script can be played many
 * times or in parts.
 */
#include "ScriptPlayer.h"

#include <sstream>

#include "engine/core/FileRead.h"

bool ScriptPlayer::load(const std::string& file, std::string& error) {
    // Cleared first, so a failed load doesn't leave the events of an earlier script.
    text_.clear();
    events_.clear();
    std::string why;
    switch (engine::readWholeFile(file, text_, kMaxFileBytes, &why)) {
        case engine::FileRead::Ok:
            break;
        case engine::FileRead::TooBig:
            error = "script " + file + " is " + why;
            return false;
        default:
            error = "cannot read script " + file + ": " + why;
            return false;
    }
    ScriptError bad;
    if (!parseScript(text_, events_, bad)) {
        error = file + ":" + std::to_string(bad.line) + ": " + bad.message;
        text_.clear();
        events_.clear();
        return false;
    }
    return true;
}

int ScriptPlayer::lineOf(const std::string& marker) const {
    std::istringstream in(text_);
    std::string line;
    // Searches the raw lines, counted from 1, so a marker can stand in a comment.
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.find(marker) != std::string::npos) return n;
    }
    return 0;
}

void ScriptPlayer::play(Device& device, int fromLine, int toLine) const {
    using K = ScriptEvent::Kind;
    for (const ScriptEvent& e : events_) {
        if (e.line < fromLine || e.line >= toLine) continue;
        const auto& a = e.args;
        // Reads the pair at `i` and `i + 1` unchecked, relying on the parser for the number of
        // arguments.
        auto point = [&](size_t i) { return engine::Vec2(static_cast<float>(a[i]), static_cast<float>(a[i + 1])); };
        switch (e.kind) {
            case K::Wait: device.wait(a[0]); break;
            // Events that run no frames themselves get one here, so the game can react before the
            // next event; wait, tap and drag bring their own.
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
