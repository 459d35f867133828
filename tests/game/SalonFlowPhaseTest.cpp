// Salon phase watcher, phase set-ups and hiders, the phase finale and the
// hand-over to the phase selection.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "SalonFixture.h"
#include "SettingPannel.h"

using engine::Vec2;
using salon_test::childrenAtZ;
using salon_test::expectAt;

namespace {

using C = Charcter_cat;
using Change = engine::SceneObserver::Change;

// "levelNoSeq" as the stored settings file holds it (-1 when absent), as the Java side would read it.
int storedProgress(const harness::Session& session) {
    // Opens the file afresh on each call and bypasses the in-memory settings, so a value that was
    // set but not flushed does not show up here. The finale tests lean on this to prove the flush.
    std::ifstream in(session.settingsPath());
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, engine::UserDefault::Value> values;
    // Text that parse rejects gives the same -1 as a missing key, so a caller cannot tell the two
    // apart.
    if (!engine::UserDefault::parse(text.str(), values)) return -1;
    auto it = values.find("levelNoSeq");
    return it == values.end() ? -1 : std::get<int>(it->second);
}

bool showsPhaseSelection(engine::Scene* scene) {
    // The scene is recognised by its content, a single Level_Screen child. The order of the tests
    // matters: the null check guards the calls, and the count of 1 keeps front() off an empty
    // list.
    return scene && scene->getChildrenCount() == 1 &&
           dynamic_cast<Level_Screen*>(scene->getChildren().front()) != nullptr;
}

class SalonFlowPhaseTest : public salon_test::SalonTest {
protected:
    // Counts over the whole recorded history, so a push made by the test itself is included. That
    // is why the tests that push a Level_Screen by hand expect 1 where no hand-over happened.
    int pushes() const {
        return static_cast<int>(std::count_if(sceneChanges().begin(), sceneChanges().end(),
                                              [](const SceneChange& c) { return c.change == Change::Push; }));
    }
    // What the phase selection does when a salon phase is chosen over a waiting salon.
    void chooseSalonPhase(int phase) {
        // The request must be in place before the pop, so that the watcher finds it in the first
        // frame after the salon is uncovered. Timer_Value 1 means a request is waiting; the
        // watcher turns it into 2 once served.
        Which_Phase = phase;
        Timer_Value = 1;
        director()->popScene();
        tick();
    }
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function and takes no argument.
    int storedProgress() const { return ::storedProgress(*this); }
    // Returns a reference so that tests can set and raise the count as well as read it. A phase
    // other than 1 or 2 falls through to p3StepCount.
    int& counter(int phase) const {
        return phase == 1 ? salon->p1StepCount : phase == 2 ? salon->p2StepCount : salon->p3StepCount;
    }
};

// Phase watcher -----------------------------------------------------------------

TEST_F(SalonFlowPhaseTest, WatcherServesARequestRaisedWhileCoveredOnceAfterUncovering) {
    ASSERT_NE(open(1), nullptr);
    engine::Scene* salonScene = runningScene();
    // The covering scene stops the salon's frame work, so a request raised now has to stay at 1
    // until the pop.
    director()->pushScene(engine::Scene::create());
    tick();
    Which_Phase = 2;
    Timer_Value = 1;
    const size_t callsBefore = javaCalls().size();
    advance(1);
    EXPECT_EQ(Timer_Value, 1) << "nothing runs while covered";
    EXPECT_EQ(javaCalls().size(), callsBefore) << "no promotion calls from a covered salon";

    director()->popScene();
    tick();
    ASSERT_EQ(runningScene(), salonScene);
    // The change from 1 to 2 shows that the request was consumed. The two positions below show
    // that the set-up itself ran, and that it hid the tools of phase 1.
    EXPECT_EQ(Timer_Value, 2);
    expectAt(salon->curlerIcon, {413, 130}, "phase 2 laid out");
    expectAt(salon->hairBrushIcon, {C::kPark, 10 * C::kPark}, "phase 1 hidden");

    // Served once: a set-up would reset this guard again.
    salon->p2Finished = true;
    advance(2);
    EXPECT_TRUE(salon->p2Finished);
    EXPECT_EQ(Timer_Value, 2);
}

TEST_F(SalonFlowPhaseTest, WatcherHidesThePromotionAndDropsUnusedTexturesEveryFrame) {
    ASSERT_NE(open(3), nullptr);
    // Counts the log again on each call, so the difference between two calls isolates the frames
    // in between from what opening the salon logged.
    auto hides = [&] {
        return std::count_if(javaCalls().begin(), javaCalls().end(),
                             [](const engine::JavaCall& c) { return c.method == "hideMore"; });
    };
    // No node is given this texture, so it stands for a picture that a sprite has swapped away
    // from.
    engine::TextureCache::instance().addImage("swapped_out.png");
    const auto before = hides();
    tick(10);
    // A lower bound, one hide per frame: 10 frames must add at least 10 calls, while extra hides
    // from elsewhere in the salon do no harm.
    EXPECT_GE(hides() - before, 10);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("swapped_out.png"), nullptr);

