#pragma once
// A picture loaded by file name. Its pixels are decoded on demand.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    Texture2D(std::string name, std::string path, Size size, bool placeholder);

    const std::string& getName() const { return name_; }
    // Full path of the file found, empty for a placeholder.
    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return size_; }
    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }
    // True when the file was missing and the size came from the size table.
    bool isPlaceholder() const { return placeholder_; }

    // RGBA8, rows top to bottom, width*height*4 bytes. A placeholder, or a file
    // that can't be decoded, gives opaque white of its size.
    const std::vector<uint8_t>& pixels();
    bool pixelsDecoded() const { return decoded_; }
    // True when every pixel is the same RGBA value (placeholders always are);
    // `color` is then that value. Decodes the pixels.
    bool isUniform(Color4B* color = nullptr);

private:
    std::string name_;
    std::string path_;
    Size size_;
    bool placeholder_;
    bool decoded_ = false;
    std::vector<uint8_t> pixels_;
    bool uniform_ = false;
    Color4B uniformColor_;
};

}  // namespace engine
