// Touches and the return key as the Java side sends them, through the native
// entry functions: view pixels of a 720 x 1280 phone, y down.
#include <ostream>
#include <string>
#include <vector>

#include "GlobalState.h"
#include "NativeEntry.h"
#include "harness/CaseName.h"
#include "engine/app/Application.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

// The harness opens a view; a process starts without one.
void startProcess() {
    engine::Director::reset();
    engine::Random::seed(1);
    resetGlobalState();
}

// A design point as the phone's view reports it.
struct ViewPoint {
    float x, y;
};
ViewPoint onPhone(engine::Vec2 design) { return {design.x * 720 / 768, (1024 - design.y) * 1280 / 1024}; }

const engine::Vec2 kPlay(385, 460);      // the title's play button, as the layer shows it
const engine::Vec2 kNowhere(730, 560);   // between the title's pictures

class NativeTouchTest : public harness::HeadlessTest {
protected:
    void SetUp() override { startProcess(); }
    void launchToTitle() {
        nativeSurfaceCreated(720, 1280);
        advance(5.4);  // the splash, then the title's 3 s before it takes touches
        clearLogs();
    }
    void send(void (*entry)(const int*, const float*, const float*, int), int id, engine::Vec2 design) {
        ViewPoint p = onPhone(design);
        entry(&id, &p.x, &p.y, 1);
    }
    bool sentScreen(const std::string& name) const {
        for (const engine::JavaCall& c : javaCalls()) {
            if (c.method == "sendScreen" && c.args == std::vector<std::string>{name}) return true;
        }
        return false;
    }
};

TEST_F(NativeTouchTest, BeforeTheFirstSurfaceEachCallIsLoggedAndIgnored) {
    int id = 0;
    float x = 10, y = 10;
    nativeTouchesBegin(&id, &x, &y, 1);
    nativeTouchesMove(&id, &x, &y, 1);
    nativeTouchesEnd(&id, &x, &y, 1);
    nativeTouchesCancel(&id, &x, &y, 1);
    nativeKeyBack();
    EXPECT_EQ(logs(), (std::vector<std::string>{"nativeTouchesBegin before the first surface: ignored",
                                                "nativeTouchesMove before the first surface: ignored",
                                                "nativeTouchesEnd before the first surface: ignored",
                                                "nativeTouchesCancel before the first surface: ignored",
                                                "nativeKeyBack before the first surface: ignored"}));
    EXPECT_EQ(engine::Application::getInstance(), nullptr);

    // The finger put down before the surface is not down after it.
    launchToTitle();
    send(&nativeTouchesEnd, 0, kPlay);
    EXPECT_EQ(countLog("touches ended: pointer 0 is not down, ignored"), 1);
    advance(1.5);
    EXPECT_FALSE(sentScreen("Mirrowen_Level_Screen"));
}

// The phone's pixels reach the title's play button through the view's
// conversion and the layer's squash, as the desktop program's do.
TEST_F(NativeTouchTest, PhonePixelsPressThePlayButton) {
    launchToTitle();
    send(&nativeTouchesBegin, 3, kPlay);
    tick();
    send(&nativeTouchesEnd, 3, kPlay);
    EXPECT_TRUE(findLog("Enter 1"));
    advance(1.5);
    EXPECT_TRUE(sentScreen("Mirrowen_Level_Screen"));
    EXPECT_EQ(countLog("touches "), 0) << "nothing refused";
}

TEST_F(NativeTouchTest, ReturnKeyOnTheTitleOpensTheWebView) {
    launchToTitle();
    nativeKeyBack();
    EXPECT_TRUE(findLog("Open Web View......"));
    EXPECT_TRUE(calledJava("getInstance"));
}

// The surface took the finger with it: it is cancelled, its up is not its own,
// and the next finger and the key work as before.
TEST_F(NativeTouchTest, ASurfaceMadeAgainCancelsTheFingersDown) {
    launchToTitle();
    send(&nativeTouchesBegin, 4, kNowhere);
    nativeSurfaceCreated(720, 1280);
    EXPECT_EQ(countLog("touches cancelled: 1 left down when the surface was made again"), 1);
    send(&nativeTouchesEnd, 4, kPlay);
    EXPECT_EQ(countLog("touches ended: pointer 4 is not down, ignored"), 1);
    nativeSurfaceCreated(720, 1280);
    EXPECT_EQ(countLog("touches cancelled"), 1) << "none down the second time";

    send(&nativeTouchesBegin, 4, kPlay);
    send(&nativeTouchesEnd, 4, kPlay);
    advance(1.5);
    EXPECT_TRUE(sentScreen("Mirrowen_Level_Screen"));
}

struct ArraysCase {
    const char* name;
    int ids, xs, ys;
    const char* logLine;  // null: they fit
};

const ArraysCase kArrays[] = {
    {"OnePointer", 1, 1, 1, nullptr},
    {"SixteenPointers", 16, 16, 16, nullptr},
    {"EmptyArrays", 0, 0, 0, nullptr},  // the view logs an event without pointers
    {"NullIds", -1, 2, 2, "nativeTouchesMove: a null array (ids -1, xs 2, ys 2), ignored"},
    {"NullYs", 2, 2, -1, "nativeTouchesMove: a null array (ids 2, xs 2, ys -1), ignored"},
    {"FewerXs", 2, 1, 2, "nativeTouchesMove: 2 ids, 1 xs and 2 ys, ignored"},
    {"MoreYs", 2, 2, 3, "nativeTouchesMove: 2 ids, 2 xs and 3 ys, ignored"},
    {"HundredsOfPointers", 300, 300, 300, "nativeTouchesMove: 300 pointers at once (at most 16), ignored"},
};

class NativeTouchArraysTest : public harness::HeadlessParamTest<ArraysCase> {};

TEST_P(NativeTouchArraysTest, OnlyArraysThatCanBeReadPass) {
    const ArraysCase& c = GetParam();
    EXPECT_EQ(nativeTouchArraysFit("nativeTouchesMove", c.ids, c.xs, c.ys), c.logLine == nullptr);
    if (c.logLine) {
        EXPECT_EQ(logs(), std::vector<std::string>{c.logLine});
    } else {
        EXPECT_TRUE(logs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Arrays, NativeTouchArraysTest, testing::ValuesIn(kArrays),
                         testing::PrintToStringParamName());

}  // namespace
