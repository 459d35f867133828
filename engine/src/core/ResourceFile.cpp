/*
 * Loads a whole file under a size limit, asking the texture cache for its path first, and turns
 * each kind of failure into a log line and false.
 */
#include "core/ResourceFile.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {
enum class ResourceRead { Ok, Unreadable, TooBig };

ResourceRead readWhole(const std::string& path, std::string& out, size_t maxBytes) {
    std::error_code ec;
    // Turns away folders and missing paths; the error code keeps these calls from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return ResourceRead::Unreadable;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return ResourceRead::Unreadable;
    if (size > maxBytes) return ResourceRead::TooBig;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ResourceRead::Unreadable;
    // Filled apart from out, which stays untouched unless the whole read succeeds.
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char chunk[65536];
    // The last, short chunk makes read() fail but still has bytes: 70000 come as 65536 and then
    // 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) return ResourceRead::TooBig;  // it grew since it was sized
    }
    if (in.bad()) return ResourceRead::Unreadable;
    out.swap(text);
    return ResourceRead::Ok;
}
}  // namespace

bool readResourceFile(const char* who, const std::string& file, std::string& contents, size_t maxBytes) {
    std::string path = TextureCache::instance().fullPathForFilename(file);
    if (path.empty()) path = file;
    switch (readWhole(path, contents, maxBytes)) {
        case ResourceRead::Ok:
            return true;
        case ResourceRead::Unreadable:
            log("%s: cannot read %s", who, file.c_str());
            return false;
        case ResourceRead::TooBig:
            log("%s: %s is over %zu bytes", who, file.c_str(), maxBytes);
            return false;
    }
    return false;
}

}  // namespace engine
