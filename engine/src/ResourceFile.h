#pragma once
// Reads a resource file found in the texture cache's search folders, or by its
// own path.
#include <string>

namespace engine {

// False when the file can't be found or read. `fullPath` gets the path read.
bool readResourceFile(const std::string& file, std::string& contents, std::string* fullPath = nullptr);

// Folder part of a path, with its trailing slash; empty when there is none.
std::string directoryOf(const std::string& path);

}  // namespace engine
