/*
 * Loads a whole file into a string, asking the texture cache for its location first. When the
 * cache finds nothing, the name itself is tried as a path.
 */
#include "ResourceFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/TextureCache.h"

namespace engine {
namespace {
bool readWhole(const std::string& path, std::string& out) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, so it is ruled out here.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets only the fail bit of ss, so it still counts as read, with empty contents.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}
}  // namespace

bool readResourceFile(const std::string& file, std::string& contents, std::string* fullPath) {
    if (file.empty()) return false;
    std::string path = TextureCache::instance().fullPathForFilename(file);
    if (path.empty()) path = file;
    if (!readWhole(path, contents)) return false;
    if (fullPath) *fullPath = path;
    return true;
}

std::string directoryOf(const std::string& path) {
    // "ui/hero.json" has its slash at 2 and gives "ui/", ready for a file name to be appended.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
