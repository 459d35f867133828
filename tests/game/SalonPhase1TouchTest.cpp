// Salon finger-down and finger-up: the washing tools' gates, the pick-up re-arm,
// the shower, the board button, a release with nothing in hand and the sad
// face's timer.
#include <cmath>
#include <functional>
#include <string>

#include "SalonPhase1Fixture.h"
#include "harness/CaseName.h"

namespace {

using harness::PrintTo;

using C = Charcter_cat;
using engine::Vec2;

// Checks what a finger-down may pick up and what a finger-up puts right on a phase-1 salon. Two
// tables drive one test per row: the first closes one gate at a time before touching a washing
// tool, the second times how long pickups stay shut after a tool is taken. The remaining cases
// follow longer sequences through the shower, the check board and the cat's mood. Each test builds
// its own salon first, so a flag changed by one does not reach the next.
enum class Washer { Shampoo, Shower, Dryer };

// setUp runs on the open salon just before the finger goes down, and picked is the outcome
// expected after it.
struct GateRow {
    std::string name;  // tool, gate
    Washer tool;
    std::function<void(C&)> setUp;
    bool picked;
};

// The shower is judged by its lock, which is set when it starts and cleared when it stops; the
// other two have an in-hand flag.
bool picked(const C& c, Washer tool) {
    switch (tool) {
        case Washer::Shampoo: return c.shampooInHand;
        case Washer::Shower: return c.showerLock;
        case Washer::Dryer: return c.dryerInHand;
    }
    return false;
}

engine::Node* node(C& c, Washer tool) {
    switch (tool) {
        case Washer::Shampoo: return c.shampooBottle;
        case Washer::Shower: return c.shower;
        case Washer::Dryer: return c.dryerHitArea;
    }
    return nullptr;
}

// Relies on the order of the enumerators: Shampoo is slot 1, Shower 2 and Dryer 3. Reordering them
// would close the wrong slot in the table.
int slotOf(Washer tool) { return static_cast<int>(tool) + 1; }

// Gives six rows for each of three tools, 18 in all. The first row of a tool leaves the gate open,
// which shows that the refusals in its other rows come from the one thing they change.
std::vector<GateRow> gateRows() {
    std::vector<GateRow> rows;
    const std::pair<const char*, Washer> tools[] = {
        {"shampoo", Washer::Shampoo}, {"shower", Washer::Shower}, {"dryer", Washer::Dryer}};
    for (const auto& [name, tool] : tools) {
        // A C++17 lambda cannot capture a structured binding, hence the plain copy. It is captured
        // by value because the rows outlive this loop.
        const Washer t = tool;
        const std::string on = std::string(name) + ", ";
        rows.push_back({on + "gate open", t, [](C&) {}, true});
        rows.push_back({on + "slot closed", t, [t](C& c) { c.toolSlots[slotOf(t)] = 0; }, false});
        rows.push_back({on + "tool busy", t, [](C& c) { c.toolBusy = true; }, false});
        rows.push_back({on + "tools off", t, [](C& c) { c.toolTouchEnabled = false; }, false});
        rows.push_back({on + "colour mixing", t, [](C& c) { c.colorMixMode = true; }, false});
        // The shower ignores showerState in its gate but starts only at 0.
        rows.push_back({on + "shower running", t, [](C& c) { c.showerState = 1; }, false});
    }
    return rows;
}

class WashingGateTest : public phase1::ParamTest<GateRow> {};

TEST_P(WashingGateTest, ToolIsPickedOnlyThroughAnOpenGate) {
    const GateRow& row = GetParam();
    open();
    row.setUp(*salon);
    downOn(node(*salon, row.tool));
    EXPECT_EQ(picked(*salon, row.tool), row.picked);
    // Taking a tool shuts further pickups at once, while a refused touch must leave them open.
    EXPECT_EQ(salon->pickupReady, !row.picked);
    if (row.picked) {
        EXPECT_TRUE(salon->toolBusy);
        // At 150 the check board no longer answers a tap, so it cannot be opened while a tool is
        // out.
        EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
        EXPECT_EQ(countEffect("tap button.mp3"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WashingGateTest, ::testing::ValuesIn(gateRows()));

// press returns the node to touch and may prepare the salon first; delay is the time in seconds
// until pickups open again.
struct RearmRow {
    const char* name;
    std::function<engine::Node*(C&)> press;
    float delay;
};

const RearmRow kRearmRows[] = {
    {"shampoo", [](C& c) { return c.shampooBottle; }, 0.13f},
    {"shower", [](C& c) { return c.shower; }, 0.13f},
    {"dryer", [](C& c) { return c.dryerHitArea; }, 0.25f},
    {"brush", [](C& c) { return c.hairBrushIcon; }, 0.13f},
    {"spray",
     [](C& c) {
         // The spray is brought to full opacity before its place is touched.
         c.sprayTool->setOpacity(255);
         return c.sprayTool;
     },
     0.25f},
    {"scissors", [](C& c) { return c.scissorsIcon; }, 0.25f},
    {"comb", [](C& c) { return c.combIcon; }, 0.25f},
};

class PickupRearmTest : public phase1::ParamTest<RearmRow> {};

TEST_P(PickupRearmTest, PickupReadyReturnsAfterTheToolsDelay) {
    const RearmRow& row = GetParam();
    open();
    downOn(row.press(*salon));
    ASSERT_TRUE(salon->toolBusy) << "nothing picked";
    EXPECT_FALSE(salon->pickupReady);
    // Rounds to whole frames: 0.13 s is 7.8 frames, so 8, and 0.25 s is 15. For 0.13 s the flag
    // must still be false after 7 frames and true after 9, which leaves one frame of slack.
    const int due = static_cast<int>(std::lround(row.delay * 60));
    tick(due - 1);
    EXPECT_FALSE(salon->pickupReady) << "re-armed early";
    tick(2);
    EXPECT_TRUE(salon->pickupReady) << "not re-armed after " << row.delay << " s";
}

INSTANTIATE_TEST_SUITE_P(Table, PickupRearmTest, ::testing::ValuesIn(kRearmRows));

class Phase1TouchTest : public phase1::Test {};

TEST_F(Phase1TouchTest, WhileThePickupIsNotReArmedNoShelfToolIsTaken) {
    open();
    downOn(salon->hairBrushIcon);
    EXPECT_TRUE(salon->hairBrushInHand);
    tick();
    up(salon->hairBrushIcon->getPosition());
    EXPECT_FALSE(salon->hairBrushInHand);
    // A frame after the release the brush is home but the gate is still closed.
    tapAt(salon->scissorsIcon->getPosition());
    // The single tap sound is the brush's own, so the scissors were refused.
    EXPECT_EQ(countEffect("tap button.mp3"), 1);
    // Longer than the brush's 0.13 s delay, so the same touch on the scissors now succeeds.
    advance(0.2);
    downOn(salon->scissorsIcon);
    EXPECT_TRUE(salon->scissorsInHand);
}

TEST_F(Phase1TouchTest, ShowerWashesTheShampooedCatAndReusesItsSplash) {
    open();
    // Sets the result of shampooing directly, so the wash can be tested without playing the
    // shampoo first.
    salon->shampooDone = true;
    tapAt(salon->shower->getPosition());
    EXPECT_EQ(salon->showerState, 1);
    EXPECT_TRUE(salon->showerLock);
    // The keypad is off while the water runs and comes back when the shower stops.
    EXPECT_FALSE(salon->isKeypadEnabled());
    EXPECT_EQ(countEffect("it's a shower time .mp3"), 1);
    ASSERT_NE(salon->showerParticle, nullptr);
    engine::ParticleSystem* splash = salon->showerParticle;
    EXPECT_EQ(splash->getParent(), salon);
    EXPECT_EQ(splash->getZOrder(), 15);

    // A tap while it runs starts nothing.
    tapAt(salon->shower->getPosition());
    EXPECT_EQ(countEffect("shower.mp3"), 1);

    advance(4.1);  // the dirt has faded in 4 s
    EXPECT_EQ(salon->faceDirtLeft->getOpacity(), 0);
    EXPECT_EQ(salon->hairLeft->getColor(), engine::Color3B(247, 201, 48));
    advance(1.0);  // shower_off at 5 s
    EXPECT_EQ(salon->showerState, 0);
    EXPECT_FALSE(salon->showerLock);
    EXPECT_TRUE(salon->bubblesOut);
    // The splash is hidden, not removed, which lets the next shower show the same emitter again.
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(salon->bubblesLeft[1]->getOpacity(), 255);
    EXPECT_TRUE(salon->isKeypadEnabled());

    tapAt(salon->shower->getPosition());
    EXPECT_EQ(salon->showerState, 1);
    EXPECT_EQ(salon->showerParticle, splash) << "a second splash emitter was made";
    EXPECT_TRUE(splash->isVisible());
    // Counting the children also finds an extra emitter that was added without being stored in the
    // member, which the pointer comparison above would miss.
    int splashes = 0;
    for (engine::Node* child : salon->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        splashes += p && p->getFile() == "showerDropsSplash2.plist" ? 1 : 0;
    }
    EXPECT_EQ(splashes, 1);
}

TEST_F(Phase1TouchTest, BoardButtonOpensTheBoardOnlyAtFullOpacity) {
    open();
    salon->checkBoard->setOpacity(150);
    tapAt(salon->checkBoard->getPosition());
    EXPECT_TRUE(salon->toolTouchEnabled);

    salon->checkBoard->setOpacity(255);
    downOn(salon->checkBoard);
    // This is the same flag the "tools off" rows clear, and it is why the shampoo is refused
    // further down.
    EXPECT_FALSE(salon->toolTouchEnabled);
    EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
    EXPECT_EQ(countEffect("Phase3_necklace button tap.mp3"), 1);
    advance(0.6);
    EXPECT_NEAR(salon->treatmentBoard->getPositionX(), 0, 1e-3);
    // With the board up the washing tools stay on their shelf.
    up(salon->checkBoard->getPosition());
    downOn(salon->shampooBottle);
    EXPECT_FALSE(salon->shampooInHand);
}

TEST_F(Phase1TouchTest, ReleaseWithNothingHeldRearmsTheMoodAndSendsTheEyesHome) {
    open();
    salon->toolBusy = true;  // left over from a tool that finished by itself
    // With the timer removed first, finding it scheduled after the release proves that the release
    // started it.
    salon->unschedule(&C::Sad_Expression);
    const Vec2 home = salon->eyeballLeft->getPosition();
    down({600, 300});
    EXPECT_NE(salon->eyeballLeft->getPosition(), home) << "the eyes did not follow the finger";
    up({600, 300});
    EXPECT_FALSE(salon->toolBusy);
    EXPECT_TRUE(salon->isScheduled(&C::Sad_Expression));
    EXPECT_TRUE(salon->isScheduled(&C::EyeBlink));
    advance(0.3);
    EXPECT_NEAR(salon->eyeballLeft->getPositionX(), home.x, 1e-3);
    EXPECT_NEAR(salon->eyeballLeft->getPositionY(), home.y, 1e-3);
    // The finger was on an empty spot, so no tool was taken and no tap sound is due.
    EXPECT_EQ(countEffect("tap button.mp3"), 0);
    EXPECT_FALSE(salon->catSad);
    advance(26);
    EXPECT_TRUE(salon->catSad) << "no sad face 26 s after the release";
    // The next touch turns the cat happy again.
    down({600, 300});
    EXPECT_FALSE(salon->catSad);
}

// The finger-down drops the sad face pending from the build (or an earlier
// release), so only the release's own one comes, 26 s after it.
TEST_F(Phase1TouchTest, SadFaceComesTwentySixSecondsAfterTheLastReleaseOnly) {
    open();
    // open() has just waited 3.1 s, so this is the moment the salon was built.
    const double built = now() - 3.1;
    advance(7);
    down({600, 300});
    tick();
    up({600, 300});
    const double released = now();
    // Counted from the build, the finger lifts at about 10.1 s and this check falls at 26.5 s. A
    // timer left from the build would have fired by then, while the release's own is not due until
    // about 36.1 s.
    advance(built + 26.5 - now());
    EXPECT_FALSE(salon->catSad) << "the sad face pending from the build was not cancelled";
    advance(released + 25.9 - now());
    EXPECT_FALSE(salon->catSad) << "sad before 26 s";
    // Moves from 25.9 s to 26.1 s after the release, just past the moment the face is due.
    advance(0.2);
    EXPECT_TRUE(salon->catSad);
}

}  // namespace
