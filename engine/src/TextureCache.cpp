/*
 * Finds image files and keeps one texture for each requested name. addImage resolves the name
 * through the search paths and reads only the PNG header for the size, leaving the pixels to
 * Texture2D. A file that is missing or unreadable gets a placeholder, so callers still receive a
 * texture. The map holds one reference to each texture, which the remove methods give back.
 */
#include "engine/TextureCache.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (h[i] != sig[i]) return false;
    }
    // The 8-byte signature is followed by a 4-byte chunk length, so the IHDR name starts at 12,
    // the width at 16 and the height at 20.
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    auto be32 = [&](int at) {
        // Big-endian: bytes 0, 0, 2, 0 give 512. The casts come before the shifts because a high
        // byte moved by 24 bits would not fit in an int.
        return (static_cast<uint32_t>(h[at]) << 24) | (static_cast<uint32_t>(h[at + 1]) << 16) |
               (static_cast<uint32_t>(h[at + 2]) << 8) | static_cast<uint32_t>(h[at + 3]);
    };
    uint32_t w = be32(16), hh = be32(20);
    if (w == 0 || hh == 0 || w > 1u << 16 || hh > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
}

std::string TextureCache::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    std::error_code ec;
    auto isFile = [&ec](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p, ec); };
    std::filesystem::path p(file);
    // An absolute path bypasses the search folders. A relative one takes the first folder that has
    // it, so the order of searchPaths_ sets the priority, and the working directory counts only
    // when there are no search paths.
    if (p.is_absolute()) return isFile(p) ? file : std::string();
    for (const std::string& dir : searchPaths_) {
        std::filesystem::path full = std::filesystem::path(dir) / p;
        if (isFile(full)) return full.string();
    }
    if (searchPaths_.empty() && isFile(p)) return file;
    return {};
}

Size TextureCache::placeholderSizeFor(const std::string& file) const {
    auto it = placeholderSizes_.find(file);
    return it == placeholderSizes_.end() ? defaultSize_ : it->second;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    // The key is the name as given, not the resolved path, so two spellings of one file make two
    // textures. A placeholder is cached too and stays even if the file appears later.
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    std::string path = fullPathForFilename(file);
    Texture2D* tex = nullptr;
    int w = 0, h = 0;
    if (!path.empty() && readPngSize(path, w, h)) {
        tex = new Texture2D(file, path, Size(static_cast<float>(w), static_cast<float>(h)), false);
    } else {
        Size s = placeholderSizeFor(file);
        // insert reports whether the name is new, so a missing file is logged once until reset.
        if (missingLogged_.insert(file).second) {
            log("texture %s: %s (placeholder %gx%g)", path.empty() ? "missing" : "unreadable", file.c_str(),
                static_cast<double>(s.width), static_cast<double>(s.height));
        }
        tex = new Texture2D(file, std::string(), s, true);
    }
    textures_[file] = tex;  // the cache's own reference
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that only the cache still holds the texture. Anyone keeping a pointer
        // from addImage past this call needs a reference of their own.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // Textures held elsewhere live on but can no longer be found by key, so a later addImage
    // creates a second object.
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::reset() {
    removeAllTextures();
    placeholderSizes_.clear();
    searchPaths_.clear();
    missingLogged_.clear();
    defaultSize_ = Size(64, 64);
}

}  // namespace engine
