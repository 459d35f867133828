// A running salon in steady state allocates nothing in a frame where nothing
// starts: the per-frame phase watcher, its Java call, running animations and
// the texture cache's sweep reuse what they have.
#include "engine/AllocationCounter.h"
#include "SalonFixture.h"

namespace {

class SalonSteadyStateTest : public salon_test::SalonParamTest<int> {};

TEST_P(SalonSteadyStateTest, OnlyFramesThatStartAnExpressionAllocate) {
    ASSERT_NE(open(GetParam()), nullptr);
    engine::JavaBridge::setInstance(nullptr);  // the bridge of a process without a Java VM
    advance(4.0);
    int allocatingFrames = 0;
    int blinks = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        const bool eyelidIdle = salon->eyelidLeft->getNumberOfRunningActions() == 0;
        size_t allocations = 0;
        {
            testsupport::AllocationCounter counter;
            tick();
            allocations = counter.count();
        }
        const bool blinkStarted = eyelidIdle && salon->eyelidLeft->getNumberOfRunningActions() > 0;
        blinks += blinkStarted ? 1 : 0;
        if (allocations == 0) continue;
        ++allocatingFrames;
        EXPECT_TRUE(blinkStarted) << "frame " << frame << " allocated " << allocations << " times";
    }
    EXPECT_GE(blinks, 2) << "the cat blinks every 5 s, animating its eyelids frame by frame";
    EXPECT_EQ(allocatingFrames, blinks);
}

INSTANTIATE_TEST_SUITE_P(AllPhases, SalonSteadyStateTest, testing::Values(1, 2, 3));

}  // namespace
