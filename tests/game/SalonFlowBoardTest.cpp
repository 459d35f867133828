// Salon treatment board, check marks, phase-1 bar, settings bracket and touch gates.
#include <functional>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "ParticleTestSupport.h"
#include "SalonFixture.h"
#include "SettingPannel.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using C = Charcter_cat;

// The gates the setters may touch.
struct Gates {
    // The brace lists in of() and in the test's start value follow the order of these fields, so a
    // field moved here must be moved there too.
    bool stylerLock, scissorsBusy, pickupReady, toolTouchEnabled, catMayReact;
    // Index 0 is kept and compared as well, although back_Touch_off starts at slot 1.
    int slots[C::kToolSlots + 1];
    int voiceGate, praiseAllowed;
    bool touch, keypad;

    // Reads the gates of the salon as they are now; the slots start as zeros and are filled by the
    // loop.
    static Gates of(C& c) {
        Gates g{c.stylerLock, c.scissorsBusy, c.pickupReady, c.toolTouchEnabled, c.catMayReact, {},
                c.voiceGate,  c.praiseAllowed, c.isTouchEnabled(), c.isKeypadEnabled()};
        for (int k = 0; k <= C::kToolSlots; ++k) g.slots[k] = c.toolSlots[k];
        return g;
    }
    // Must write every field that of() reads. One left out would keep its value from the row
    // before and make the comparison depend on the order of the rows.
    void applyTo(C& c) const {
        c.stylerLock = stylerLock;
        c.scissorsBusy = scissorsBusy;
        c.pickupReady = pickupReady;
        c.toolTouchEnabled = toolTouchEnabled;
        c.catMayReact = catMayReact;
        for (int k = 0; k <= C::kToolSlots; ++k) c.toolSlots[k] = slots[k];
        c.voiceGate = voiceGate;
        c.praiseAllowed = praiseAllowed;
        c.setTouchEnabled(touch);
        c.setKeypadEnabled(keypad);
    }
    // Compares member by member, the slots included, so a single gate written by mistake is enough
    // to fail a row.
    bool operator==(const Gates&) const = default;
};

struct SetterRow {
    const char* name;
    void (C::*setter)(float);
    // Makes on a copy of the gates the change the setter should make on the salon, and so states
    // everything the setter may touch.
    std::function<void(Gates&)> writes;
};

const std::vector<SetterRow> kSetters = {
    {"MUltiTouchON", &C::MUltiTouchON, [](Gates& g) { g.stylerLock = false; }},
    {"scisor_on", &C::scisor_on, [](Gates& g) { g.scissorsBusy = false; }},
    {"start_touch", &C::start_touch, [](Gates& g) { g.pickupReady = true; }},
    {"Touch_Enable_False", &C::Touch_Enable_False, [](Gates& g) { g.toolTouchEnabled = false; }},
    {"Touch_Enable_True", &C::Touch_Enable_True, [](Gates& g) { g.touch = g.keypad = true; }},
    {"p1_touch_on_off_aftr_exp", &C::p1_touch_on_off_aftr_exp, [](Gates& g) { g.catMayReact = true; }},
    {"back_Touch_off", &C::back_Touch_off, [](Gates& g) { for (int k = 1; k <= 7; ++k) g.slots[k] = 0; }},
    {"set_issoundvar", &C::set_issoundvar, [](Gates& g) { g.voiceGate = 1; }},
    {"sound_var_tap", &C::sound_var_tap, [](Gates& g) { g.praiseAllowed = 1; }},
};

class SalonFlowBoardTest : public salon_test::SalonTest {};

TEST_F(SalonFlowBoardTest, EachGateSetterWritesOnlyItsOwnGate) {
    ASSERT_NE(open(1), nullptr);
    // Every gate the other way round from what some setter writes.
    Gates start{true, true, false, true, false, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, false, false};
    // The start state goes in again for each row, so no setter's work hides the next one's. The
    // slots hold their own index, so after back_Touch_off slots 1 to 7 must read 0 while slot 8
    // still reads 8.
    for (const SetterRow& row : kSetters) {
        start.applyTo(*salon);
        (salon->*row.setter)(0);
        Gates expected = start;
        row.writes(expected);
        EXPECT_TRUE(Gates::of(*salon) == expected) << row.name;
    }
}

struct BarRow {
    int mode;
    // Matters in mode 1 only: 1 hides the back and 0 shows it.
    int backOff;
    // What the two sprites show before the call, so that a visibility left alone can be told from
    // one that was set.
    bool barShownBefore, backShownBefore;
    bool barShown, backShown;
    bool backMoved;
};

