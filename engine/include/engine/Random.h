#pragma once
// The C library's random numbers behind one seam. By default lrand48 and
// arc4random are the C library's (arc4random from lrand48 where the C library
// lacks it); tests seed them or script the next values.
#include <cstdint>
#include <vector>

namespace engine {

class Random {
public:
    static long lrand48();
    static uint32_t arc4random();
    // Next values returned, in order, before falling back to the generator.
    static void scriptLrand48(const std::vector<long>& values);
    static void scriptArc4random(const std::vector<uint32_t>& values);
    static void seed(long seed);
    static void reset();  // drop scripts
};

}  // namespace engine
