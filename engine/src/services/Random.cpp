/*
 * Serves random numbers from scripted queues first, and from the C library once a queue is empty.
 * After seeding, arc4random draws from the lrand48 sequence too, so both repeat for a given seed
 * until reset.
 */
#include "engine/services/Random.h"

#include <cstdlib>
#include <deque>

#if defined(__BIONIC__) || defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || \
    defined(__NetBSD__) || (defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 36)))
#define SALON_HAVE_ARC4RANDOM 1
#endif

namespace engine {
namespace {
struct State {
    std::deque<long> lrand;
    std::deque<uint32_t> arc4;
    bool seeded = false;  // arc4random then follows the seeded lrand48 generator
};

State& state() {
    static State* s = new State;
    return *s;
}

uint32_t fromLrand48() {
    // lrand48 gives 31 bits; two draws fill 32.
    auto hi = static_cast<uint32_t>(::lrand48());
    // A separate statement fixes the order of the draws, so a seed gives the same result each
    // time.
    auto lo = static_cast<uint32_t>(::lrand48());
    // The shift drops the top 15 bits of hi, and the upper bits of lo mix in by XOR: hi = 1 and lo
    // = 2 give 0x10002.
    return (hi << 16) ^ lo;
}
}  // namespace

long Random::lrand48() {
    State& s = state();
    if (!s.lrand.empty()) {
        long v = s.lrand.front();
        s.lrand.pop_front();
        return v;
    }
    return ::lrand48();
}

uint32_t Random::arc4random() {
    State& s = state();
    if (!s.arc4.empty()) {
        uint32_t v = s.arc4.front();
        s.arc4.pop_front();
        return v;
    }
#ifdef SALON_HAVE_ARC4RANDOM
    if (!s.seeded) return ::arc4random();
#endif
    return fromLrand48();
}

// Replaces whatever is left of an earlier script.
void Random::scriptLrand48(const std::vector<long>& values) { state().lrand.assign(values.begin(), values.end()); }

void Random::scriptArc4random(const std::vector<uint32_t>& values) {
    state().arc4.assign(values.begin(), values.end());
}

void Random::seed(long seed) {
    ::srand48(seed);
    state().seeded = true;
}

void Random::reset() {
    State& s = state();
    s.lrand.clear();
    s.arc4.clear();
    s.seeded = false;
}

}  // namespace engine
