#pragma once
// The stand-in particle files, so that bursts live and die in a test as in the
// game (an emitter whose file is missing has nothing to show and leaves at once).
#include <string>

#include "harness/Harness.h"

namespace salon_test {

inline void useStandInParticles(harness::Session& session) {
    session.addSearchPath(std::string(SALON_SOURCE_DIR) + "/assets/particles");
}

}  // namespace salon_test
