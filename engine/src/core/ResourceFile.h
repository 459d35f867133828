#pragma once
// Reads a resource file found in the texture cache's search folders, or by its
// own path.
#include <cstddef>
#include <string>

namespace engine {

// False, with a log line starting "`who`: ", when the file can't be found or
// read, or holds more than `maxBytes` (then nothing is read).
bool readResourceFile(const char* who, const std::string& file, std::string& contents, size_t maxBytes);

}  // namespace engine
