#include "effects/ParticleCache.h"

#include "core/ResourceFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Far above any real particle file (a few KB, a few hundred with an embedded picture).
constexpr size_t kMaxFileBytes = 1 << 20;
}  // namespace

ParticleCache& ParticleCache::instance() {
    static ParticleCache* cache = new ParticleCache;
    return *cache;
}

const ParticleConfig& ParticleCache::configFor(const std::string& file) {
    auto it = configs_.find(file);
    if (it != configs_.end()) return it->second;
    ParticleConfig config;
    std::string text;
    if (readResourceFile("ParticleSystem", file, text, kMaxFileBytes) &&
        !ParticleSystem::parsePlist(text, config, file)) {
        log("ParticleSystem: %s is not a particle property list", file.c_str());
    }
    return configs_.emplace(file, std::move(config)).first->second;
}

}  // namespace engine
