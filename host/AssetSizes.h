#pragma once
// The stand-in pictures' table (picture-sizes.txt in the resource folder): one
// line per picture, "WIDTH HEIGHT [STYLE] [#RRGGBB] NAME", the name running to
// the end of the line. Lines starting with '#' are comments; a size over the
// engine's picture limit is refused. The sizes become the texture cache's
// placeholder sizes; style and colour tell the renderer how to draw the
// placeholder.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class TextureCache;
}

class AssetSizes {
public:
    enum class Style { Box, Plain, Frame, Veil, Dot, Shade, Clear };
    struct Entry {
        int width = 0, height = 0;
        Style style = Style::Box;
        bool hasColor = false;
        uint8_t r = 0, g = 0, b = 0;
    };

    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Adds the lines of `text`; each bad line is skipped and described in `errors`.
    void parse(const std::string& text, std::vector<std::string>& errors);
    // Reads a table file (a regular file of at most kMaxFileBytes); false when
    // it is missing, or with a line on stderr when it can't be read. Bad lines
    // go to stderr.
    bool load(const std::string& path);
    // Gives every listed picture its placeholder size.
    void apply(engine::TextureCache& cache) const;

    const Entry* find(const std::string& name) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::map<std::string, Entry> entries_;
};
