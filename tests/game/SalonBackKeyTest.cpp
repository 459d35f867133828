// The salon's return key: each phase's panels closed, the phase selection pushed
// over the living salon with the step counter kept, a finale handed over at once,
// and nothing left pending that fires into the next phase.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "SalonFixture.h"
#include "SalonPhase2Fixture.h"
#include "SettingPannel.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;
using Change = engine::SceneObserver::Change;

// Both coordinates of a node that has been put away. The checks below read a position of (kPark,
// kPark) as closed, and isOpen reads any other x of the nail popup as on stage.
constexpr float kPark = C::kPark;

// Hands out a reference, so a test can preset a phase's counter as well as read it. Any phase
// other than 1 or 2 falls through to the phase-3 counter.
int& stepCount(C& c, int phase) { return phase == 1 ? c.p1StepCount : phase == 2 ? c.p2StepCount : c.p3StepCount; }

// Helpers over either salon fixture.
template <class Base>
class BackKeyFixture : public Base {
protected:
    using Base::salon;
    using Base::advance;
    using Base::runningScene;
    using Base::sceneChanges;
    using Base::tap;
    using Base::centreOf;
    using Base::tick;
    using Base::backKey;

    // The salon for `phase`, past its 3 s touch pause (which also turns the back key on).
    C* play(int phase) {
        // The base class depends on the template parameter, so open() has to be reached through
        // this-> to be looked up when the template is instantiated.
        if (!this->open(phase)) return nullptr;
        // Just over the 3 s pause. A shorter wait would leave the key dead and every later step of
        // the test without effect.
        advance(3.1);
        return salon;
    }
    // One frame runs after the key, so the checks see what that frame made of it. A test that
    // needs the key inside the frame of a touch calls backKey() itself.
    void pressBack() {
        backKey();
        tick();
    }
    // Counts over the whole recorded list, not since the last call, so an expected total of one
    // Push also rules out a second one later. Opening the salon adds no Push, which the dead-key
    // test relies on when it expects 0.
    int changes(Change kind) const {
        int n = 0;
        for (const auto& change : sceneChanges()) n += change.change == kind ? 1 : 0;
        return n;
    }
    // Gives null when no scene runs, when the scene is empty or when its first child is some other
    // layer. The count is tested before front(), which must not be called on an empty list.
    Level_Screen* phaseSelection() const {
        engine::Scene* scene = runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Level_Screen*>(scene->getChildren().front());
    }
    // Compares the pointer with the salon opened at the start, so a newly built salon would not
    // pass: the same one must have come back from under the phase selection.
    bool salonRunning() const {
        engine::Scene* scene = runningScene();
        return scene && scene->getChildrenCount() > 0 && scene->getChildren().front() == salon;
    }
    // On the phase selection: pick salon phase `phase` and wait for the pop and
    // the phase start it asks for.
    void choosePhase(int phase) {
        Level_Screen* level = phaseSelection();
        ASSERT_NE(level, nullptr);
        advance(3.0);  // entrance: items in place, touches on
        // The menu items are indexed by the phase number itself, so phases 1 to 3 need no offset.
        tap(centreOf(level->phaseItems[phase]));
        advance(4.2);
        ASSERT_TRUE(salonRunning()) << "back in the salon";
    }
    // Touches in the salon layer's own space.
    Vec2 world(Vec2 layerPoint) const { return salon->convertToWorldSpace(layerPoint); }
    // Turns a node's on-screen centre into a layer point. The layer is squashed vertically, so
    // world and layer y differ; slideAndLift and tapAt take layer points and convert them back.
    Vec2 centre(const engine::Node* node) const { return salon->convertToNodeSpace(centreOf(node)); }
    // Drags in equal parts with a frame after each move, then lifts at the target. With 4 steps
    // from x 0 to x 100 the moves land on 25, 50, 75 and 100; with 1 step the finger jumps
    // straight to the end.
    void slideAndLift(Vec2 from, Vec2 to, int steps = 4) {
        this->touchDown(world(from));
        tick();
        for (int i = 1; i <= steps; ++i) {
            this->touchMove(world(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
            tick();
        }
        this->touchUp(world(to));
        tick();
    }
    void tapAt(Vec2 layerPoint) { tap(world(layerPoint)); }
    void expectParked(const engine::Node* node, const std::string& what) { expectAt(node, {kPark, kPark}, what); }
    void expectFinaleNodesParked() {
        expectParked(salon->blockingMenu, "blocker");
        expectParked(salon->fullScreenParticle, "celebration particle");
        expectParked(salon->treatmentBoard, "treatment board");
        // Being at the parking place is not enough: a slide still running would carry the board
        // back on stage in the next frames.
        EXPECT_EQ(salon->treatmentBoard->getNumberOfRunningActions(), 0) << "board slide";
    }
    // Timers of a covered salon pause instead of lapsing, so one of these left scheduled would run
    // on once the salon is uncovered and fire into the phase chosen next.
    void expectNothingOfTheFinalePending() {
        EXPECT_FALSE(salon->isScheduled(&C::Swap_ToLevel));
        EXPECT_FALSE(salon->isScheduled(&C::setCheckMark));
        EXPECT_FALSE(salon->isScheduled(&C::ComplatePerticle));
        EXPECT_FALSE(salon->isScheduled(&C::p1_level_bug));
    }
};

class SalonBackKeyTest : public BackKeyFixture<salon_test::SalonTest> {};

// What a phase has open when the key is pressed.
enum class Panel { Lice, ColourStrip, NailPopup, MixingSet };

// One panel to open and the state it must be in once closed. The test name is made from the
// printed row, so name has to stay unique and free of spaces and punctuation.
struct PhaseRow {
    const char* name;
    int phase;
    Panel panel;
    std::function<void(C&)> expectClosed;
};

const std::vector<PhaseRow> kPhases = {
    {"Phase1LicePanel", 1, Panel::Lice,
     [](C& c) {
         // The lice slots start at 1. Scale 0 hides a louse, and an action still running on it
         // could make it grow or crawl again.
         for (int i = 1; i <= C::kPanelLice; ++i) {
             EXPECT_EQ(c.licePanelLice[i]->getScaleX(), 0) << "louse " << i;
             EXPECT_EQ(c.licePanelLice[i]->getNumberOfRunningActions(), 0) << "louse " << i;
         }
         EXPECT_FALSE(c.licePanelOpen);
         // At rest each gate holds its own index, the same state the build leaves. Any other value
         // is a gate the closing did not restore.
         for (int k = 1; k <= C::kToolSlots; ++k) EXPECT_EQ(c.toolSlots[k], k) << "tool gate " << k;
         EXPECT_FALSE(c.eyesHeld);
     }},
    {"Phase1ColourStrip", 1, Panel::ColourStrip,
     [](C& c) {
         expectAt(c.applier, {563, 165}, "applicator");
         EXPECT_EQ(c.colorPanel->getScaleX(), 0);
         EXPECT_EQ(c.colorPanel->getScaleY(), 0);
         // The test sets eyesHeld by hand before the key, so false here shows that closing the
         // panel let the eyes go.
         EXPECT_FALSE(c.eyesHeld);
     }},
    {"Phase2NailPopup", 2, Panel::NailPopup,
     [](C& c) {
         expectAt(c.nailPopup, {kPark, kPark}, "nail popup");
         expectAt(c.nailPopupBackdrop, {kPark, kPark}, "nail popup backdrop");
         EXPECT_FALSE(c.popupOpen);
         EXPECT_EQ(c.openPopupPaw, 0);
         // Only the lower cut of nail 1 was made when the key came, so the piece already showing
         // on the paw has to be taken back.
         EXPECT_EQ(c.pawNailBottomsLeft[1]->getScaleX(), 0) << "the half cut nail's piece on the paw";
         EXPECT_EQ(c.p2ColorPanel->getScaleX(), 0);
         // These gates are indexed from 0, unlike toolSlots, which is checked from 1.
         for (int k = 0; k < C::kP2Tools; ++k) EXPECT_TRUE(c.p2ToolEnabled[k]) << "phase-2 gate " << k;
     }},
    {"Phase3MixingSet", 3, Panel::MixingSet,
     [](C& c) {
         EXPECT_FALSE(c.colorMixMode);
         expectAt(c.mixingPanel, {kPark, kPark}, "mixing panel");
         expectAt(c.necklacePopup, {kPark, kPark}, "necklace designer");
         EXPECT_TRUE(c.toolTouchEnabled);
         EXPECT_FALSE(c.eyesHeld);
     }},
};

// Stacks the phase-2 clipper steps on a parameterised salon fixture, so one suite can open the
// panels of all three phases by the same kind of touches a player makes.
class SalonBackKeyPhaseTest
    : public BackKeyFixture<salon_test::Phase2Steps<salon_test::SalonParamTest<PhaseRow>>> {
protected:
    // The salon for the row's phase (phase 2 with its popup's picture sizes).
    C* playRow() {
        // Has to come before play(), which opens the salon.
        if (GetParam().phase == 2) salon_test::setPhase2PictureSizes(*this);
        return play(GetParam().phase);
    }
    // Returns nothing because the ASSERT macros need a void function. A failed step only leaves
    // this helper, so callers check isOpen afterwards.
    void openPanel(Panel panel) {
        switch (panel) {
            case Panel::Lice:
                slideAndLift(salon->combIcon->getPosition(), {416, 712});
                // The panel does not come at once: 1.2 s after the lift it is still sliding in.
                // This wait lets it open and its lice grow above scale 0, which isOpen asks for.
                advance(5.5);
                break;
            case Panel::ColourStrip: slideAndLift(salon->colorBox->getPosition(), {223, 950}); break;
            case Panel::NailPopup:
                clipperOntoPaw(1);
                holdPopupClipper();
                // Moving the blade to the lower home of nail 1 cuts the bottom and leaves the top,
                // so the popup is caught with a nail half done.
                moveBladeTo(salon->popupNailBottomHomes[1], 1);
                ASSERT_TRUE(salon->nailBottomCutLeft[1]) << "a nail half cut";
                ASSERT_FALSE(salon->nailTopCutLeft[1]);
                break;
            case Panel::MixingSet: tapAt(centre(salon->paintTube)); break;
        }
    }
    bool isOpen(Panel panel) const {
        switch (panel) {
            case Panel::Lice: return salon->licePanelOpen && salon->licePanelLice[1]->getScaleX() > 0;
            // Both conditions must hold for open, but one of them failing is enough for closed.
            // That is why the row's expectClosed checks the panel and the eyes separately.
            case Panel::ColourStrip: return salon->colorPanel->getScaleX() > 0 && salon->eyesHeld;
            case Panel::NailPopup: return salon->popupOpen && salon->nailPopup->getPositionX() != kPark;
            case Panel::MixingSet: return salon->colorMixMode;
        }
        return false;
    }
};

// The key parks the blocker, the celebration and the board and shows the
// promotion button before it closes what the phase has open.
TEST_P(SalonBackKeyPhaseTest, ClosesThePhasePanelsAndPushesThePhaseSelectionKeepingTheCount) {
    const PhaseRow& row = GetParam();
    ASSERT_NE(playRow(), nullptr);
    openPanel(row.panel);
    ASSERT_TRUE(isOpen(row.panel));
    // Far enough below 5 that closing a panel cannot complete the phase. From 4, one more counted
    // step would start the finale and reset the counter, as the picker test shows.
    stepCount(*salon, row.phase) = 3;
    salon->eyesHeld = true;
    // Moves the board and then the blocker off their parking place, so finding them parked later
    // proves that the key did it.
    salon->treatmentBoard->setPosition(0, 0);  // opened with the board button
    salon->blockingMenu->setPosition(60, 140);
    isPop = false;
    const size_t before = sceneChanges().size();

    // The salon's own call comes first; the phase selection makes its own later.
    bool showMoreSeen = false;
    // The observer runs inside the Java call, so it sees the salon halfway through handling the
    // key: finale nodes already parked, panel still open.
    engine::JavaBridge::setObserver([&](const engine::JavaCall& call) {
        if (call.method != "showMore" || showMoreSeen) return;
        showMoreSeen = true;
        EXPECT_TRUE(isOpen(row.panel)) << "the phase was closed before the promotion button";
        expectFinaleNodesParked();
    });
    pressBack();
    // The observer holds references to row and showMoreSeen, which end with this test, so it is
    // removed as soon as the key has been handled.
    engine::JavaBridge::setObserver(nullptr);
    EXPECT_TRUE(showMoreSeen);
    EXPECT_TRUE(isPop);
    ASSERT_NE(phaseSelection(), nullptr);
    EXPECT_EQ(director()->sceneStackDepth(), 2u) << "the salon waits underneath";
    // Exactly one change since the key, so the phase selection was pushed over the salon without a
    // replace or a second push.
    ASSERT_EQ(sceneChanges().size(), before + 1);
    EXPECT_EQ(sceneChanges().back().change, Change::Push);
    EXPECT_EQ(stepCount(*salon, row.phase), 3);
    EXPECT_FALSE(settingPannelPhase->panelHidden);
    expectFinaleNodesParked();
    EXPECT_FALSE(isOpen(row.panel));
    row.expectClosed(*salon);

    // The salon comes back to the phase picked, counter still kept.
    choosePhase(row.phase);
    EXPECT_EQ(stepCount(*salon, row.phase), 3);
}

// With the finale already running, the key has to do the finale's handover itself: counter to 0
// and levelNoSeq to the phase after this one, so 2, 3 or 4.
TEST_P(SalonBackKeyPhaseTest, DuringAFinaleHandsOverAtOnceAndOnlyOnce) {
    const PhaseRow& row = GetParam();
    ASSERT_NE(playRow(), nullptr);
    // Starts below every value the handover can store, so the change shows in all three phases.
    settings().setIntegerForKey("levelNoSeq", 1);
    stepCount(*salon, row.phase) = 5;
    ASSERT_TRUE(salon->runPhaseFinale(row.phase));
    advance(0.3);  // board still sliding in, marks and particle pending

    pressBack();
    ASSERT_NE(phaseSelection(), nullptr);
    EXPECT_EQ(changes(Change::Push), 1);
    EXPECT_EQ(stepCount(*salon, row.phase), 0) << "handed over as the finale does";
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), row.phase + 1);
    expectFinaleNodesParked();
    expectNothingOfTheFinalePending();

