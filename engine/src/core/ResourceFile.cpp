#include "core/ResourceFile.h"

#include <filesystem>
#include <fstream>

#include "engine/core/TextureCache.h"

namespace engine {
namespace {
ResourceRead readWhole(const std::string& path, std::string& out, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ResourceRead::Unreadable;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return ResourceRead::Unreadable;
    if (size > maxBytes) return ResourceRead::TooBig;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ResourceRead::Unreadable;
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) return ResourceRead::TooBig;  // it grew since it was sized
    }
    if (in.bad()) return ResourceRead::Unreadable;
    out.swap(text);
    return ResourceRead::Ok;
}
}  // namespace

ResourceRead readResourceFile(const std::string& file, std::string& contents, size_t maxBytes,
                              std::string* fullPath) {
    if (file.empty()) return ResourceRead::Unreadable;
    std::string path = TextureCache::instance().fullPathForFilename(file);
    if (path.empty()) path = file;
    const ResourceRead result = readWhole(path, contents, maxBytes);
    if (result == ResourceRead::Ok && fullPath) *fullPath = path;
    return result;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