    // Any other phase number sets nothing up.
    Which_Phase = 4;
    // With Which_Phase at 4 the request is still consumed, 1 to 2, but no set-up runs. The phase-3
    // guard shows this: its set-up would have cleared p3Finished.
    Timer_Value = 1;
    salon->p3Finished = true;
    tick();
    EXPECT_EQ(Timer_Value, 2);
    EXPECT_TRUE(salon->p3Finished);
}

// Phase set-ups ------------------------------------------------------------------

struct FlagRow {
    const char* name;
    // Puts the state where a set-up would have to undo it. It must make isReset false, or a row
    // could pass without any reset.
    std::function<void(C&)> dirty;
    std::function<bool(const C&)> isReset;
    std::set<int> resetBy;  // the phases whose set-up resets it
};

// The table works in both directions: a phase in resetBy must reset the state, and a phase left
// out must leave it dirty. When a set-up gains or loses a reset, its row has to change too.
const std::vector<FlagRow>& flagRows() {
    static const std::vector<FlagRow> rows = [] {
        std::vector<FlagRow> r;
        // The auto parameter lets one helper take pointers to bool and to int members, since 1 and
        // 0 convert to true and false. The pointer is captured by value because the stored
        // functions outlive this call.
        auto flag = [&r](const char* name, auto member, std::set<int> phases) {
            r.push_back({name, [member](C& c) { c.*member = 1; }, [member](const C& c) { return c.*member == 0; },
                         std::move(phases)});
        };
        flag("p1Finished", &C::p1Finished, {1});
        flag("popupOpen", &C::popupOpen, {1, 2});
        flag("showerTapped", &C::showerTapped, {1, 2, 3});
        // A braced list in a range-for needs one common element type, so only members of the same
        // type can share a loop. They share a name as well, so a failure message does not tell
        // which of them failed.
        for (auto m : {&C::combVoicePlayed, &C::scissorsVoicePlayed, &C::dryerVoicePlayed, &C::brushVoicePlayed,
                       &C::sprayVoicePlayed, &C::colorVoicePlayed, &C::shampooVoicePlayed, &C::showerVoicePlayed}) {
            flag("phase-1 prompt flag", m, {1});
        }
        // Phase 1 is left out, so its set-up must keep a raised lock as it is.
        flag("showerLock", &C::showerLock, {2, 3});
        flag("ribbonPanelOpen", &C::ribbonPanelOpen, {2});
        flag("p2ColorPanelTouched", &C::p2ColorPanelTouched, {2});
        flag("popupClipperHeld", &C::popupClipperHeld, {2});
        flag("earTintedLeft", &C::earTintedLeft, {2});
        flag("earTintedRight", &C::earTintedRight, {2});
        flag("earTintCount", &C::earTintCount, {2});
        flag("p2Finished", &C::p2Finished, {2});
        for (auto m : {&C::nailsVoicePlayed, &C::earTintVoicePlayed, &C::ribbonVoicePlayed}) {
            flag("phase-2 prompt flag", m, {2});
        }
        flag("colorMixMode", &C::colorMixMode, {3});
        flag("foodCounted", &C::foodCounted, {3});
        flag("lensCounted", &C::lensCounted, {3});
        flag("pendantCounted", &C::pendantCounted, {3});
        // Every hider of phase 3 takes an open picker with it.
        flag("pickerOpen", &C::pickerOpen, {1, 2, 3});
        flag("lensPickerOpen", &C::lensPickerOpen, {1, 2, 3});
        flag("p3Finished", &C::p3Finished, {3});
        for (auto m : {&C::pendantVoicePlayed, &C::lensVoicePlayed, &C::foodVoicePlayed, &C::mixVoicePlayed,
                       &C::tailVoicePlayed}) {
            flag("phase-3 prompt flag", m, {3});
        }
        // This flag is a global, not a member, so both functions ignore the salon they are given
        // and the helper above cannot be used.
        r.push_back({"foodEatTouchFlag", [](C&) { foodEatTouchFlag = true; },
                     [](const C&) { return !foodEatTouchFlag; }, {1, 2, 3}});
        // The rest value is 1, not 0, so this row needs its own check. 7 is merely a value other
        // than 1.
        r.push_back({"foodIndex", [](C& c) { c.foodIndex = 7; }, [](const C& c) { return c.foodIndex == 1; }, {3}});
        // Reversed sense: the reset state is true, so dirtying means switching the tools off.
        r.push_back({"toolTouchEnabled", [](C& c) { c.toolTouchEnabled = false; },
                     [](const C& c) { return c.toolTouchEnabled; }, {1, 2, 3}});
        r.push_back({"settingPanelFlag", [](C&) { settingPanelFlag = false; },
                     [](const C&) { return settingPanelFlag; }, {1, 2, 3}});
        // The button's opacity serves as a flag: 150 is the dimmed look the finale gives it, and
        // 255 is full strength.
        r.push_back({"board button", [](C& c) { c.checkBoard->setOpacity(150); },
                     [](const C& c) { return c.checkBoard->getOpacity() == 255; }, {1, 2, 3}});
        // Never reset by a phase start.
        for (auto m : {&C::p1StepCount, &C::p2StepCount, &C::p3StepCount}) flag("step counter", m, {});
        // These remember work across phases. liceCounted, for one, keeps p1_level_bug from
        // counting the same task twice, so a phase start that cleared it would let the task count
        // again.
        for (auto m : {&C::brushCounted, &C::scissorsCounted, &C::sprayCounted, &C::colorCounted, &C::liceCounted,
                       &C::earTintCounted, &C::straightCounted, &C::curlCounted, &C::nailsCounted,
                       &C::ribbonFirstPick, &C::necklaceCounted, &C::tailCounted, &C::firstToolDone,
                       &C::pendantChosen, &C::lensChosen, &C::foodChosen, &C::catSad}) {
            flag("kept flag", m, {});
        }
        // An array member does not fit the helper, so element 4 stands in for the whole array.
        r.push_back({"checkMarkDone", [](C& c) { c.checkMarkDone[4] = true; },
                     [](const C& c) { return !c.checkMarkDone[4]; }, {}});
        return r;
    }();
    return rows;
}

