// Feeds arbitrary bytes to the particle property-list reader, then runs an
// emitter with whatever it read for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"
#include "engine/effects/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::ParticleConfig config;
    if (!engine::ParticleSystem::parsePlist(std::string(reinterpret_cast<const char*>(data), size), config)) return 0;
    config.textureFile.clear();  // no file look-ups
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config);
    engine::Renderer renderer;
    for (int frame = 0; frame < 5; ++frame) {
        system->update(0.1f);
        system->draw(renderer, engine::AffineTransform::identity());
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
