/*
 * Checks PNG headers and picture sizes, and turns a texture's file bytes into RGBA pixels on first
 * demand. The bytes are held from construction until pixels() decodes them, once, and are then
 * dropped. If decoding fails, the texture becomes a placeholder of the same size, filled with
 * opaque white.
 */
#include "engine/core/Texture2D.h"

#include <png.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool pictureSizeAllowed(long long width, long long height) {
    // Both sides are bounded before they are multiplied, and the area has a limit of its own.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

bool readPngSize(std::string_view png, int& width, int& height) {
    // Signature (8), chunk length (4), IHDR tag (4) and the two sides (4 each) make 24 bytes.
    if (png.size() < 24) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(png.data());
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, sizeof sig) != 0) return false;
    if (std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // Most significant byte first: 0, 0, 1, 44 gives 256 + 44 = 300.
    auto be32 = [&](int at) {
        return (static_cast<uint32_t>(h[at]) << 24) | (static_cast<uint32_t>(h[at + 1]) << 16) |
               (static_cast<uint32_t>(h[at + 2]) << 8) | static_cast<uint32_t>(h[at + 3]);
    };
    // PNG sides run from 1 to 2^31 - 1.
    uint32_t w = be32(16), hh = be32(20);
    if (w == 0 || hh == 0 || w > 0x7fffffffu || hh > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
}

Texture2D::Texture2D(std::string name, Size size) : name_(std::move(name)), size_(size), placeholder_(true) {}

Texture2D::Texture2D(std::string name, std::string path, Size size, std::string png)
    : name_(std::move(name)), path_(std::move(path)), size_(size), placeholder_(false), png_(std::move(png)) {}

void Texture2D::logPlaceholder(const char* why, const std::string& name, Size size, const std::string& note) {
    log("texture %s: %s (%s%splaceholder %gx%g)", why, name.c_str(), note.c_str(), note.empty() ? "" : "; ",
        static_cast<double>(size.width), static_cast<double>(size.height));
}

namespace {
// False, with nothing allocated for the pixels, unless the file holds a
// picture of exactly this size (which the caller checked against the limit).
bool decodePng(const std::string& png, int width, int height, std::vector<uint8_t>& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    if (static_cast<long long>(image.width) != width || static_cast<long long>(image.height) != height) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Handed over only on success; after a failure the caller's vector is unchanged.
    out.swap(pixels);
    return true;
}
}  // namespace

const std::vector<uint8_t>& Texture2D::pixels() {
    if (decoded_) return pixels_;
    // Set before the work, so a failed decode isn't tried again.
    decoded_ = true;
    const std::string png = std::move(png_);  // not needed once decoded
    png_.clear();
    const int w = getPixelsWide(), h = getPixelsHigh();
    // A size outside the limits leaves the pixels empty.
    if (!pictureSizeAllowed(w, h)) return pixels_;
    if (!placeholder_ && !decodePng(png, w, h, pixels_)) {
        placeholder_ = true;
        decodeFailed_ = true;
        path_.clear();
        logPlaceholder("unreadable", name_, size_);
    }
    uniform_ = true;
    if (placeholder_) {
        pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    } else {
        // Compares pixels of 4 bytes with the first one and stops at a difference; a single pixel
        // counts as uniform.
        for (size_t i = 4; uniform_ && i < pixels_.size(); i += 4) uniform_ = std::memcmp(&pixels_[i], &pixels_[0], 4) == 0;
    }
    // The size check above guarantees at least one pixel here.
    if (uniform_) uniformColor_ = {pixels_[0], pixels_[1], pixels_[2], pixels_[3]};
    return pixels_;
}

bool Texture2D::isUniform(Color4B* color) {
    // Must come first, since decoding is what settles uniform_ and uniformColor_.
    pixels();
    if (uniform_ && color) *color = uniformColor_;
    return uniform_;
}

}  // namespace engine
