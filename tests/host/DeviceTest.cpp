// The desktop program's finger and return key go through the native entry
// functions the Java side calls, with the phone's rules.
#include <string>
#include <vector>

#include "Device.h"
#include "GlobalState.h"
#include "engine/app/Application.h"
#include "harness/Harness.h"

namespace {

class DeviceTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        engine::Director::reset();  // a process starts without a view
        engine::Random::seed(1);
        resetGlobalState();
    }
    void TearDown() override {
        resetGlobalState();
        HeadlessTest::TearDown();
    }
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

}  // namespace