    // Wraps round: 1 leads to 2, 2 to 3, and 3 back to 1, since 3 % 3 + 1 is 1.
    const int next = row.phase % 3 + 1;
    choosePhase(next);
    // Time for a leftover finale timer to fire. A second Push would then show in the counts below.
    advance(5.0);
    EXPECT_TRUE(salonRunning()) << "no second phase selection";
    EXPECT_EQ(changes(Change::Push), 1);
    EXPECT_EQ(changes(Change::Pop), 1);
    expectFinaleNodesParked();
    EXPECT_TRUE(salon->toolTouchEnabled);
}

INSTANTIATE_TEST_SUITE_P(AllPhases, SalonBackKeyPhaseTest, testing::ValuesIn(kPhases),
                         testing::PrintToStringParamName());

TEST_F(SalonBackKeyTest, APickerClosedByTheKeyCanStartTheFinaleWhichIsHandedOverAtOnce) {
    ASSERT_NE(play(3), nullptr);
    settings().setIntegerForKey("levelNoSeq", 1);
    // The open picker is staged by hand, with its scroll built and both flags set, instead of
    // being reached by touches.
    salon->create_Pendent_Scroll();
    salon->pendantPickerOpen = true;
    salon->pendantChosen = true;
    // Closing the picker with a pendant chosen counts one more step: 4 becomes 5, the finale
    // starts, and the key hands it over in the same go, leaving 0.
    salon->p3StepCount = 4;

    pressBack();
    ASSERT_NE(phaseSelection(), nullptr);
    EXPECT_EQ(changes(Change::Push), 1);
    EXPECT_TRUE(salon->p3Finished);
    EXPECT_EQ(salon->p3StepCount, 0);
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 4);
    expectFinaleNodesParked();
    expectNothingOfTheFinalePending();
}

