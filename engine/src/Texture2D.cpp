/*
 * Holds a texture's name, path and size, and decodes its RGBA pixels the first time they are asked
 * for. isUniform goes through pixels, which also works out whether one colour fills the image.
 */
#include "engine/Texture2D.h"

#include <png.h>

#include <cstring>

namespace engine {

Texture2D::Texture2D(std::string name, std::string path, Size size, bool placeholder)
    : name_(std::move(name)), path_(std::move(path)), size_(size), placeholder_(placeholder) {}

namespace {
bool decodePng(const std::string& path, int width, int height, std::vector<uint8_t>& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The picture must still have the size stored in the texture, or the buffer would not match
    // getPixelsWide and getPixelsHigh.
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.swap(pixels);
    return true;
}
}  // namespace

const std::vector<uint8_t>& Texture2D::pixels() {
    if (decoded_) return pixels_;
    // Set before the work, so a failed decode is not tried again; the opaque white fill below
    // stays.
    decoded_ = true;
    int w = getPixelsWide(), h = getPixelsHigh();
    if (w <= 0 || h <= 0) return pixels_;
    if (placeholder_ || path_.empty() || !decodePng(path_, w, h, pixels_)) {
        pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    }
    uniform_ = !pixels_.empty();
    // Compares each pixel with the first and stops at the first difference. A single pixel counts
    // as uniform.
    for (size_t i = 4; uniform_ && i < pixels_.size(); i += 4) uniform_ = std::memcmp(&pixels_[i], &pixels_[0], 4) == 0;
    if (uniform_) uniformColor_ = {pixels_[0], pixels_[1], pixels_[2], pixels_[3]};
    return pixels_;
}

bool Texture2D::isUniform(Color4B* color) {
    pixels();
    if (uniform_ && color) *color = uniformColor_;
    return uniform_;
}

}  // namespace engine
