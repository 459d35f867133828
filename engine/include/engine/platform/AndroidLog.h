#pragma once
// Stand-in for the Android log: priority and tag, printf-style.
#include <functional>
#include <string>

namespace engine {

enum AndroidLogPriority { ANDROID_LOG_VERBOSE = 2, ANDROID_LOG_DEBUG = 3, ANDROID_LOG_INFO = 4,
                          ANDROID_LOG_WARN = 5, ANDROID_LOG_ERROR = 6 };

int androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
using AndroidLogSink = std::function<void(int priority, const std::string& tag, const std::string& text)>;
void setAndroidLogSink(AndroidLogSink sink);

}  // namespace engine