class SalonFlowSetUpTest : public salon_test::SalonParamTest<int> {};

// Opens the phase normally, dirties every row, then calls the set-up directly, without the
// watcher, so that the resets seen come from that one call.
TEST_P(SalonFlowSetUpTest, PhaseStartResetsExactlyItsListedFlags) {
    const int phase = GetParam();
    ASSERT_NE(open(phase), nullptr);
    // Gets past the 3 s touch pause started by opening the phase, so that the pause measured below
    // belongs to the second set-up.
    advance(3.1);
    for (const FlagRow& row : flagRows()) row.dirty(*salon);
    // The last check rests on this flag: once a tool has completed, a set-up speaks no opening
    // line.
    salon->firstToolDone = true;
    clearAudio();
    // Indexed by phase - 1. Default arguments do not work through a member pointer, so the time
    // has to be passed explicitly, although other tests call these set-ups with none.
    void (C::*setUps[])(float) = {&C::Phase1_Action, &C::Phase2_Action, &C::Phase3_Action};
    (salon->*setUps[phase - 1])(0);

    for (const FlagRow& row : flagRows()) {
        // count on a set gives 0 or 1. For showerLock in phase 1 it is 0, so isReset has to be
        // false: a reset too many fails just like a missing one.
        EXPECT_EQ(row.isReset(*salon), row.resetBy.count(phase) == 1) << row.name << " in phase " << phase;
    }
    // Touch pauses for 3 s; the back key keeps its state.
    EXPECT_FALSE(salon->isTouchEnabled());
    EXPECT_TRUE(salon->isKeypadEnabled());
    // 2.9 s and then 0.2 s more put the checks at 2.9 and 3.1 s, one on each side of the 3 s
    // pause.
    advance(2.9);
    EXPECT_FALSE(salon->isTouchEnabled());
    advance(0.2);
    EXPECT_TRUE(salon->isTouchEnabled());
    EXPECT_TRUE(effectsPlayed().empty()) << "no opening line once a tool completed";
}

