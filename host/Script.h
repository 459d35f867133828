#pragma once
// Headless scripts: one event a line.
//   wait SECONDS | down X Y | move X Y | up X Y | tap X Y
//   drag X1 Y1 X2 Y2 STEPS SECONDS | back | background | foreground
//   surface W H | # comment
// X and Y are design-space points (origin bottom left, y up, 768 by 1024).
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Back, Background, Foreground, Surface };
    Kind kind;
    std::vector<double> args;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; on a bad line returns false with its number and why.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, ScriptError& error);
