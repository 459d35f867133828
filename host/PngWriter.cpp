#include "PngWriter.h"

#include <png.h>

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
              std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // With 8-bit channels the row stride in components is the pitch in bytes.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba, pitch, nullptr) != 0;
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    return ok;
}
