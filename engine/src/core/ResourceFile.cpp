/*
 * Resolves a name through the texture cache's lookup, reads the file within the caller's limit,
 * and turns the outcome into true or one log line.
 */
#include "core/ResourceFile.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

namespace engine {

bool readResourceFile(const char* who, const std::string& file, std::string& contents, size_t maxBytes) {
    std::string path = TextureCache::instance().fullPathForFilename(file);
    // An unresolved name is tried as given, relative to the working directory.
    if (path.empty()) path = file;
    switch (readWholeFile(path, contents, maxBytes)) {
        case FileRead::Ok:
            return true;
        case FileRead::Missing:
        case FileRead::Unreadable:
            log("%s: cannot read %s", who, file.c_str());
            return false;
        case FileRead::TooBig:
            log("%s: %s is over %zu bytes", who, file.c_str(), maxBytes);
            return false;
    }
    return false;
}

}  // namespace engine
