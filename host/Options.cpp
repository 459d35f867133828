/*
 * Reads the arguments from left to right into an Options, checking each value as it comes, and
 * then checks that the options fit together. Those cross checks wait until the end, so the order
 * of the options doesn't matter. The first problem found stops the parse with its message in
 * `error`, and by then the Options may be partly filled. A repeated option overwrites its earlier
 * value.
 */
#include "Options.h"

#include <cstdlib>
#include <cstring>

namespace {
bool toLong(const char* s, long lo, long hi, long& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // The whole text must be a number: an empty string has no digits (end == s), and "12x" stops
    // at the x, so both fail. On failure `out` keeps its value.
    if (!end || end == s || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Whether the options read make one mode of the program.
bool modesFit(const Options& o, bool seeded, std::string& error) {
    // A window would open and drop them.
    if (!o.headless) {
        // Names the first offender in this order, so a script with a screenshot is reported as
        // --script.
        const char* needs = !o.script.empty()       ? "--script"
                            : !o.screenshot.empty() ? "--screenshot"
                            : o.monkey != 0         ? "--monkey"
                                                    : nullptr;
        if (needs) {
            error = std::string(needs) + " needs --headless";
            return false;
        }
    }
    // A headless run has no window to take input from, so it must get its events from a script or
    // the monkey.
    if (o.headless && o.script.empty() && o.monkey == 0) {
        error = "--headless needs --script FILE or --monkey N";
        return false;
    }
    if (!o.script.empty() && o.monkey) {
        error = "--script and --monkey don't go together";
        return false;
    }
    // Only the monkey draws from the seed; a script is seeded with 1.
    if (seeded && o.monkey == 0) {
        error = "--seed needs --monkey";
        return false;
    }
    return true;
}
}  // namespace

const char* usage() {
    return "usage: salon [--resources DIR] [--settings PATH] [--window W H]\n"
           "       salon --headless --script FILE [--screenshot FILE.png] [--settings PATH] [--window W H]\n"
           "       salon --headless --monkey N [--seed S] [--quiet] [--settings PATH]\n"
           "       salon --help\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Kept apart from o.seed, because an explicit --seed 1 looks the same as the default.
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Takes the next argument whatever it looks like and moves `i` past it, so the loop
            // doesn't read it again as an option.
            return argv[++i];
        };
        long n = 0;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            // Stops before modesFit, so --help succeeds beside options that don't fit together; a
            // bad argument ahead of it has already failed.
            o.help = true;
            return true;
        } else if (!std::strcmp(a, "--headless")) {
            o.headless = true;
        } else if (!std::strcmp(a, "--quiet")) {
            o.quiet = true;
        } else if (std::string* field = !std::strcmp(a, "--script")       ? &o.script
                                        : !std::strcmp(a, "--screenshot") ? &o.screenshot
                                        : !std::strcmp(a, "--settings")   ? &o.settings
                                        : !std::strcmp(a, "--resources")  ? &o.resources
                                                                          : nullptr) {
            // `field` points at the string the option fills, so the four path options share these
            // checks; for other names it is null and the chain goes on.
            const char* v = value(a);
            if (!v) return false;
            if (!*v) {
                // Never the default in its place: an empty --settings would
                // rewrite the player's own settings.
                error = std::string(a) + " needs a path, got an empty one";
                return false;
            }
            *field = v;
        } else if (!std::strcmp(a, "--window")) {
            const char* w = value(a);
            // The height is fetched only once there is a width, so the test of `h` alone covers
            // either value missing. The message below then replaces the one set by `value`.
            const char* h = w ? value(a) : nullptr;
            long lw, lh;
            if (!h || !toLong(w, 64, 16384, lw) || !toLong(h, 64, 16384, lh)) {
                error = "--window takes a width and a height in pixels";
                return false;
            }
            o.width = static_cast<int>(lw);
            o.height = static_cast<int>(lh);
        } else if (!std::strcmp(a, "--monkey")) {
            const char* v = value(a);
            // Starts at 1 because modesFit takes 0 to mean that no monkey was asked for.
            if (!v || !toLong(v, 1, 100000000, n)) {
                error = "--monkey takes a number of events";
                return false;
            }
            o.monkey = n;
        } else if (!std::strcmp(a, "--seed")) {
            const char* v = value(a);
            if (!v || !toLong(v, 0, 0xffffffffL, n)) {
                error = "--seed takes a whole number";
                return false;
            }
            o.seed = static_cast<unsigned>(n);
            seeded = true;
        } else {
            error = std::string("unknown option ") + a;
            return false;
        }
    }
    return modesFit(o, seeded, error);
}
