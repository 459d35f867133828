#pragma once
// Particle definitions by file name, each file read and parsed once. A file
// that can't be read or parsed gives an invalid definition and one log line.
#include <map>
#include <string>

#include "engine/effects/ParticleSystem.h"

namespace engine {

class ParticleCache {
public:
    static ParticleCache& instance();

    const ParticleConfig& configFor(const std::string& file);
    void reset() { configs_.clear(); }

private:
    std::map<std::string, ParticleConfig> configs_;
};

}  // namespace engine
