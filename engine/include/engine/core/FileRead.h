#pragma once
// Reads a whole file as the engine reads its resources: regular files only,
// opened without blocking on a FIFO or a device, up to a size cap.
#include <cstddef>
#include <string>

namespace engine {

enum class FileRead { Ok, Missing, Unreadable, TooBig };

// Fills `contents` only on Ok. Otherwise `why`, when given, says what went
// wrong: the system's error text, "not a regular file" or "over N bytes".
// `fileBytes`, when given, gets the file's size on Ok and TooBig (on TooBig, at
// least maxBytes + 1).
FileRead readWholeFile(const std::string& path, std::string& contents, size_t maxBytes,
                       std::string* why = nullptr, unsigned long long* fileBytes = nullptr);

}  // namespace engine
