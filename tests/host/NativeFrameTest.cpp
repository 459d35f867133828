// Odd frame times from the Java side's frame call, driven through the native
// entry functions: the game clock stays a number and the game goes on.
#include <cmath>
#include <limits>
#include <string>

#include "GlobalState.h"
#include "HelloWorld.h"
#include "NativeEntry.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr char kBadTimeLog[] = "is not a duration";

struct FrameTimeCase {
    const char* name;
    float seconds;
    double counted;  // seconds the game clock moves
    bool logged;
};

const FrameTimeCase kFrameTimes[] = {
    {"NaN", kNaN, 0, true},
    {"Infinite", kInf, 0.1, true},
    {"MinusInfinite", -kInf, 0, true},
    {"Negative", -0.5f, 0, true},
    {"LongStall", 3.0f, 0.1, false},
    {"Ordinary", 0.02f, 0.02f, false},
};

class NativeFrameTest : public harness::HeadlessParamTest<FrameTimeCase> {
protected:
    void SetUp() override {
        newProcess();  // a process starts without a view
        nativeSurfaceCreated(720, 1280);
        nativeDrawFrame(1.0f / 60);
    }
};

TEST_P(NativeFrameTest, ClockStaysANumberAndTheSplashStillEnds) {
    const FrameTimeCase& c = GetParam();
    double before = director()->getTotalTime();
    for (int i = 0; i < 3; ++i) nativeDrawFrame(c.seconds);

    double after = director()->getTotalTime();
    ASSERT_TRUE(std::isfinite(after));
    EXPECT_NEAR(after - before, 3 * c.counted, 1e-6);
    EXPECT_NEAR(director()->getDeltaTime(), c.counted, 1e-6);
    EXPECT_EQ(countLog(kBadTimeLog), c.logged ? 1 : 0);  // once, not every frame

    // The splash's 2 s timer still hands over to the title.
    for (int i = 0; i < 130; ++i) nativeDrawFrame(1.0f / 60);
    engine::Scene* scene = runningScene();
    ASSERT_TRUE(scene && scene->getChildrenCount() > 0);
    EXPECT_NE(dynamic_cast<HelloWorld*>(scene->getChildren().front()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, NativeFrameTest, ::testing::ValuesIn(kFrameTimes),
                         ::testing::PrintToStringParamName());

}  // namespace
