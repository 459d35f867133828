#pragma once
// Particles in the game tests: the stand-in particle files, so that bursts live
// and die as in the game (an emitter whose file is missing has nothing to show
// and leaves at once), and a count of the bursts on a layer.
#include <string>

#include "harness/Harness.h"

namespace salon_test {

inline void useStandInParticles(harness::Session& session) {
    session.addSearchPath(std::string(SALON_SOURCE_DIR) + "/assets/particles");
}

// Particle systems read from `file` among `parent`'s children.
inline int particlesOf(const engine::Node* parent, const std::string& file) {
    int n = 0;
    for (engine::Node* child : parent->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        n += p && p->getFile() == file ? 1 : 0;
    }
    return n;
}

}  // namespace salon_test
