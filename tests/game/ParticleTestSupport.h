#pragma once
// Particles in the game tests: a count of the bursts on a layer.
#include <string>

#include "engine/engine.h"

namespace salon_test {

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