TEST_F(SalonBackKeyTest, CaughtLiceStillPendingCountNowWithTheFinaleTheyComplete) {
    ASSERT_NE(play(1), nullptr);
    salon->p1StepCount = 4;
    // The key comes long before 0.7 s are up, so liceCounted can only have been set by the key
    // handling. The count goes from 4 to 5, starts the finale and ends at 0.
    salon->scheduleOnce(&C::p1_level_bug, 0.7f);  // the sixth louse was just caught
    salon->scheduleOnce(&C::lice_panal_close, 0.5f);

    pressBack();
    EXPECT_TRUE(salon->liceCounted);
    EXPECT_TRUE(salon->p1Finished);
    EXPECT_EQ(salon->p1StepCount, 0);
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 2);
    EXPECT_EQ(changes(Change::Push), 1);
    expectNothingOfTheFinalePending();
    EXPECT_FALSE(salon->isScheduled(&C::lice_panal_close));
}

TEST_F(SalonBackKeyTest, TheKeyIsDeadUntilTheFirstTouchPauseEnds) {
    // Uses open() and not play(), because play() would already wait out the pause under test.
    ASSERT_NE(open(1), nullptr);
    advance(1.0);
    pressBack();
    EXPECT_TRUE(salonRunning());
    EXPECT_EQ(changes(Change::Push), 0);
    // 1.0 s plus 2.2 s is just past the 3 s pause, so the same key press now works.
    advance(2.2);
    pressBack();
    EXPECT_NE(phaseSelection(), nullptr);
}

