#pragma once
// printf-style engine log. Lines go to a sink (tests capture it, the desktop
// program prints it); without a sink they go to standard error.
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
// Formats like printf into a string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
