#pragma once
// Pseudo-random input over the whole game, repeatable for a seed: taps, drags,
// the return key, background and foreground, surface recreation.
#include <functional>
#include <map>
#include <string>

class Device;
class Trace;

struct MonkeyReport {
    long events = 0;
    std::map<std::string, long> byKind;
    std::map<std::string, long> scenes;  // layer class -> times entered
    int maxNodes = 0;
    bool ok = true;
    std::string failure;
};

// `heartbeat` runs after every event.
MonkeyReport runMonkey(Device& device, Trace& trace, long events, unsigned seed,
                       const std::function<void()>& heartbeat);
void printMonkeyReport(const MonkeyReport& report, unsigned seed);