TEST_F(SalonFlowBoardTest, ProgressMovePlacesTheBarByMode) {
    ASSERT_NE(open(1), nullptr);
    // Mode 0 shows both sprites even with backOff 1. Mode 1 leaves the bar's visibility as it was
    // and lets backOff decide about the back. Mode 2 hides both.
    const BarRow rows[] = {
        {0, 1, false, false, true, true, true},
        {1, 0, false, false, false, true, true},
        {1, 1, true, true, true, false, false},
        {2, 0, true, true, false, false, false},
        {7, 1, false, true, false, false, false},  // any other mode acts as 1
    };
    for (const BarRow& row : rows) {
        const std::string what = "mode " + std::to_string(row.mode) + " backOff " + std::to_string(row.backOff);
        // Both start away from x 400 and at different places, so a sprite that was not moved is
        // noticed.
        salon->p1ProgressBar->setPosition(1000, 836);
        salon->p1ProgressBarBack->setPosition(10000, 836);
        salon->p1ProgressBar->setVisible(row.barShownBefore);
        salon->p1ProgressBarBack->setVisible(row.backShownBefore);
        salon->progressBarMode = row.mode;
        salon->progressBackOff = row.backOff;
        salon->progress_move();
        EXPECT_EQ(salon->p1ProgressBar->isVisible(), row.barShown) << what;
        EXPECT_EQ(salon->p1ProgressBarBack->isVisible(), row.backShown) << what;
        expectAt(salon->p1ProgressBar, {400, 836}, what);
        // The back stays at 10000 when it ends up hidden, while the bar goes to 400 in each row.
        expectAt(salon->p1ProgressBarBack, row.backMoved ? Vec2(400, 836) : Vec2(10000, 836), what);
    }
}

TEST_F(SalonFlowBoardTest, PanelBracketDimsTheBoardButtonAndStylingBarResets) {
    ASSERT_NE(open(2), nullptr);
    // The panel is reached through a program-wide pointer, which has to be set by the time the
    // phase is open.
    SettingPannel* panel = settingPannelPhase;
    ASSERT_NE(panel, nullptr);

    salon->Hide_Panel();
    EXPECT_TRUE(panel->panelHidden);
    EXPECT_FALSE(panel->gearItem->isVisible());
    EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
    salon->Show_Panel();
    EXPECT_FALSE(panel->panelHidden);
    EXPECT_TRUE(panel->soundSprite->isVisible());
    EXPECT_EQ(salon->checkBoard->getOpacity(), 255);

    // A value other than 0 goes in first, so that the 0 read below must come from the reset.
    salon->p2ProgressBar->setPercentage(50);
    salon->timer_setPercentage();
    EXPECT_EQ(salon->p2ProgressBar->getPercentage(), 0);
}

int boardParticles(const C& salon) { return salon_test::particlesOf(&salon, "Treatment_Board_Particle.plist"); }

TEST_F(SalonFlowBoardTest, MarkingAStepBurstsTheBoardParticleOnceAndCountsNothing) {
    ASSERT_NE(open(3), nullptr);
    salon->markStepDone(12);
    ASSERT_EQ(boardParticles(*salon), 1);
    // Kept to show later that the second mark leaves this very burst in place.
    engine::ParticleSystem* burst = salon->effectParticle.get();
    ASSERT_NE(burst, nullptr);
    expectAt(burst, {74, 946}, "board particle");
    EXPECT_EQ(burst->getZOrder(), 100);
    EXPECT_TRUE(salon->checkMarkDone[12]);

    salon->markStepDone(12);  // the pendant picked again after a return
    EXPECT_EQ(boardParticles(*salon), 1);
    // The count alone would also be 1 if the burst had been replaced by a new one, so the pointer
    // is compared too.
    EXPECT_EQ(salon->effectParticle.get(), burst);
    EXPECT_EQ(salon->p3StepCount, 0);

    // Steps run from 0 to 14, so 15 is the first index out of range: it is logged and makes no
    // burst.
    salon->markStepDone(15);
    EXPECT_EQ(boardParticles(*salon), 1);
    EXPECT_TRUE(findLog("no treatment step 15"));
}

