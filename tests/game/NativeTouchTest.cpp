// Touches and the return key as the Java side sends them, through the native
// entry functions: view pixels of a 720 x 1280 phone, y down.
#include <array>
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

// A design point as the phone's view reports it.
struct ViewPoint {
    float x, y;
};
ViewPoint onPhone(engine::Vec2 design) { return {design.x * 720 / 768, (1024 - design.y) * 1280 / 1024}; }

const engine::Vec2 kPlay(385, 460);      // the title's play button, as the layer shows it
const engine::Vec2 kNowhere(730, 560);   // between the title's pictures

using TouchEntry = void (*)(const int*, int, const float*, int, const float*, int);

class NativeTouchTest : public harness::HeadlessTest {
protected:
    void SetUp() override { newProcess(); }  // a process starts without a view
    void launchToTitle() {
        nativeSurfaceCreated(720, 1280);
        advance(5.4);  // the splash, then the title's 3 s before it takes touches
        clearLogs();
    }
    void send(TouchEntry entry, int id, engine::Vec2 design) {
        ViewPoint p = onPhone(design);
        entry(&id, 1, &p.x, 1, &p.y, 1);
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
    nativeTouchesBegin(&id, 1, &x, 1, &y, 1);
    nativeTouchesMove(&id, 1, &x, 1, &y, 1);
    nativeTouchesEnd(&id, 1, &x, 1, &y, 1);
    nativeTouchesCancel(&id, 1, &x, 1, &y, 1);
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
    int ids, xs, ys;      // the arrays' lengths; -1: a null array
    const char* logLine;  // null: the pointers go down
};

const ArraysCase kArrays[] = {
    {"OnePointer", 1, 1, 1, nullptr},
    {"SixteenPointers", 16, 16, 16, nullptr},
    {"EmptyArrays", 0, 0, 0, "touches began: no pointers, ignored"},  // the view's guard says so
    {"NullIds", -1, 2, 2, "nativeTouchesBegin: a null array (ids -1, xs 2, ys 2), ignored"},
    {"NullYs", 2, 2, -1, "nativeTouchesBegin: a null array (ids 2, xs 2, ys -1), ignored"},
    {"FewerXs", 2, 1, 2, "nativeTouchesBegin: 2 ids, 1 xs and 2 ys, ignored"},
    {"MoreYs", 2, 2, 3, "nativeTouchesBegin: 2 ids, 2 xs and 3 ys, ignored"},
    {"SeventeenPointers", 17, 17, 17, "nativeTouchesBegin: 17 pointers at once (at most 16), ignored"},
    {"HundredsOfPointers", 300, 300, 300, "nativeTouchesBegin: 300 pointers at once (at most 16), ignored"},
};

class NativeTouchArraysTest : public harness::HeadlessParamTest<ArraysCase> {
protected:
    void SetUp() override {
        newProcess();
        nativeSurfaceCreated(720, 1280);
        clearLogs();
    }
};

// The arrays as the JNI glue hands them on: never more than 16 values copied,
// whatever the lengths say.
TEST_P(NativeTouchArraysTest, OnlyArraysThatCanBeReadPass) {
    const ArraysCase& c = GetParam();
    std::array<int, 16> ids{};
    std::array<float, 16> xs{}, ys{};
    for (int i = 0; i < 16; ++i) {
        ids[i] = i;
        xs[i] = 700;
        ys[i] = 500.0f + static_cast<float>(i);
    }
    const int* idArray = c.ids < 0 ? nullptr : ids.data();
    const float* xArray = c.xs < 0 ? nullptr : xs.data();
    const float* yArray = c.ys < 0 ? nullptr : ys.data();
    nativeTouchesBegin(idArray, c.ids, xArray, c.xs, yArray, c.ys);
    if (c.logLine) {
        EXPECT_EQ(logs(), std::vector<std::string>{c.logLine});
        return;
    }
    EXPECT_TRUE(logs().empty());
    // They went down: they come up without a word.
    nativeTouchesEnd(idArray, c.ids, xArray, c.xs, yArray, c.ys);
    EXPECT_TRUE(logs().empty()) << logs().front();
}

INSTANTIATE_TEST_SUITE_P(Arrays, NativeTouchArraysTest, testing::ValuesIn(kArrays),
                         testing::PrintToStringParamName());

}  // namespace
