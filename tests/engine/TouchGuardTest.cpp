// Touch events a device could not have sent: the view passes on only what a
// real finger could do, with one log line an event.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "harness/CaseName.h"
#include "harness/Harness.h"

using namespace engine;

namespace {

using harness::PrintTo;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A standard layer that notes each touch it hears: "began 0 (10,20)".
class Fingers : public Layer {
public:
    // The layer is autoreleased, so the caller does not own it. It has to be added to a scene,
    // which then keeps it alive. Touches must be enabled for it to hear anything.
    static Fingers* create() {
        auto* f = new Fingers();
        f->init();
        f->setTouchEnabled(true);
        f->autorelease();
        return f;
    }
    void ccTouchesBegan(const TouchSet& t) override { note("began", t); }
    void ccTouchesMoved(const TouchSet& t) override { note("moved", t); }
    void ccTouchesEnded(const TouchSet& t) override { note("ended", t); }
    void ccTouchesCancelled(const TouchSet& t) override { note("cancelled", t); }
    std::vector<std::string> heard;

private:
    // Adds one entry per touch, so an event with two accepted pointers gives two. %g drops
    // trailing zeros, which lets the tables say (10,20).
    void note(const char* what, const TouchSet& touches) {
        for (const Touch* t : touches) {
            heard.push_back(format("%s %d (%g,%g)", what, t->getID(), t->getLocation().x, t->getLocation().y));
        }
    }
};

enum class Send { Down, Move, Up, Cancel };

// ids and points run in parallel: points[i] belongs to ids[i]. Their lengths may differ on
// purpose, as in IdsWithoutPositions.
struct Event {
    Send send;
    std::vector<int> ids;
    std::vector<Vec2> points;  // view pixels; the view is 768 x 1024, so design y = 1024 - view y
};

struct GuardCase {
    // Serves as the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    // These events must not log anything, or the test stops before it sends the one under test.
    std::vector<Event> before;  // sent first, all well formed
    Event event;
    std::vector<std::string> heard;  // what the layer hears of `event`
    const char* logLine;             // the one line it gives
};

// Defined ahead of kCases because the table copies them while it is initialised, and objects in
// one file are initialised in order of definition.
const Vec2 kA(10, 1004), kB(50, 974);  // design (10, 20) and (50, 50)

// A bad position drops a down or a move, but an up still ends the touch, at its last good place.
// Seventeen copies of pointer 3 are reported as too many and not as repeated, so the count is
// checked first. In ThreeRefusedForThreeReasons pointer 1 counts as given twice although its first
// entry was refused; only pointer 0 passes, hence 3 of 4. A second down that cancels the first is
// reported but not counted as ignored, so EachPointerSaysWhy says 1 of 2.
const GuardCase kCases[] = {
    {"MoveOfAPointerNeverDown", {}, {Send::Move, {7}, {kA}}, {}, "touches moved: pointer 7 is not down, ignored"},
    {"UpOfAPointerNeverDown", {}, {Send::Up, {7}, {kA}}, {}, "touches ended: pointer 7 is not down, ignored"},
    {"CancelOfAPointerNeverDown", {}, {Send::Cancel, {7}, {kA}}, {},
     "touches cancelled: pointer 7 is not down, ignored"},
    {"UpAfterTheUp", {{Send::Down, {0}, {kA}}, {Send::Up, {0}, {kA}}}, {Send::Up, {0}, {kA}}, {},
     "touches ended: pointer 0 is not down, ignored"},
    {"SecondDownCancelsTheFirst", {{Send::Down, {0}, {kA}}}, {Send::Down, {0}, {kB}},
     {"cancelled 0 (10,20)", "began 0 (50,50)"}, "touches began: pointer 0 is already down: cancelled first"},
    {"DownAtNaN", {}, {Send::Down, {1}, {Vec2(kNaN, 5)}}, {},
     "touches began: pointer 1 is not at a finite position, ignored"},
    {"MoveToInfinity", {{Send::Down, {0}, {kA}}}, {Send::Move, {0}, {Vec2(5, kInf)}}, {},
     "touches moved: pointer 0 is not at a finite position, ignored"},
    {"UpAtNaNEndsWhereLastSeen", {{Send::Down, {0}, {kA}}, {Send::Move, {0}, {kB}}},
     {Send::Up, {0}, {Vec2(kNaN, kNaN)}}, {"ended 0 (50,50)"},
     "touches ended: pointer 0 is not at a finite position: ends where it was last seen"},
    {"IdsWithoutPositions", {}, {Send::Down, {0, 1}, {kA}}, {}, "touches began: 2 ids but 1 positions, ignored"},
    {"NoPointers", {}, {Send::Down, {}, {}}, {}, "touches began: no pointers, ignored"},
    {"SeventeenAtOnce", {}, {Send::Down, std::vector<int>(17, 3), std::vector<Vec2>(17, kA)}, {},
     "touches began: 17 pointers at once (at most 16), ignored"},
    {"OnePointerTooMany",
     {{Send::Down, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, std::vector<Vec2>(16, kA)}},
     {Send::Down, {16}, {kB}}, {}, "touches began: pointer 16 would be one pointer too many, ignored"},
    {"APointerGivenTwice", {{Send::Down, {0}, {kA}}}, {Send::Move, {0, 0}, {kB, kA}}, {"moved 0 (50,50)"},
     "touches moved: pointer 0 is given twice, ignored (1 of 2 pointers ignored)"},
    {"TheGoodPointersOfAnEventPass", {{Send::Down, {0}, {kA}}}, {Send::Move, {5, 0}, {kA, kB}},
     {"moved 0 (50,50)"}, "touches moved: pointer 5 is not down, ignored (1 of 2 pointers ignored)"},
    {"EachPointerSaysWhy", {{Send::Down, {0}, {kA}}}, {Send::Down, {0, 5}, {kB, Vec2(kNaN, 5)}},
     {"cancelled 0 (10,20)", "began 0 (50,50)"},
     "touches began: pointer 0 is already down: cancelled first; pointer 5 is not at a finite position, ignored "
     "(1 of 2 pointers ignored)"},
    {"ThreeRefusedForThreeReasons", {{Send::Down, {0, 1}, {kA, kA}}},
     {Send::Move, {7, 1, 1, 0}, {kA, Vec2(kInf, 0), kB, kB}}, {"moved 0 (50,50)"},
     "touches moved: pointer 7 is not down, ignored; pointer 1 is not at a finite position, ignored; "
     "pointer 1 is given twice, ignored (3 of 4 pointers ignored)"},
};

class TouchGuardTest : public harness::HeadlessParamTest<GuardCase> {
protected:
    // Calls the view's handlers directly with view pixels, so that ids, positions and their counts
    // arrive just as the table has them, however malformed.
    void send(const Event& e) {
        switch (e.send) {
            case Send::Down: view()->handleTouchesBegin(e.ids, e.points); break;
            case Send::Move: view()->handleTouchesMove(e.ids, e.points); break;
            case Send::Up: view()->handleTouchesEnd(e.ids, e.points); break;
            case Send::Cancel: view()->handleTouchesCancel(e.ids, e.points); break;
        }
    }
};

TEST_P(TouchGuardTest, OnlyWhatAFingerCouldDoReachesTheLayer) {
    const GuardCase& c = GetParam();
    Scene* scene = run(Scene::create());
    Fingers* layer = Fingers::create();
    scene->addChild(layer);
    for (const Event& e : c.before) send(e);
    // Stops here if the preparation logged something, since the check for exactly one line would
    // then mean nothing. logs().front() is evaluated only on failure, when there is a line to
    // show.
    ASSERT_TRUE(logs().empty()) << logs().front();
    // The layer has also heard the preparing events; c.heard covers only the one that follows.
    layer->heard.clear();

    send(c.event);
    EXPECT_EQ(layer->heard, c.heard);
    // Matches the whole list: a second line, or other wording, fails as well.
    EXPECT_THAT(logs(), testing::ElementsAre(c.logLine));

    // Afterwards, with the pointers left down cancelled, a new finger goes
    // down and up without a word.
    clearLogs();
    // Frees every pointer the case left down. In OnePointerTooMany all sixteen are taken, pointer
    // 9 among them, so the new finger below would be reported if this left anything behind.
    view()->cancelAllTouches();
    layer->heard.clear();
    // The touch helpers take design coordinates, unlike send(): (30,30) is heard as (30,30)
    // without turning y over.
    touchDown(Vec2(30, 30), 9);
    touchUp(Vec2(30, 30), 9);
    EXPECT_THAT(layer->heard, testing::ElementsAre("began 9 (30,30)", "ended 9 (30,30)"));
    EXPECT_TRUE(logs().empty());
}

// Makes one test per row of kCases, named by the printed form of its value.
INSTANTIATE_TEST_SUITE_P(BadEvents, TouchGuardTest, testing::ValuesIn(kCases), testing::PrintToStringParamName());

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the test without a parameter has
// its own fixture.
class TouchGuardCancelTest : public harness::HeadlessTest {};

// A surface that goes away takes its touches with it: the fingers down are
// cancelled where they were last seen, and their later moves and ups are not theirs.
TEST_F(TouchGuardCancelTest, CancelAllEndsTheFingersDownWhereTheyWere) {
    Scene* scene = run(Scene::create());
    Fingers* layer = Fingers::create();
    scene->addChild(layer);
    touchDown(Vec2(10, 20), 0);
    touchDown(Vec2(50, 50), 1);
    touchMove(Vec2(60, 70), 1);
    layer->heard.clear();
    // Returns how many touches were cancelled. The second call below gives 0, which shows that the
    // first one also forgot them.
    EXPECT_EQ(view()->cancelAllTouches(), 2u);
    // Pointer 1 ends at (60,70), where it moved to, and not at (50,50), where it went down. The
    // order of the two cancels is left open.
    EXPECT_THAT(layer->heard, testing::UnorderedElementsAre("cancelled 0 (10,20)", "cancelled 1 (60,70)"));
    EXPECT_EQ(view()->cancelAllTouches(), 0u);
    layer->heard.clear();
    // The late up of a cancelled finger is treated like that of a pointer never down: the layer
    // hears nothing and one line is logged.
    touchUp(Vec2(10, 20), 0);
    EXPECT_TRUE(layer->heard.empty());
    EXPECT_EQ(countLog("pointer 0 is not down"), 1);
}

}  // namespace
