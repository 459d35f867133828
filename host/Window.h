#pragma once
// The game in a real window: mouse as one finger, Escape or Backspace as the
// return key, focus and minimising as background and foreground.
#include <string>

struct Options;
class Trace;

int runWindow(const Options& options, const std::string& resources, Trace& trace);
