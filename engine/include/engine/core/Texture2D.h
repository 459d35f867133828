#pragma once
// A picture loaded by file name. Its pixels are decoded on demand, from the
// file's bytes read when it was loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

// The largest picture the engine decodes: 4096 x 4096 pixels (64 MB of RGBA),
// and no side over 65536. Bigger pictures are refused from their size alone.
constexpr long long kMaxPicturePixels = 4096LL * 4096;
constexpr long long kMaxPictureSide = 65536;
bool pictureSizeAllowed(long long width, long long height);
// The largest picture file read: 128 MB, twice the largest picture's pixels
// stored uncompressed. Bigger files are refused from their size alone.
constexpr size_t kMaxPictureFileBytes = size_t{128} << 20;

// Reads width and height from a PNG file's first bytes; false when they are
// not a PNG's.
bool readPngSize(std::string_view png, int& width, int& height);

class Texture2D : public Ref {
public:
    // A placeholder of `size`.
    Texture2D(std::string name, Size size);
    // The picture read from `path`: `size` from its header, `png` the file's
    // bytes, kept until the pixels are decoded.
    Texture2D(std::string name, std::string path, Size size, std::string png);

    const std::string& getName() const { return name_; }
    // Full path of the file found, empty for a placeholder.
    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return size_; }
    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }
    // True when the file was missing, refused or could not be decoded; the size
    // then came from the size table (or, for a broken file, its header).
    bool isPlaceholder() const { return placeholder_; }
    // True once decoding the file failed: the texture turned into a placeholder.
    bool decodeFailed() const { return decodeFailed_; }

    // RGBA8, rows top to bottom, width*height*4 bytes. A placeholder, or a file
    // that can't be decoded (logged once), gives opaque white of its size; a
    // size over the picture limit gives nothing.
    const std::vector<uint8_t>& pixels();
    // True when every pixel is the same RGBA value (placeholders always are);
    // `color` is then that value. Decodes the pixels.
    bool isUniform(Color4B* color = nullptr);

    // Logs a picture drawn as a placeholder:
    // "texture WHY: NAME ([NOTE; ]placeholder WxH)".
    static void logPlaceholder(const char* why, const std::string& name, Size size, const std::string& note = {});

private:
    std::string name_;
    std::string path_;
    Size size_;
    bool placeholder_;
    bool decodeFailed_ = false;
    bool decoded_ = false;
    std::string png_;
    std::vector<uint8_t> pixels_;
    bool uniform_ = false;
    Color4B uniformColor_;
};

}  // namespace engine