// When the return key comes after a comb stroke that found lice.
struct LiceRow {
    const char* name;
    bool fingerStillDown;  // in the frame of the stroke itself
    double after;          // else this long after the lift
};

class SalonBackKeyLiceTest : public BackKeyFixture<salon_test::SalonParamTest<LiceRow>> {};

TEST_P(SalonBackKeyLiceTest, ThePanelStillToComeStaysAwayInTheNextPhase) {
    const LiceRow& row = GetParam();
    ASSERT_NE(play(1), nullptr);
    const Vec2 head(416, 712);
    if (row.fingerStillDown) {
        touchDown(world(salon->combIcon->getPosition()));
        tick();
        ASSERT_TRUE(salon->combInHand);
        touchMove(world(head));
        // The stroke ends inside touchMove itself, before any frame has run and with the finger
        // still down.
        ASSERT_FALSE(salon->combInHand) << "the stroke reached the head";
        // Called without pressBack() to make the point plain: no frame lies between the stroke and
        // the key, and the finger is never lifted.
        backKey();
        tick();
    } else {
        // A single step puts the stroke only two frames before the end of the gesture, so
        // row.after measures the time since the lice were found closely enough.
        slideAndLift(salon->combIcon->getPosition(), head, 1);
        ASSERT_TRUE(salon->popupOpen) << "the comb stroke found lice";
        advance(row.after);
        pressBack();
    }
    choosePhase(2);
    // Longer than the panel needs to slide in, so one that was merely delayed would be on stage by
    // now.
    advance(5.0);
    EXPECT_FALSE(salon->licePanelOpen);
    EXPECT_FALSE(salon->popupOpen);
    EXPECT_NEAR(salon->licePanel->getPositionY(), 2000, 1e-3) << "the panel waits above the screen";
    EXPECT_NEAR(salon->licePanelClose->getPositionY(), 2000, 1e-3);
    expectParked(salon->licePanelBackdrop, "lice backdrop");
    for (int i = 1; i <= C::kPanelLice; ++i) {
        EXPECT_EQ(salon->licePanelLice[i]->getScaleX(), 0) << "louse " << i;
        EXPECT_EQ(salon->licePanelLice[i]->getNumberOfRunningActions(), 0) << "louse " << i << " crawls";
    }
    for (int k = 1; k <= C::kToolSlots; ++k) EXPECT_EQ(salon->toolSlots[k], k) << "tool gate " << k;
}