struct LayoutRow {
    const char* what;
    // The nodes have different types; returning the base pointer lets one table hold them all.
    std::function<engine::Node*(const C&)> node;
    Vec2 at[3];  // after the set-up of phase 1, 2, 3
};

// Checks exact places rather than mere absence from the screen. A node can also be laid out
// differently per phase: the shower hangs at y 1150 in phase 1 and at 1120 in the other two.
TEST_P(SalonFlowSetUpTest, PhaseStartLaysOutItsToolsAndParksTheOthers) {
    const int phase = GetParam();
    ASSERT_NE(open(phase), nullptr);
    // There are three parking spots, and the table tells them apart. The applicator, for example,
    // lies at hidden2 after the set-ups of phases 1 and 3 but at hidden1 after that of phase 2, so
    // moving a hider's spot shows up here.
    const Vec2 hidden1(C::kPark, 10 * C::kPark), hidden2(C::kPark, C::kPark), hidden3(10000, 10000);
    const LayoutRow rows[] = {
        {"brush icon", [](const C& c) { return c.hairBrushIcon; }, {{100, 133}, hidden1, hidden1}},
        {"spray bubble", [](const C& c) { return c.sprayBubble; }, {{599, 779}, hidden1, hidden1}},
        {"shower", [](const C& c) { return c.shower; }, {{410, 1150}, {410, 1120}, {410, 1120}}},
        {"dryer hit area", [](const C& c) { return c.dryerHitArea; }, {{70, 600}, {70, 600}, {70, 600}}},
        {"dryer probe", [](const C& c) { return c.dryerProbe; }, {{60, 500}, hidden1, hidden1}},
        {"dryer hint", [](const C& c) { return c.dryerIndication; }, {{62, 560}, hidden2, hidden2}},
        {"lice panel close", [](const C& c) { return c.licePanelClose; }, {{650, 2000}, {650, 2000}, {650, 2000}}},
        {"curler icon", [](const C& c) { return c.curlerIcon; }, {hidden2, {413, 130}, hidden2}},
        {"applicator", [](const C& c) { return c.applier; }, {hidden2, hidden1, hidden2}},
        {"hair area right", [](const C& c) { return c.hairAreaRight; }, {{641, 855}, {641, 855}, {641, 855}}},
        {"necklace tool", [](const C& c) { return c.necklaceTool; }, {hidden3, hidden3, {96, 123}}},
        {"picker panel", [](const C& c) { return c.pickerPanel; }, {hidden3, hidden3, {380, -277}}},
        {"bottle fill orange", [](const C& c) { return c.bottleFillOrange; }, {{50, 68}, {50, 68}, {50, 68}}},
    };
    for (const LayoutRow& row : rows) expectAt(row.node(*salon), row.at[phase - 1], row.what);

    if (phase == 1) {
        EXPECT_EQ(salon->sprayTool->getOpacity(), 150) << "the spray waits";
        EXPECT_EQ(salon->dryer->getZOrder(), 12);
        EXPECT_FALSE(salon->dryerHitArea->isVisible());
        EXPECT_FLOAT_EQ(salon->dryerHitArea->getScaleX(), 7);
        // The panel lice are numbered from 1 up to and including kPanelLice, so index 0 is not
        // checked.
        for (int i = 1; i <= C::kPanelLice; ++i) {
            EXPECT_EQ(salon->licePanelLice[i]->getPosition(), salon->licePanelLicePositions[i]);
        }
        EXPECT_FLOAT_EQ(salon->licePanelLice[4]->getRotation(), 45);
        EXPECT_EQ(salon->shampooFoamLeft[37]->getPosition(), Vec2(229, 969));
        EXPECT_EQ(salon->bubblesRight[99]->getPosition(), Vec2(0, 0));
    }
    if (phase == 3) {
        // The stored position is where the panel belongs when shown. The node itself has just been
        // laid out 500 lower, at y -277, so the two must not be mixed up.
        EXPECT_EQ(salon->pickerPanelPos, Vec2(380, 223));
        EXPECT_EQ(salon->pickerDummyPos, Vec2(743, 213));
    }
}

// The parameter is the phase number itself, so each test above runs once for phase 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Phases, SalonFlowSetUpTest, ::testing::Values(1, 2, 3));

// Finale --------------------------------------------------------------------------

