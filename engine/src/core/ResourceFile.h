#pragma once
// Reads a resource file found in the texture cache's search folders, or by its
// own path.
#include <cstddef>
#include <string>

namespace engine {

enum class ResourceRead { Ok, Unreadable, TooBig };

// Unreadable when the file can't be found or read, TooBig (nothing read) when
// it holds more than `maxBytes`. `fullPath` gets the path read.
ResourceRead readResourceFile(const std::string& file, std::string& contents, size_t maxBytes,
                              std::string* fullPath = nullptr);

// Folder part of a path, with its trailing slash; empty when there is none.
std::string directoryOf(const std::string& path);

}  // namespace engine
