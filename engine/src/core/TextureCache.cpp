/*
 * Maps file names to textures, loading a file on first request and holding one reference to the
 * result. A failed load gives a placeholder instead of null, sized as registered for the name or
 * 64x64, and logs once per name. Textures that turned out undecodable are noted when dropped, so a
 * later load makes a placeholder without reading the file.
 */
#include "engine/core/TextureCache.h"

#include <filesystem>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    std::error_code ec;
    // This overload of exists reports errors through ec instead of throwing; an error counts as
    // not found.
    auto found = [&ec](const std::filesystem::path& p) { return std::filesystem::exists(p, ec); };
    std::filesystem::path p(file);
    if (p.is_absolute()) return found(p) ? file : std::string();
    // Folders are tried in order and the first hit wins.
    for (const std::string& dir : searchPaths_) {
        std::filesystem::path full = std::filesystem::path(dir) / p;
        if (found(full)) return full.string();
    }
    // The working directory counts only while no search folder is set.
    if (searchPaths_.empty() && found(p)) return file;
    return {};
}

Size TextureCache::placeholderSizeFor(const std::string& file) const {
    auto it = placeholderSizes_.find(file);
    return it == placeholderSizes_.end() ? Size(64, 64) : it->second;
}

Texture2D* TextureCache::load(const std::string& file) {
    auto broken = undecodable_.find(file);
    // Keeps the size that drop recorded, not the registered placeholder size.
    if (broken != undecodable_.end()) return new Texture2D(file, broken->second);
    const std::string path = fullPathForFilename(file);
    const char* why = "missing";
    std::string note;
    if (!path.empty()) {
        std::string png;
        unsigned long long bytes = 0;
        int w = 0, h = 0;
        switch (readWholeFile(path, png, kMaxPictureFileBytes, &note, &bytes)) {
            case FileRead::Ok:
                note.clear();
                if (!readPngSize(png, w, h)) {
                    why = "unreadable";
                } else if (!pictureSizeAllowed(w, h)) {
                    why = "too big";
                    note = format("%dx%d pixels, limit %lld", w, h, kMaxPicturePixels);
                } else {
                    return new Texture2D(file, path, Size(static_cast<float>(w), static_cast<float>(h)), std::move(png));
                }
                break;
            case FileRead::TooBig:
                why = "too big";
                note = format("%llu bytes, limit %zu", bytes, kMaxPictureFileBytes);
                break;
            case FileRead::Unreadable: why = "unreadable"; break;
            case FileRead::Missing: note.clear(); break;  // gone since it was found
        }
    }
    Size s = placeholderSizeFor(file);
    // insert reports true only for a new name, which keeps repeated loads quiet until reset.
    if (missingLogged_.insert(file).second) Texture2D::logPlaceholder(why, file, s, note);
    return new Texture2D(file, s);
}

// The caller gets a borrowed pointer and must retain it to keep the texture past a removal from
// the cache.
Texture2D* TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    Texture2D* tex = load(file);
    textures_[file] = tex;  // the cache's own reference
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that only the cache still holds it.
        if (it->second->getReferenceCount() == 1) {
            drop(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) drop(entry.second);
    textures_.clear();
}

void TextureCache::drop(Texture2D* texture) {
    // Name and size are read before release, which may free the texture.
    if (texture->decodeFailed()) undecodable_[texture->getName()] = texture->getContentSize();
    texture->release();
}

void TextureCache::reset() {
    // Goes first because dropping textures can add to undecodable_, which must end up empty.
    removeAllTextures();
    placeholderSizes_.clear();
    searchPaths_.clear();
    missingLogged_.clear();
    undecodable_.clear();
}

}  // namespace engine
