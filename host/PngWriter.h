#pragma once
#include <cstdint>
#include <string>

// Writes RGBA8 rows (top to bottom, `pitch` bytes apart) as a PNG file; false
// on failure, with libpng's reason in `error` when given.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
              std::string* error = nullptr);
