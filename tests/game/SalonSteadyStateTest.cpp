// Steady state of a running salon: an idle frame allocates nothing.
#include <cstdio>

#include "SalonFixture.h"
#include "engine/AllocationCounter.h"

namespace {
struct NullBridge : engine::JavaBridge {
    bool callStaticVoid(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override { return false; }
    bool callStaticObject(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override { return false; }
    std::optional<std::string> callStaticString(const std::string&, const std::string&, const std::string&) override { return std::nullopt; }
};
NullBridge nullBridge;
}
int probeFrame = -1;
namespace {

class SalonSteadyStateTest : public salon_test::SalonParamTest<int> {};

TEST_P(SalonSteadyStateTest, Probe) {
    ASSERT_NE(open(GetParam()), nullptr);
    engine::JavaBridge::setInstance(&nullBridge);
    advance(4.0);
    for (int f = 0; f < 600; ++f) {
        testsupport::AllocationCounter counter;
        probeFrame = f;
        tick();
        probeFrame = -1;
        if (counter.count()) std::fprintf(stderr, "frame %d: %zu\n", f, counter.count());
    }
}

INSTANTIATE_TEST_SUITE_P(AllPhases, SalonSteadyStateTest, testing::Values(1, 2, 3));

}  // namespace
