// The salon's one-time build: state after create(), the cat rig, the phase-1
// tables, the slot arrays, the timers, the Java calls and a failing build.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "SalonFixture.h"
#include "SettingPannel.h"

using engine::Vec2;

namespace {

using salon_test::expectAt;
using salon_test::openSalon;

// Builds salons and inspects them before any finger touches them: members, node tree, tables,
// timers and calls to Java. Most suites go through openSalon, which takes the phase and, for the
// lice, the earlier bugs_done value; the bridge suite builds the salon itself, to set the globals
// first or to make the build fail. Phase 0 skips the phase set-up, so tests of raw positions use
// it to see nodes where the build put them. The slot arrays are used from index 1, and several
// expected tables here start with a filler to match.
struct StateRow {
    const char* name;
    // Returns double so that flags, counters and float positions fit one table; a flag reads as 0
    // or 1.
    std::function<double(const Charcter_cat&)> get;
    double expected;
};

// Members the phase set-ups leave alone, as the build leaves them.
const std::vector<StateRow> kInitialState = {
    {"hairCutStage", [](const Charcter_cat& c) { return c.hairCutStage; }, 1},
    {"tailPaintState", [](const Charcter_cat& c) { return c.tailPaintState; }, 3},
    {"p1StepCount", [](const Charcter_cat& c) { return c.p1StepCount; }, 0},
    {"p2StepCount", [](const Charcter_cat& c) { return c.p2StepCount; }, 0},
    {"p3StepCount", [](const Charcter_cat& c) { return c.p3StepCount; }, 0},
    {"hairUpLeft", [](const Charcter_cat& c) { return c.hairUpLeft; }, 1},
    {"hairUpRight", [](const Charcter_cat& c) { return c.hairUpRight; }, 1},
    {"hairStyleLeft", [](const Charcter_cat& c) { return c.hairStyleLeft; }, 1},
    {"hairStyleRight", [](const Charcter_cat& c) { return c.hairStyleRight; }, 1},
    {"hairColorLeft", [](const Charcter_cat& c) { return c.hairColorLeft; }, 1},
    {"hairColorRight", [](const Charcter_cat& c) { return c.hairColorRight; }, 1},
    {"firstShower", [](const Charcter_cat& c) { return c.firstShower; }, 1},
    {"catMayReact", [](const Charcter_cat& c) { return c.catMayReact; }, 1},
    {"catReacted", [](const Charcter_cat& c) { return c.catReacted; }, 1},
    {"catSad", [](const Charcter_cat& c) { return c.catSad; }, 0},
    {"voiceGate", [](const Charcter_cat& c) { return c.voiceGate; }, 1},
    {"praiseAllowed", [](const Charcter_cat& c) { return c.praiseAllowed; }, 1},
    {"pickupReady", [](const Charcter_cat& c) { return c.pickupReady; }, 1},
    {"toolTouchEnabled", [](const Charcter_cat& c) { return c.toolTouchEnabled; }, 1},
    {"eyeFollowFactor", [](const Charcter_cat& c) { return c.eyeFollowFactor; }, 0.02f},
    {"progressBarMode", [](const Charcter_cat& c) { return c.progressBarMode; }, 0},
    {"showerState", [](const Charcter_cat& c) { return c.showerState; }, 0},
    {"mixState", [](const Charcter_cat& c) { return c.mixState; }, 0},
    {"openPopupPaw", [](const Charcter_cat& c) { return c.openPopupPaw; }, 0},
    {"firstToolDone", [](const Charcter_cat& c) { return c.firstToolDone; }, 0},
    {"brushCounted", [](const Charcter_cat& c) { return c.brushCounted; }, 0},
    {"necklaceCounted", [](const Charcter_cat& c) { return c.necklaceCounted; }, 0},
    {"foamAmountLeft", [](const Charcter_cat& c) { return c.foamAmountLeft; }, 0},
    {"leftPawTopsCutCount", [](const Charcter_cat& c) { return c.leftPawTopsCutCount; }, 0},
    {"mouthTarget.x", [](const Charcter_cat& c) { return c.mouthTarget.origin.x; }, 388},
    {"mouthTarget.width", [](const Charcter_cat& c) { return c.mouthTarget.size.width; }, 10},
    {"pickerPanelPos.y", [](const Charcter_cat& c) { return c.pickerPanelPos.y; }, 223},
    {"pickerDummyPos.x", [](const Charcter_cat& c) { return c.pickerDummyPos.x; }, 743},
    {"eyeballHomeLeft.x", [](const Charcter_cat& c) { return c.eyeballHomeLeft.x; }, 266},
    {"eyeballHomeRight.x", [](const Charcter_cat& c) { return c.eyeballHomeRight.x; }, 461},
    {"eyeballHomeRight.y", [](const Charcter_cat& c) { return c.eyeballHomeRight.y; }, 603},
    {"treatmentBoard.x", [](const Charcter_cat& c) { return c.treatmentBoard->getPositionX(); }, 1000},
    {"checkBoard opacity", [](const Charcter_cat& c) { return c.checkBoard->getOpacity(); }, 255},
    {"p2ProgressBar %", [](const Charcter_cat& c) { return c.p2ProgressBar->getPercentage(); }, 0},
    {"layer scale y", [](const Charcter_cat& c) { return c.getScaleY(); }, 0.8f},
};

class SalonInitialStateTest : public harness::HeadlessParamTest<int> {};

TEST_P(SalonInitialStateTest, BuildLeavesTheStartingStateWhateverThePhase) {
    Charcter_cat* salon = openSalon(*this, GetParam());
    ASSERT_NE(salon, nullptr);

    for (const StateRow& row : kInitialState) {
        // EXPECT rather than ASSERT, so one run reports every member that is off, each by its
        // name.
        EXPECT_NEAR(row.get(*salon), row.expected, 1e-6) << row.name;
    }
    // Each slot starts out holding its own number. The bound is inclusive, so slot 0 is checked
    // too.
    for (int k = 0; k <= Charcter_cat::kToolSlots; ++k) EXPECT_EQ(salon->toolSlots[k], k) << "toolSlots " << k;
    for (bool enabled : salon->p2ToolEnabled) EXPECT_TRUE(enabled);
    for (bool done : salon->checkMarkDone) EXPECT_FALSE(done);
    for (int k = 1; k <= Charcter_cat::kDiamonds; ++k) EXPECT_EQ(salon->diamondStates[k], 0);
    // No check mark exists yet; the entries are null until one is made.
    for (engine::Sprite* mark : salon->checkMarks) EXPECT_EQ(mark, nullptr);

    // The phase chosen before the salon existed is kept, and the panel is in place.
    EXPECT_EQ(Which_Phase, GetParam());
    EXPECT_TRUE(settingPanelFlag);
    // The panel is reached through a global, so it must be present before its parent and order can
    // be read.
    ASSERT_NE(settingPannelPhase, nullptr);
    EXPECT_EQ(settingPannelPhase->getParent(), salon);
    EXPECT_EQ(settingPannelPhase->getZOrder(), 10);
}

// Phase 0 stands for a value outside 1..3: no set-up, the rest the same.
INSTANTIATE_TEST_SUITE_P(Phases, SalonInitialStateTest, ::testing::Values(0, 1, 2, 3));

class SalonRigTest : public harness::HeadlessTest {};

TEST_F(SalonRigTest, FaceIsDrawnBetweenEyeballsAndEyelids) {
    Charcter_cat* salon = openSalon(*this, 1);
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(salon->catRoot->getParent(), salon);
    EXPECT_EQ(salon->bodyHolder->getParent(), salon->catRoot);
    EXPECT_EQ(salon->headHolder->getParent(), salon->catRoot);
    EXPECT_EQ(salon->headHolder->getZOrder(), 5);
    // The hair hangs on the salon itself, not on the head holder, so moving the head does not
    // carry it along.
    EXPECT_EQ(salon->hairLeft->getParent(), salon);

    const std::vector<engine::Node*> drawn = salon->bodyHolder->sortedChildren();
    const std::vector<engine::Node*> expected = {salon->catBody,      salon->eyeWhiteLeft, salon->eyeWhiteRight,
                                                 salon->eyeballLeft,  salon->eyeballRight, salon->catFace,
                                                 salon->eyelidLeft,   salon->eyelidRight,  salon->lips,
                                                 salon->catTail};
    // Comparing the whole list pins both order and membership: a child added to bodyHolder, or a
    // changed z order, fails here. The first entry is drawn first and lies at the back.
    EXPECT_EQ(drawn, expected);
}

TEST_F(SalonRigTest, SquashMovesTheStageOnScreenAndConvertsBack) {
    // No phase set-up: the nodes stay where the build put them.
    Charcter_cat* salon = openSalon(*this, 0);
    ASSERT_NE(salon, nullptr);
    struct Case {
        const char* what;
        const engine::Node* node;
        Vec2 world;
    };
    // Layer y shows at 0.8 y + 102.4; bodyHolder children are offset by (22, 106).
    const Case cases[] = {
        {"lips", salon->lips, {387, 608.8f}},
        {"left eyeball", salon->eyeballLeft, {288, 669.6f}},
        {"shower", salon->shower, {410, 998.4f}},
        {"shelf", salon->shelf, {385, 147.2f}},
    };
    // The lips, for example, show at y 608.8: (608.8 - 102.4) / 0.8 gives 633 in the layer, which
    // is 527 in bodyHolder after its offset of 106. In x only the offset counts: 387 - 22 = 365.
    for (const Case& c : cases) {
        const Vec2 at = centreOf(c.node);
        EXPECT_NEAR(at.x, c.world.x, 0.01f) << c.what;
        EXPECT_NEAR(at.y, c.world.y, 0.01f) << c.what;
    }

    // The squash is about the middle of the screen, so y 512 stays put. The screen's bottom is (0
    // - 102.4) / 0.8 = -128 in the layer and its top 1152: the screen shows 1280 layer units. x is
    // unchanged.
    const Vec2 worldToLayer[][2] = {{{384, 0}, {384, -128}}, {{100, 512}, {100, 512}}, {{700, 1024}, {700, 1152}}};
    for (const auto& pair : worldToLayer) {
        const Vec2 layer = salon->convertToNodeSpace(pair[0]);
        EXPECT_NEAR(layer.x, pair[1].x, 0.01f);
        EXPECT_NEAR(layer.y, pair[1].y, 0.01f);
        // Touches go one way and drawn positions the other, so the two conversions have to undo
        // each other.
        const Vec2 back = salon->convertToWorldSpace(layer);
        EXPECT_NEAR(back.x, pair[0].x, 0.01f);
        EXPECT_NEAR(back.y, pair[0].y, 0.01f);
    }
}

// The parameter is bugs_done as it stood before the salon was opened.
class SalonHeadLiceTest : public harness::HeadlessParamTest<int> {};

TEST_P(SalonHeadLiceTest, EveryNewSalonHasItsLice) {
    Charcter_cat* salon = openSalon(*this, 1, GetParam());
    ASSERT_NE(salon, nullptr);
    // The build leaves the global at 1 whichever value it found, and the lice are made in both
    // cases; a salon opened later in the same process must not come up without them.
    EXPECT_EQ(bugs_done, 1);
    // Entry 0 is a filler for the unused slot, so that index i means louse i here and in the
    // salon's arrays.
    const Vec2 starts[] = {{}, {351, 897}, {454, 935}, {420, 864}, {395, 929}, {501, 920}};
    const float turns[] = {0, 95, 180, -90, -180, 0};
    EXPECT_EQ(salon->headLice[0], nullptr);
    for (int i = 1; i <= Charcter_cat::kHeadLice; ++i) {
        EXPECT_EQ(salon->headLicePositions[i], starts[i]) << "louse " << i;
        engine::Sprite* louse = salon->headLice[i];
        ASSERT_NE(louse, nullptr) << "louse " << i;
        EXPECT_EQ(louse->getParent(), salon);
        EXPECT_EQ(louse->getZOrder(), 1);
        EXPECT_EQ(louse->getTextureName(), "lice_00.png");
        EXPECT_FLOAT_EQ(louse->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(louse->getRotation(), turns[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(BugsDone, SalonHeadLiceTest, ::testing::Values(0, 1));

class SalonPhase1TablesTest : public harness::HeadlessTest {};

// The position tables are shorter than the sprite arrays: left foam ends at slot 37, right foam at
// 27, left drops at 34 and right drops at 37. The slots after that still get a sprite, which sits
// at the origin.
TEST_F(SalonPhase1TablesTest, FoamAndDropsSitOnTheirTablePointsOrAtTheOrigin) {
    Charcter_cat* salon = openSalon(*this, 0);
    ASSERT_NE(salon, nullptr);
    using C = Charcter_cat;
    struct Row {
        const char* what;
        // Pointers to the first element let arrays of different lengths share one table of rows.
        // The length is lost that way, so each slot number has to stay within its own array.
        engine::Sprite* const* sprites;
        const Vec2* places;
        int slot;
        Vec2 expected;
        float scale;
        int z;
    };
    // Some of the drops are drawn at two thirds of full size. In the rows below these are slots 3,
    // 9 and 99, while slot 6 keeps full size.
    const float small = 1 / 1.5f;
    const Row rows[] = {
        {"left foam", salon->shampooFoamLeft, salon->shampooFoamPositionsLeft, 1, {165, 874}, 1, 2},
        {"left foam", salon->shampooFoamLeft, salon->shampooFoamPositionsLeft, 37, {229, 969}, 1, 2},
        {"left foam", salon->shampooFoamLeft, salon->shampooFoamPositionsLeft, 38, {0, 0}, 1, 2},
        {"left foam", salon->shampooFoamLeft, salon->shampooFoamPositionsLeft, C::kFoamSlots, {0, 0}, 1, 2},
        {"right foam", salon->shampooFoamRight, salon->shampooFoamPositionsRight, 27, {660, 746}, 1, 2},
        {"right foam", salon->shampooFoamRight, salon->shampooFoamPositionsRight, 28, {0, 0}, 1, 2},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 1, {341, 895}, 1, 0},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 3, {369, 812}, small, 0},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 6, {330, 676}, 1, 0},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 34, {241, 634}, 1, 0},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 35, {0, 0}, 1, 0},
        {"left drop", salon->bubblesLeft, salon->bubblePositionsLeft, 99, {0, 0}, small, 0},
        {"right drop", salon->bubblesRight, salon->bubblePositionsRight, 9, {494, 632}, small, 0},
        {"right drop", salon->bubblesRight, salon->bubblePositionsRight, 37, {639, 767}, 1, 0},
        {"right drop", salon->bubblesRight, salon->bubblePositionsRight, 38, {0, 0}, 1, 0},
        {"right drop", salon->bubblesRight, salon->bubblePositionsRight, C::kDropSlots, {0, 0}, 1, 0},
    };
    for (const Row& row : rows) {
        const std::string what = std::string(row.what) + " " + std::to_string(row.slot);
        EXPECT_EQ(row.places[row.slot], row.expected) << what;
        engine::Sprite* sprite = row.sprites[row.slot];
        expectAt(sprite, row.expected, what);
        // A missing sprite ends only this row; the others are still checked.
        if (!sprite) continue;
        // Foam and drops are in the tree from the start but fully transparent, so showing one
        // means raising its opacity, not creating it.
        EXPECT_EQ(sprite->getOpacity(), 0) << what;
        EXPECT_EQ(sprite->getZOrder(), row.z) << what;
        EXPECT_NEAR(sprite->getScaleX(), row.scale, 1e-6) << what;
    }
    EXPECT_EQ(salon->shampooFoamLeft[0], nullptr);
    EXPECT_EQ(salon->bubblesRight[0], nullptr);
}

TEST_F(SalonPhase1TablesTest, InUseToolsWaitOnTheirIconsAndPanelLiceAreTagged) {
    Charcter_cat* salon = openSalon(*this, 0);
    ASSERT_NE(salon, nullptr);
    // The tool in use starts exactly on its icon at scale 0, so it is there but cannot be seen.
    // The hair brush waits the same way but is hidden by its visible flag, so code that brings it
    // out has to set that flag.
    EXPECT_EQ(salon->comb->getPosition(), salon->combIcon->getPosition());
    EXPECT_FLOAT_EQ(salon->comb->getScaleX(), 0);
    EXPECT_EQ(salon->scissors->getPosition(), salon->scissorsIcon->getPosition());
    EXPECT_FLOAT_EQ(salon->scissors->getScaleY(), 0);
    EXPECT_FALSE(salon->hairBrush->isVisible());
    EXPECT_EQ(salon->hairBrush->getPosition(), salon->hairBrushIcon->getPosition());

    // Indexed by louse number, with a filler at 0. These turns differ from those of the lice on
    // the head.
    const float turns[] = {0, -90, -180, -45, 45, 180, 90};
    for (int i = 1; i <= Charcter_cat::kPanelLice; ++i) {
        engine::Sprite* louse = salon->licePanelLice[i];
        ASSERT_NE(louse, nullptr);
        // The tag equals the array index, so a louse can be traced back to its slot.
        EXPECT_EQ(louse->getTag(), i);
        EXPECT_FLOAT_EQ(louse->getScaleX(), 0);
        EXPECT_FLOAT_EQ(louse->getRotation(), turns[i]);
        EXPECT_EQ(louse->getPosition(), salon->licePanelLicePositions[i]);
    }
    // The loop compares the lice with the salon's own table only. This fixed point would catch a
    // table that is itself wrong.
    EXPECT_EQ(salon->licePanelLicePositions[6], Vec2(650, 600));
}

class SalonSlotArraysTest : public harness::HeadlessTest {};

TEST_F(SalonSlotArraysTest, EverySlotHoldsItsOwnNodeAndSlotZeroStaysEmpty) {
    Charcter_cat* salon = openSalon(*this, 3);
    ASSERT_NE(salon, nullptr);
    struct Row {
        engine::Sprite* const* slots;
        int slot;
        const char* picture;
    };
    // The diamonds of all necklaces share one array, five to a necklace: slot (necklace - 1) * 5 +
    // diamond. Diamond 2 of necklace 2 is slot 7, and diamond 5 of necklace 4 is slot 20. The lice
    // and bottom nail rows show the opposite case, several slots sharing one picture.
    const Row rows[] = {
        {salon->paintBottles, 1, "Phase3_Big_Bottle1.png"},
        {salon->paintBottles, 5, "Phase3_Big_Bottle5.png"},
        {salon->bottleCorks, 5, "Phase3_Big_Cork5.png"},
        {salon->wornNecklaces, 4, "Phase3_Char_necklace-4.png"},
        {salon->necklaceBases, 4, "Phase3_necklace_base4.png"},
        {salon->necklaceChains, 4, "Phase3_neck4_necklace_04.png"},
        {salon->necklaceDiamonds, 1, "Phase3_neck1_diamond1.png"},
        {salon->necklaceDiamonds, 7, "Phase3_neck2_diamond2.png"},
        {salon->necklaceDiamonds, 20, "Phase3_neck4_diamond5.png"},
        {salon->formulaSigns, 2, "Phase3_formula.png"},
        {salon->upperBottles, 3, "phase3_emptyBottle.png"},
        {salon->popupNailTops, 4, "phase2_nailTop1.png"},
        {salon->popupNailBottoms, 4, "phase2_nailBottom1.png"},
        {salon->pawNailBottomsRight, 4, "character_nailBottom1.png"},
        {salon->licePanelLice, 6, "lice_00.png"},
        {salon->headLice, 5, "lice_00.png"},
    };
    for (const Row& row : rows) {
        // Slot 0 must stay null in each array, so code that walks one has to start at 1.
        EXPECT_EQ(row.slots[0], nullptr) << row.picture;
        ASSERT_NE(row.slots[row.slot], nullptr) << row.picture;
        EXPECT_EQ(row.slots[row.slot]->getTextureName(), row.picture);
    }

    // Each paint lies in its own bottle.
    EXPECT_EQ(salon->bottleFillPurple->getParent(), salon->paintBottles[1]);
    EXPECT_EQ(salon->bottleFillGreen->getParent(), salon->paintBottles[2]);
    EXPECT_EQ(salon->bottleFillOrange->getParent(), salon->paintBottles[5]);
    EXPECT_EQ(salon->bottleFillOrange->getTextureName(), "orange.png");

    // Check-mark places: column by phase, row by step, in the board's space.
    EXPECT_EQ(salon->checkMarkPositions[0], Vec2(236, 667));
    EXPECT_EQ(salon->checkMarkPositions[7], Vec2(435, 487));
    EXPECT_EQ(salon->checkMarkPositions[14], Vec2(628, 307));
}

TEST_F(SalonSlotArraysTest, NailsThreeAndFourAreMirrored) {
    Charcter_cat* salon = openSalon(*this, 2);
    ASSERT_NE(salon, nullptr);
    tick();
    // Both paws and the popup keep the same numbering, so one loop can check all six arrays.
    engine::Sprite* const* runs[] = {salon->pawNailBottomsLeft, salon->pawNailTopsLeft, salon->pawNailTopsRight,
                                     salon->pawNailBottomsRight, salon->popupNailTops, salon->popupNailBottoms};
    for (engine::Sprite* const* run : runs) {
        for (int i = 1; i <= Charcter_cat::kNails; ++i) {
            ASSERT_NE(run[i], nullptr);
            // Nails 3 and 4 are flipped, 1 and 2 are not. That is how nail 4 can use the picture
            // of nail 1, as the slot rows of the previous test show.
            EXPECT_EQ(run[i]->isFlipX(), i >= 3) << "nail " << i;
        }
    }
    expectAt(salon->pawNailTopsRight[4], {514, 187}, "tip 4 of paw B");
    expectAt(salon->popupNailBottoms[1], {188, 268}, "popup base 1");
    EXPECT_EQ(salon->popupNailBottoms[1]->getParent(), salon->nailPopup);
}

class SalonTimersTest : public harness::HeadlessTest {};

// 10 s pass in view, 30 s under another scene and 15.5 s in view again. Only 25.5 s count, so the
// timer is still waiting; one second more takes it past 26. Had the covered time counted, it would
// have fired under the pushed scene.
TEST_F(SalonTimersTest, MoodTimerFiresAfter26SecondsAndWaitsUnderAPushedScene) {
    Charcter_cat* salon = openSalon(*this, 1);
    ASSERT_NE(salon, nullptr);
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::EyeBlink));
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::Phase_Choose_Timer));

    advance(10);
    engine::Scene* salonScene = runningScene();
    director()->pushScene(engine::Scene::create());
    advance(30);
    // Makes sure the salon really was covered; otherwise the 30 seconds would prove nothing about
    // pausing.
    ASSERT_NE(runningScene(), salonScene);
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::Sad_Expression)) << "paused while covered";

    director()->popScene();
    // One frame for the director to bring the salon back before the running scene is compared.
    tick();
    ASSERT_EQ(runningScene(), salonScene);
    advance(15.5);
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::Sad_Expression));
    advance(1);
    // Being scheduled no longer is the sign that it fired: this timer runs once, while the blink
    // timer checked next goes on.
    EXPECT_FALSE(salon->isScheduled(&Charcter_cat::Sad_Expression)) << "fired once, 26 s of uncovered time in";
    EXPECT_TRUE(salon->isScheduled(&Charcter_cat::EyeBlink));
}

