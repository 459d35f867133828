#pragma once
#include <cstdint>
#include <string>

// Writes RGBA8 rows (top to bottom) as a PNG file; false on failure.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch);