TEST_F(SalonFlowBoardTest, CheckMarksShowExactlyTheDoneStepsAndAreReused) {
    ASSERT_NE(open(1), nullptr);
    // Called with nothing done yet, this already creates a mark for each step, all of them hidden.
    salon->setCheckMark();
    for (engine::Sprite* mark : salon->checkMarks) {
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible()) << "empty checklist";
    }
    for (int i : {0, 7, 14}) salon->markStepDone(i);
    salon->setCheckMark();
    // The number of children after the marks exist; the next call has to reuse them and leave it
    // unchanged.
    const int marksOnBoard = salon->treatmentBoard->getChildrenCount();
    // Step 3 is added to 0, 7 and 14, so both a new mark and the older ones must show after the
    // second call.
    for (int i : {3}) salon->markStepDone(i);
    salon->setCheckMark();
    EXPECT_EQ(salon->treatmentBoard->getChildrenCount(), marksOnBoard) << "no second set of marks";
    for (int i = 0; i < C::kSteps; ++i) {
        engine::Sprite* mark = salon->checkMarks[i];
        EXPECT_EQ(mark->isVisible(), i == 0 || i == 3 || i == 7 || i == 14) << "mark " << i;
        EXPECT_EQ(mark->getParent(), salon->treatmentBoard);
        EXPECT_EQ(mark->getZOrder(), 102);
        EXPECT_EQ(mark->getTextureName(), "checkmark.png");
        expectAt(mark, salon->checkMarkPositions[i], "mark " + std::to_string(i));
    }
}

// A layer under the salon's menus that counts the touches reaching it.
class TouchRecorder : public engine::Layer {
public:
    // autorelease() gives up the reference that new made, so the caller must add the layer to a
    // parent at once to keep it alive.
    static TouchRecorder* make() {
        auto* layer = new TouchRecorder();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    // Counts calls and not fingers; one call may carry several touches.
    void ccTouchesBegan(const engine::TouchSet&) override { ++began; }
    int began = 0;
};

TEST_F(SalonFlowBoardTest, BlockerSwallowsEveryTouchButTheCloseButtons) {
    ASSERT_NE(open(1), nullptr);
    // Waits out the touch pause at the start of a phase, which would otherwise stop the taps by
    // itself.
    advance(3.1);
    TouchRecorder* recorder = TouchRecorder::make();
    // The recorder hangs on the scene beside the salon, so it can receive a touch that the salon's
    // menus let through.
    runningScene()->addChild(recorder);
    tick();

    // The board in view, as the board button leaves it.
    salon->treatmentBoard->setPosition(0, 0);
    salon->blockingMenu->setPosition(60, 140);
    salon->toolTouchEnabled = false;
    salon->Hide_Panel();
    tick();

    for (Vec2 p : {Vec2(100, 100), Vec2(709, 471), Vec2(384, 900), Vec2(20, 1000)}) {
        tap(p);
        EXPECT_EQ(recorder->began, 0) << p.x << "," << p.y;
    }
    // No tap set off a button sound either, so the touches ended at the blocker.
    EXPECT_EQ(countEffect("tap button.mp3"), 0);

    tap(centreOf(salon->treatmentCloseItem));
    EXPECT_EQ(countEffect("tap button.mp3"), 1);
    EXPECT_EQ(recorder->began, 0) << "the close button keeps its touch";
    EXPECT_TRUE(salon->toolTouchEnabled);
    EXPECT_EQ(salon->checkBoard->getOpacity(), 255);
    EXPECT_FALSE(settingPannelPhase->panelHidden);
    // The blocker is parked by the tap itself, before any time passes, whereas the board needs the
    // 0.6 seconds below to slide out.
    expectAt(salon->blockingMenu, {C::kPark, C::kPark}, "blocker parked");
    advance(0.6);
    expectAt(salon->treatmentBoard, {1000, 0}, "board back beside the screen");

    // The same point was swallowed above. The counter was never reset, so 1 means this is the
    // first touch to get through.
    tap({100, 100});
    EXPECT_EQ(recorder->began, 1) << "touches reach the salon again";
}

TEST_F(SalonFlowBoardTest, CloseCallbackWithAnotherTagOnlyRestoresTouch) {
    ASSERT_NE(open(1), nullptr);
    salon->treatmentBoard->setPosition(0, 0);
    salon->blockingMenu->setPosition(60, 140);
    salon->toolTouchEnabled = false;
    salon->Hide_Panel();
    clearAudio();

    // menuAction() takes the tag from its sender, so a bare node with a tag of its own can stand
    // for a different button.
    engine::Node* other = engine::Node::create();
    other->setTag(5);
    salon->menuAction(other);
    // As long as the close button's slide is given in the test above, so a board wrongly set
    // moving would have left its place.
    advance(0.6);
    EXPECT_TRUE(salon->toolTouchEnabled);
    EXPECT_EQ(salon->checkBoard->getOpacity(), 255);
    EXPECT_FALSE(settingPannelPhase->panelHidden);
    expectAt(salon->treatmentBoard, {0, 0}, "board stays");
    expectAt(salon->blockingMenu, {60, 140}, "blocker stays");
    EXPECT_TRUE(effectsPlayed().empty());
}

}  // namespace
