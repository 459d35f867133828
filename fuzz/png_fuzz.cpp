// Feeds arbitrary bytes to the picture reader as a PNG file in the texture
// cache's folder, then decodes it. Whatever the bytes, the texture is within
// the picture limit with pixels of its size, and a header claiming a bigger
// picture allocates nothing near that size.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input file's folder, removed at exit.
    static char folder[] = "/tmp/png_fuzz.XXXXXX";
    static const bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        if (!mkdtemp(folder)) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)ready;
    {
        std::ofstream out(std::string(folder) + "/input.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.reset();
    cache.setSearchPaths({folder});
    engine::Texture2D* texture = cache.addImage("input.png");
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (!engine::pictureSizeAllowed(w, h)) std::abort();
    if (texture->pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) std::abort();
    cache.reset();
    return 0;
}
