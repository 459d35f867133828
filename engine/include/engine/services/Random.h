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
    // Next values returned, in order, before falling back to the generator
    // (a new script replaces the rest of the old one).
    static void scriptLrand48(const std::vector<long>& values);
    static void scriptArc4random(const std::vector<uint32_t>& values);
    // Seeds the C library's lrand48; arc4random then draws from it too, so both repeat.
    static void seed(long seed);
    static void reset();  // drop scripts; arc4random is the C library's again
};

}  // namespace engine
