#pragma once
// Pictures by file name, searched in the resource folders. Each file is opened
// once, without blocking, and read whole when it is loaded. Missing files, and
// files that are not regular, not PNGs or over the picture limits, get a
// placeholder size from a size table (or 64 x 64) and one log line per name. A
// file whose body fails to decode stays a placeholder of its own size when
// loaded again.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // Never null: a missing, unreadable or oversized file yields a placeholder texture.
    Texture2D* addImage(const std::string& file);
    Texture2D* textureForKey(const std::string& file) const;
    // Drops the textures that only the cache holds. Cheap enough for every frame.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

    void setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }
    void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Full path of the first entry named `file` in the search folders, empty
    // when there is none. The entry may be of any kind: reading it judges it.
    std::string fullPathForFilename(const std::string& file) const;

    void setPlaceholderSize(const std::string& file, Size size) { placeholderSizes_[file] = size; }
    Size placeholderSizeFor(const std::string& file) const;

    // Back to a new process's state (tests).
    void reset();

private:
    Texture2D* load(const std::string& file);
    void drop(Texture2D* texture);
    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, Size> placeholderSizes_;
    std::vector<std::string> searchPaths_;
    std::set<std::string> missingLogged_;
    std::map<std::string, Size> undecodable_;  // files whose body failed to decode
};

}  // namespace engine