class SalonFlowFinaleTest : public salon_test::SalonParamTest<int> {
protected:
    // Repeated here because this class derives from the parameterised base and not from
    // SalonFlowPhaseTest.
    int storedProgress() const { return ::storedProgress(*this); }
};

TEST_P(SalonFlowFinaleTest, FinaleTimelineEndsInTheHandOver) {
    const int phase = GetParam();
    ASSERT_NE(open(phase), nullptr);
    advance(3.1);
    // Starting from 1 makes the progress rise for every parameter: phase 1 has to store 2, phase 2
    // stores 3 and phase 3 stores 4.
    settings().setIntegerForKey("levelNoSeq", 1);
    // A reference, not a copy: the check for 0 after the hand-over has to read the salon's live
    // counter.
    int& count = phase == 1 ? salon->p1StepCount : phase == 2 ? salon->p2StepCount : salon->p3StepCount;
    count = 5;
    clearAudio();
    // Opening the salon may record scene changes too, so the hand-over is counted from here.
    const size_t changesBefore = sceneChanges().size();

    ASSERT_TRUE(salon->runPhaseFinale(phase));
    EXPECT_TRUE(phase == 1 ? salon->p1Finished : phase == 2 ? salon->p2Finished : salon->p3Finished);
    expectAt(salon->fullScreenParticle, {384, 1200}, "celebration");
    expectAt(salon->blockingMenu, {60, 140}, "blocker");
    EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
    EXPECT_TRUE(settingPannelPhase->panelHidden);
    EXPECT_FALSE(salon->toolTouchEnabled);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Phase3_necklace button tap.mp3"});
    EXPECT_EQ(storedProgress(), phase + 1) << "raised and flushed at once";

    // The advances add up to 0.45, 0.55, 0.95, 1.05, 2.95 and 3.05 s, which brackets the marks at
    // 0.5 s, the particle at 1 s and the hand-over at 3 s. Changing one of them shifts the checks
    // that follow.
    advance(0.45);
    EXPECT_EQ(salon->checkMarks[0], nullptr) << "marks 0.5 s after the slide starts";
    advance(0.1);
    expectAt(salon->treatmentBoard, {0, 0}, "board in");
    ASSERT_NE(salon->checkMarks[0], nullptr);
    advance(0.4);
    expectAt(salon->fullScreenParticle, {384, 1200}, "still raining");
    advance(0.1);
    expectAt(salon->fullScreenParticle, {C::kPark, C::kPark}, "particle parked at 1 s");
    advance(1.9);
    EXPECT_EQ(sceneChanges().size(), changesBefore) << "no hand-over before 3 s";
    advance(0.1);
    ASSERT_EQ(sceneChanges().size(), changesBefore + 1);
    EXPECT_EQ(sceneChanges().back().change, Change::Push);
    EXPECT_TRUE(showsPhaseSelection(runningScene()));
    EXPECT_TRUE(isPop);
    EXPECT_EQ(count, 0);
    expectAt(salon->treatmentBoard, {C::kPark, C::kPark}, "board parked");
    expectAt(salon->blockingMenu, {C::kPark, C::kPark}, "blocker parked");
    EXPECT_FALSE(settingPannelPhase->panelHidden);
    // The casts give the nested conditional one common type; pointers to unrelated node classes
    // would not convert to each other.
    engine::Node* tool = phase == 1 ? static_cast<engine::Node*>(salon->combIcon)
                         : phase == 2 ? static_cast<engine::Node*>(salon->curlerIcon)
                                      : static_cast<engine::Node*>(salon->paintTube);
    EXPECT_GT(tool->getPositionX(), 5000) << "the finished phase's tools are parked";
}