INSTANTIATE_TEST_SUITE_P(AroundTheOpening, SalonBackKeyLiceTest,
                         testing::Values(LiceRow{"DuringTheStroke", true, 0}, LiceRow{"BeforeTheOpening", false, 0.5},
                                         LiceRow{"WhileItSlidesIn", false, 1.2}),
                         testing::PrintToStringParamName());

class SalonBackKeyStripTest : public BackKeyFixture<salon_test::Phase2Test> {};

TEST_F(SalonBackKeyStripTest, AnOpenColourStripGoesWithItsPanel) {
    dropEarBrush(false);
    ASSERT_NE(salon->p2StripMenus[0], nullptr) << "the ear colours are offered";
    // The references keep the menus valid after the salon has dropped them; plain pointers could
    // not be asked for their parent then.
    std::vector<engine::RefPtr<engine::Node>> strip;  // kept alive to look at afterwards
    for (engine::Menu* menu : salon->p2StripMenus) strip.emplace_back(menu);

    pressBack();
    choosePhase(2);
    EXPECT_EQ(salon->p2ColorPanel->getScaleX(), 0);
    for (const auto& menu : strip) EXPECT_NE(menu->getParent(), salon) << "a colour left floating";
    // Removing the menu is not enough: the slot has to be null too, or it would go on pointing at
    // a strip that is gone.
    EXPECT_EQ(salon->p2StripMenus[0], nullptr);
}

