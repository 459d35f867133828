/*
 * Formats a printf-style message and hands it to the installed sink, or to stderr when there is
 * none.
 */
#include "engine/platform/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
// A function-local static is built on first use, so logging also works while other static objects
// are being initialised.
AndroidLogSink& sink() {
    static AndroidLogSink s;
    return s;
}

char priorityLetter(int priority) {
    switch (priority) {
        case ANDROID_LOG_VERBOSE: return 'V';
        case ANDROID_LOG_DEBUG: return 'D';
        case ANDROID_LOG_INFO: return 'I';
        case ANDROID_LOG_WARN: return 'W';
        case ANDROID_LOG_ERROR: return 'E';
        default: return '?';
    }
}
}  // namespace

int androidLog(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The arguments are read twice, first to measure and then to write, and a va_list cannot be
    // reused after vsnprintf.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // One extra byte holds the terminator: "abc" gives n = 3 and a buffer of 4, of which 3 are
        // kept.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    std::string tagText = tag ? tag : "";
    if (sink()) {
        sink()(priority, tagText, text);
    } else {
        std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tagText.c_str(), text.c_str());
    }
    return static_cast<int>(text.size());
}

// An empty sink brings back the stderr output.
void setAndroidLogSink(AndroidLogSink s) { sink() = std::move(s); }

}  // namespace engine
