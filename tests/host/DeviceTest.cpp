// The desktop program's finger and return key go through the native entry
// functions the Java side calls, with the phone's rules.
#include <string>
#include <vector>

#include "Device.h"
#include "engine/app/Application.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

class DeviceTest : public harness::HeadlessTest {
protected:
    void SetUp() override { newProcess(); }  // a process starts without a view
    Device device{768, 1024};
};

TEST_F(DeviceTest, BeforeTheFirstSurfaceTheFingerAndTheKeyAreLoggedAndIgnored) {
    device.down({100, 100});
    device.move({120, 100});
    device.up({120, 100});
    device.back();
    EXPECT_EQ(logs(), (std::vector<std::string>{"nativeTouchesBegin before the first surface: ignored",
                                                "nativeTouchesMove before the first surface: ignored",
                                                "nativeTouchesEnd before the first surface: ignored",
                                                "nativeKeyBack before the first surface: ignored"}));
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

// The window's one finger: what it sends out of turn never reaches the view's
// guard, which would log it as a touch no device could send.
struct FingerCase {
    const char* name;
    std::vector<engine::TouchPhase> phases;
};

using P = engine::TouchPhase;
const FingerCase kFingerCases[] = {
    {"MoveWhileUp", {P::Moved}},
    {"UpWhileUp", {P::Ended}},
    {"CancelWhileUp", {P::Cancelled}},
    {"UpTwice", {P::Began, P::Ended, P::Ended}},
    {"MoveAfterCancel", {P::Began, P::Cancelled, P::Moved}},
    {"DownWhileDown", {P::Began, P::Began, P::Moved, P::Ended}},
};

class DeviceFingerTest : public harness::HeadlessParamTest<FingerCase> {
protected:
    void SetUp() override { newProcess(); }
    Device device{768, 1024};
};

TEST_P(DeviceFingerTest, OutOfTurnPhasesAreDroppedOrMendedBeforeTheNativeEntry) {
    device.boot();
    clearLogs();
    for (engine::TouchPhase phase : GetParam().phases) device.sendFinger(phase, {300, 400});
    EXPECT_TRUE(logs().empty()) << logs().front();
}

INSTANTIATE_TEST_SUITE_P(Finger, DeviceFingerTest, testing::ValuesIn(kFingerCases),
                         testing::PrintToStringParamName());

}  // namespace