class SalonBridgeTest : public harness::HeadlessTest {};

TEST_F(SalonBridgeTest, BuildHidesPromotionsSendsItsScreenAndLogsTheRatio) {
    // Both globals are set before the build because it reads them: the ratio goes into the log
    // line checked at the end, printed with six decimals.
    ScaleingRatio = 1.0f;
    Which_Phase = 1;
    engine::Scene* scene = Charcter_cat::scene();
    ASSERT_EQ(scene->getChildrenCount(), 1);

    const std::vector<engine::JavaCall>& calls = javaCalls();
    // Gives the position of the first call with that name, or -1 if there is none.
    auto indexOf = [&](const std::string& method) {
        auto it = std::find_if(calls.begin(), calls.end(), [&](const engine::JavaCall& c) { return c.method == method; });
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    };
    const int hide = indexOf("hideMore");
    const int popupOff = indexOf("mainScreenFalse");
    const int screen = indexOf("sendScreen");
    // The chain also proves that all three calls were made: the first is at 0 or later and each
    // next one is greater, so none can be -1. These are ASSERTs because screen is used as an index
    // right after.
    ASSERT_GE(hide, 0);
    ASSERT_GT(popupOff, hide);
    ASSERT_GT(screen, popupOff);
    EXPECT_EQ(calls[screen].args, std::vector<std::string>{"Mirrowen_Charcter_cat"});
    EXPECT_TRUE(findLog("ScaleingRatio 1.000000"));
}

// A salon whose engine layer refuses to initialise.
class RefusingSalon : public Charcter_cat {
public:
    // Hands the new object to the salon's own finishCreate, so the failure runs through the
    // salon's creation code and not through a copy of it in the test.
    static Charcter_cat* make() { return finishCreate(new RefusingSalon()); }

protected:
    // The one step that differs from a real salon; everything after it in the build should then be
    // skipped.
    bool initLayerBase() override { return false; }
};

// A refused layer must leave no trace: no panel in the globals, no Java call and no log line. The
// build may therefore touch these only after the layer has been initialised.
TEST_F(SalonBridgeTest, FailedLayerInitialisationGivesNullAndBuildsNothing) {
    Which_Phase = 1;
    EXPECT_EQ(RefusingSalon::make(), nullptr);
    // A pointer left here would outlive the salon that failed, and other code reaches the panel
    // through this global.
    EXPECT_EQ(settingPannelPhase, nullptr);
    EXPECT_FALSE(settingPanelFlag);
    EXPECT_TRUE(javaCalls().empty());
    EXPECT_FALSE(findLog("ScaleingRatio"));
}

}  // namespace