TEST_P(SalonFlowFinaleTest, FinaleRunsOncePerPhaseStartAndNeedsFiveTasks) {
    const int phase = GetParam();
    ASSERT_NE(open(phase), nullptr);
    int& count = phase == 1 ? salon->p1StepCount : phase == 2 ? salon->p2StepCount : salon->p3StepCount;
    // One short of five: the call must refuse and leave nothing pending.
    count = 4;
    EXPECT_FALSE(salon->runPhaseFinale(phase));
    EXPECT_FALSE(salon->finalePending());
    // The threshold is five or more, not exactly five, so a count that ran past it still ends the
    // phase.
    count = 6;
    clearAudio();
    EXPECT_TRUE(salon->runPhaseFinale(phase));
    // The count is still 6, so it is the finished guard set by the first call that refuses this
    // one. Without it the sound, the celebration and the hand-over would come twice.
    EXPECT_FALSE(salon->runPhaseFinale(phase)) << "a second caller after the same release";
    EXPECT_TRUE(salon->finalePending());
    EXPECT_EQ(countEffect("Phase3_necklace button tap.mp3"), 1);
    advance(3.2);
    EXPECT_EQ(std::count_if(sceneChanges().begin(), sceneChanges().end(),
                            [](const auto& c) { return c.change == Change::Push; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Phases, SalonFlowFinaleTest, ::testing::Values(1, 2, 3));

TEST_F(SalonFlowPhaseTest, StoredProgressOnlyRisesAndIsFlushedEveryTime) {
    struct Row {
        int stored;  // -1: no key
        int phase;
        int expected;
    };
    // The stored result is the larger of the old value and phase + 1: stored 1 with phase 3 gives
    // 4, stored 4 with phase 1 stays 4 because 2 is lower, and no key with phase 2 gives 3.
    const Row rows[] = {{1, 3, 4}, {4, 1, 4}, {-1, 2, 3}, {2, 2, 3}, {3, 2, 3}};
    ASSERT_NE(open(1), nullptr);
    for (const Row& row : rows) {
        // Without a fresh file the 4 left by the second row would survive into the third, which
        // expects 3.
        std::filesystem::remove(settingsPath());
        settings().setFilePath(settingsPath());
        // Changed in memory only: the finale's flush writes it out.
        if (row.stored >= 0) settings().setIntegerForKey("levelNoSeq", row.stored);
        // A guard left set by an earlier row would make runPhaseFinale refuse, as it does for
        // phase 2, which appears three times.
        salon->p1Finished = salon->p2Finished = salon->p3Finished = false;
        counter(row.phase) = 5;
        EXPECT_TRUE(salon->runPhaseFinale(row.phase));
        EXPECT_EQ(storedProgress(), row.expected) << row.stored << " then phase " << row.phase;
        // Stops the hand-over before the next row, so that no timer from this finale runs on.
        salon->cancelPendingFinale();
    }
}

TEST_F(SalonFlowPhaseTest, LiceCountOnceThenThePhaseOneFinale) {
    ASSERT_NE(open(1), nullptr);
    // Four tasks done, so the lice are the fifth, and the one call both counts them and starts the
    // finale.
    salon->p1StepCount = 4;
    salon->p1_level_bug();
    EXPECT_TRUE(salon->liceCounted);
    EXPECT_EQ(salon->p1StepCount, 5);
    EXPECT_TRUE(salon->p1Finished);
    EXPECT_TRUE(salon->finalePending());

    // Counted already: a second call counts nothing and, below five, ends nothing.
    salon->cancelPendingFinale();
    // The guard is reopened by hand so that it cannot be what holds the finale back. With the
    // count at 4, only liceCounted does: a second count would make 5 and end the phase.
    salon->p1Finished = false;
    salon->p1StepCount = 4;
    salon->p1_level_bug();
    EXPECT_EQ(salon->p1StepCount, 4);
    EXPECT_FALSE(salon->p1Finished);
    EXPECT_FALSE(salon->finalePending());
}

TEST_F(SalonFlowPhaseTest, RibbonCloseFinaleAlsoTurnsTheBoardButton) {
    ASSERT_NE(open(2), nullptr);
    salon->p2StepCount = 5;
    // The second argument adds the turn of the board button. It ends at 360 and is not wrapped
    // back to 0.
    salon->runPhaseFinale(2, true);
    advance(0.6);
    EXPECT_NEAR(salon->checkBoard->getRotation(), 360, 1e-3f);
}

// Five tasks in each phase, in turn, through the phase selection and back.
TEST_F(SalonFlowPhaseTest, ThreePhasesPlayedToTheirFinalesLeaveFifteenMarks) {
    ASSERT_NE(open(1), nullptr);
    engine::Scene* salonScene = runningScene();
    std::vector<std::pair<std::string, std::string>> writes;
    // Records each write in order, so the comparison below also catches a repeated or an
    // unexpected key.
    settings().setObserver([&](const std::string& key, const std::string& value) { writes.emplace_back(key, value); });
    for (int phase = 1; phase <= 3; ++phase) {
        // Phase 1 is already open; only phases 2 and 3 come in through the selection.
        if (phase > 1) chooseSalonPhase(phase);
        ASSERT_EQ(runningScene(), salonScene);
        advance(3.1);
        for (int row = 0; row < 5; ++row) {
            // Each phase owns five marks in a row: phase 1 has 0 to 4, phase 2 has 5 to 9 and
            // phase 3 has 10 to 14.
            salon->markStepDone(5 * (phase - 1) + row);
            ++counter(phase);
        }
        EXPECT_TRUE(salon->runPhaseFinale(phase));
        advance(3.1);
        ASSERT_TRUE(showsPhaseSelection(runningScene())) << "phase " << phase;
        EXPECT_EQ(counter(phase), 0);
    }
    EXPECT_EQ(pushes(), 3);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"levelNoSeq", "2"}, {"levelNoSeq", "3"}, {"levelNoSeq", "4"}};
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(storedProgress(), 4);
    EXPECT_EQ(countEffect("Phase3_necklace button tap.mp3"), 3);

    chooseSalonPhase(1);
    salon->setCheckMark();
    for (int i = 0; i < C::kSteps; ++i) EXPECT_TRUE(salon->checkMarks[i]->isVisible()) << i;
    // The hand-over brought the count back to 0 and the new phase start cleared the guard, so five
    // counted tasks are enough to end phase 1 again.
    salon->p1StepCount = 5;
    EXPECT_TRUE(salon->runPhaseFinale(1)) << "a phase played again may end again once counted";
}

// Mended faults ---------------------------------------------------------------------

TEST_F(SalonFlowPhaseTest, FinaleCutShortNeverFiresIntoTheNextPhase) {
    ASSERT_NE(open(1), nullptr);
    salon->p1StepCount = 5;
    // A probe: a late hand-over or a wrong reset would disturb this half-done count.
    salon->p2StepCount = 3;
    ASSERT_TRUE(salon->runPhaseFinale(1));
    advance(0.3);
    // The return key leaves for the phase selection at once.
    isPop = true;
    director()->pushScene(Level_Screen::scene());
    advance(1);
    chooseSalonPhase(2);
    EXPECT_FALSE(salon->finalePending());
    expectAt(salon->fullScreenParticle, {C::kPark, C::kPark}, "no rain left over");
    // About 2.7 s of the finale were left when it was cut short. 5 s is well beyond that, so a
    // surviving timer would show as a second push.
    advance(5);
    EXPECT_EQ(pushes(), 1) << "no second phase selection";
    EXPECT_EQ(salon->p2StepCount, 3) << "the next phase keeps its count";
    EXPECT_EQ(salon->p1StepCount, 0) << "the finished phase starts over";
    expectAt(salon->curlerIcon, {413, 130}, "phase-2 tools stay out");
    EXPECT_TRUE(salon->toolTouchEnabled);
}

TEST_F(SalonFlowPhaseTest, PendingLiceCountIsKeptButItsFinaleNeverRunsInAnotherPhase) {
    ASSERT_NE(open(1), nullptr);
    salon->p1StepCount = 4;
    // Of the 0.7 s, 0.3 s pass before the salon is covered, and the covered second does not run
    // the timer. The count is therefore still 0.4 s away when phase 3 is chosen.
    salon->scheduleOnce(&C::p1_level_bug, 0.7f);
    advance(0.3);
    director()->pushScene(Level_Screen::scene());
    advance(1);
    chooseSalonPhase(3);
    // Only one frame has run since the pop, so the count comes from the phase start, which settles
    // the pending call at once instead of dropping the finished task.
    EXPECT_TRUE(salon->liceCounted);
    EXPECT_EQ(salon->p1StepCount, 5);
    // The count reached five, yet the guard stays open: counting and ending are separate here, and
    // a finale belongs to the phase on screen.
    EXPECT_FALSE(salon->p1Finished);
    advance(4);
    EXPECT_EQ(pushes(), 1);
    EXPECT_FALSE(salon->finalePending());
    expectAt(salon->treatmentBoard, {1000, 0}, "board stays out");
}

// A finished phase starts over from 0; a half done one keeps what can't count
// again: all of phases 1 and 2, the necklace and the tail of phase 3. The same
// when the finale is cut short, by the return key or by a phase start.
TEST_F(SalonFlowPhaseTest, HandOverKeepsOnlyWhatAHalfDonePhaseCannotCountAgain) {
    struct Row {
        const char* how;
        std::function<void()> leave;
    };
    const Row rows[] = {
        {"hand-over", [this] { advance(3.1); }},
        {"return key", [this] { backKey(); }},
        {"phase start",
         [this] {
             // Covers the salon in mid-finale and comes back with another phase, so the phase-2
             // set-up has to settle what phase 1 left.
             director()->pushScene(Level_Screen::scene());
             advance(1);
             chooseSalonPhase(2);
         }},
    };
    for (const Row& row : rows) {
        // Opens anew for each row, because the counts and flags set below would otherwise carry
        // over.
        ASSERT_NE(open(1), nullptr) << row.how;
        advance(3.1);  // the return key comes on
        salon->p1StepCount = 5;
        salon->p2StepCount = 3;  // left with the return key, half done
        salon->p3StepCount = 3;
        // Three counted tasks to match p3StepCount 3. The lens and the food can be counted again,
        // so they are taken off and 3 becomes 1.
        salon->necklaceCounted = salon->lensCounted = salon->foodCounted = true;
        ASSERT_TRUE(salon->runPhaseFinale(1)) << row.how;
        advance(0.3);
        row.leave();
        EXPECT_EQ(salon->p1StepCount, 0) << row.how;
        EXPECT_EQ(salon->p2StepCount, 3) << row.how;
        EXPECT_EQ(salon->p3StepCount, 1) << row.how << ": the necklace only";
    }
}

TEST_F(SalonFlowPhaseTest, LeavingPhaseThreeRemovesOpenPickersWithoutCounting) {
    struct Row {
        const char* how;
        std::function<void(C&)> leave;
    };
    const Row rows[] = {
        {"Hide_Phase3", [](C& c) { c.Hide_Phase3(); }},
        {"phase-1 set-up", [](C& c) { c.Phase1_Action(); }},
        {"phase-3 set-up", [](C& c) { c.Phase3_Action(); }},
    };
    // The salon is opened once and shared by the rows, so each row has to build the pickers and
    // raise the flags again.
    ASSERT_NE(open(3), nullptr);
    for (const Row& row : rows) {
        salon->create_Lence_Scroll();
        salon->create_Pendent_Scroll();
        salon->create_Food_Scroll();
        salon->foodPickerOpen = salon->lensPickerOpen = salon->pendantPickerOpen = true;
        // Items are chosen but not yet counted, the state in which closing a picker could add a
        // step. Leaving the phase must not, so the count stays at 2.
        salon->foodChosen = salon->lensChosen = true;
        salon->foodCounted = salon->lensCounted = false;
        foodEatTouchFlag = true;
        salon->p3StepCount = 2;
        row.leave(*salon);
        tick();
        EXPECT_TRUE(childrenAtZ(salon, 81, 81).empty()) << row.how;
        EXPECT_EQ(salon->foodScroll, nullptr) << row.how;
        EXPECT_EQ(salon->lensScroll, nullptr) << row.how;
        EXPECT_EQ(salon->pendantScroll, nullptr) << row.how;
        EXPECT_EQ(salon->foodItems[0], nullptr) << row.how;
        // The item arrays have to be cleared along with the nodes, or they would keep pointers to
        // removed children. One entry from each of two arrays is sampled.
        EXPECT_EQ(salon->pendantMenus[16], nullptr) << row.how;
        EXPECT_FALSE(salon->pickerOpen || salon->foodPickerOpen || salon->lensPickerOpen || salon->pendantPickerOpen)
            << row.how;
        EXPECT_FALSE(foodEatTouchFlag) << row.how;
        EXPECT_EQ(salon->p3StepCount, 2) << row.how;
        EXPECT_FALSE(salon->foodCounted || salon->lensCounted) << row.how;
    }
}

TEST_F(SalonFlowPhaseTest, PhaseOneStartAndHiderDropAStripLeftOpen) {
    ASSERT_NE(open(1), nullptr);
    salon->create_scrollview();
    salon->colorPanel->setScale(0);  // closed as the return key leaves it
    salon->Phase1_Action();
    EXPECT_TRUE(childrenAtZ(salon, 52, 54).empty());
    EXPECT_EQ(salon->colorSampleMenus[1], nullptr);

    salon->create_scrollview();
    // This time the strip goes by way of the watcher: the phase-2 request runs the hider of phase
    // 1, with the panel not scaled down first.
    Which_Phase = 2;
    Timer_Value = 1;
    tick();
    EXPECT_TRUE(childrenAtZ(salon, 52, 54).empty()) << "Hide_Phase1 removes the strip";
}

}  // namespace