class SalonBackKeyMixingTest : public BackKeyFixture<salon_test::SalonTest> {
protected:
    const Vec2 kBottleOverBowl{324, 360};
    const Vec2 kBrushInBowl{383, 349};
    // Bottle numbers, counted from 1, in the order they are poured. Once all three are in, the
    // brush starts to pulse.
    const int kPourOrder[3] = {1, 4, 2};

    void openMixingSet() {
        ASSERT_NE(play(3), nullptr);
        tapAt(centre(salon->paintTube));
        ASSERT_TRUE(salon->colorMixMode);
    }
    void pour(int bottle) { slideAndLift(centre(salon->paintBottles[bottle]), kBottleOverBowl); }
    // Waits 3.1 s after each bottle so a pour is finished before the next begins. The cut-short
    // test stops its third pour at 1.1 s instead.
    void pourAll() {
        for (int k : kPourOrder) {
            pour(k);
            advance(3.1);
        }
    }
    // Goes through every bottle, not just the three that were poured, and holds whether the set
    // was closed during a pour or during the stirring.
    void expectSetClosed() {
        for (engine::Sprite* top : {salon->upperBottleColorLeft, salon->upperBottleColorMiddle,
                                    salon->upperBottleColorRight}) {
            EXPECT_FALSE(top->isVisible()) << "a bottle top coloured after the set was closed";
        }
        for (int k = 1; k <= C::kBottles; ++k) {
            expectParked(salon->paintBottles[k], "bottle " + std::to_string(k));
            expectParked(salon->bottleCorks[k], "cork " + std::to_string(k));
            EXPECT_EQ(salon->bottleStates[k], 0) << "bottle " << k;
        }
        expectParked(salon->paintDrop, "paint drop");
        expectParked(salon->mixingPanel, "mixing panel");
        EXPECT_FALSE(salon->colorMixMode);
    }
};

TEST_F(SalonBackKeyMixingTest, APourCutShortLeavesNothingToComeInTheNextPhase) {
    openMixingSet();
    pour(kPourOrder[0]);
    advance(3.1);
    pour(kPourOrder[1]);
    advance(3.1);
    pour(kPourOrder[2]);  // the third pour: drop, sound, top, paste and the brush still to come
    advance(1.1);

    pressBack();
    // The two finished pours may have played the water sound already. Clearing here makes the
    // later check cover only what sounds after the key.
    clearAudio();
    choosePhase(1);
    expectSetClosed();
    advance(2.3);  // the new phase's 3 s touch pause is not cut short
    EXPECT_FALSE(salon->isTouchEnabled());
    // Brings the wait to 3.0 s after choosePhase, whose own last wait already covers the phase
    // start, so the touch pause must be over.
    advance(0.7);
    expectSetClosed();
    expectParked(salon->paintBrush, "brush");
    EXPECT_EQ(salon->paintBrush->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(playedEffect("Phase3_water drops.mp3"));
    EXPECT_TRUE(salon->toolTouchEnabled);
    EXPECT_TRUE(salon->isTouchEnabled());
}

TEST_F(SalonBackKeyMixingTest, ABrushOfferedForStirringGoesWithTheSet) {
    openMixingSet();
    pourAll();
    ASSERT_GT(salon->paintBrush->getNumberOfRunningActions(), 0) << "the brush pulses, waiting to stir";

    pressBack();
    choosePhase(1);
    advance(1.0);
    expectParked(salon->paintBrush, "brush");
    // A parked brush that still pulsed would show that its action had outlived the set.
    EXPECT_EQ(salon->paintBrush->getNumberOfRunningActions(), 0);
}

TEST_F(SalonBackKeyMixingTest, StirringCutShortHandsTheBrushToTheTailAndLocksNothing) {
    openMixingSet();
    pourAll();
    slideAndLift(centre(salon->paintBrush), kBrushInBowl);
    ASSERT_EQ(salon->mixState, 2);
    // Stops well inside the stirring's 5.45 s, so its end is still pending when the key comes.
    advance(1.0);

    pressBack();
    choosePhase(3);
    advance(6.0);  // past the stirring's 5.45 s
    expectSetClosed();
    EXPECT_TRUE(salon->toolTouchEnabled) << "tools locked in the next phase";
    // The build leaves tailPaintState at 3, so 0 comes from the play itself. With mixState at 3,
    // up from 2 during the stirring, the mix counts as done and need not be repeated.
    EXPECT_EQ(salon->tailPaintState, 0) << "the brush may be taken for the tail";
    EXPECT_EQ(salon->mixState, 3);
}

}  // namespace
