// Phase 3 played from its start to the phase selection by touches alone.
#include <vector>

#include "Level_Screen.h"
#include "SalonPhase3Support.h"

using engine::Vec2;

namespace {

// The finger points that bring each dragged thing onto its target.
const Vec2 kLensOnLeftEye(293, 615);
const Vec2 kPendantOnCollar(401, 329);
const Vec2 kFoodAtMouth(393, 515);
const Vec2 kNecklaceOnCat(396, 410);
const Vec2 kBottleOverBowl(324, 360);
const Vec2 kBrushInBowl(383, 349);
const Vec2 kBrushOnTail(114, 364);
const Vec2 kDiamondFinger[6] = {{}, {204, 438}, {277, 403}, {385, 386}, {494, 402}, {565, 436}};

class SalonPhase3PlayTest : public salon_test::Phase3Test {
protected:
    // A touch on the cat, off the picker strip: closes the open picker.
    void tapOutside() { tapAt({384, 760}); }

    // Collar `n` on the cat with its five diamonds.
    void wearNecklace(int n) {
        Charcter_cat& c = *salon;
        slideAndLift(centre(c.necklaceTool), kNecklaceOnCat);
        tapAt(centre(c.necklaceBases[n]));
        for (int d = 1; d <= 5; ++d) slideAndLift(centre(c.necklaceDiamonds[5 * (n - 1) + d]), kDiamondFinger[d]);
        advance(0.3);
    }
    // Three pours (bottles 1, 4, 2), the stirring, then the brush on the tail.
    void paintTail() {
        Charcter_cat& c = *salon;
        tapAt(centre(c.paintTube));
        ASSERT_TRUE(c.colorMixMode);
        for (int k : {1, 4, 2}) {
            slideAndLift(centre(c.paintBottles[k]), kBottleOverBowl);
            advance(3.1);
        }
        EXPECT_EQ(c.pourCount, 3);
        slideAndLift(centre(c.paintBrush), kBrushInBowl);
        EXPECT_EQ(c.mixState, 2);
        advance(5.5);
        slideAndLift(centre(c.paintBrush), kBrushOnTail);
    }
    // The phase selection over the salon: salon phase `phase` picked, back in the salon.
    void choosePhase(int phase) {
        ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
        auto* level = dynamic_cast<Level_Screen*>(runningScene()->getChildren().front());
        ASSERT_NE(level, nullptr);
        advance(3.0);
        tap(centreOf(level->phaseItems[phase]));
        advance(4.2);
        ASSERT_EQ(runningScene()->getChildren().front(), salon);
        advance(3.1);  // the phase start's touch pause
    }
};

TEST_F(SalonPhase3PlayTest, EveryTaskByTouchEndsInThePhaseSelection) {
    ASSERT_NE(start(), nullptr);
    Charcter_cat& c = *salon;

    // Lens: dropped on the left eye, lens 3 chosen, the picker closed by a touch outside.
    slideAndLift(centre(c.lensTool), kLensOnLeftEye);
    ASSERT_TRUE(c.lensPickerOpen);
    advance(1.1);  // the row slides in
    tapAt(centre(c.lensItems[2]));
    EXPECT_EQ(c.eyeballLeft->getTextureName(), "Phase3_lense3.png");
    tapOutside();
    EXPECT_FALSE(c.lensPickerOpen);
    EXPECT_EQ(c.p3StepCount, 1);

    // Pendant 5 on the collar.
    slideAndLift(centre(c.pendantTool), kPendantOnCollar);
    ASSERT_TRUE(c.pendantPickerOpen);
    advance(1.1);
    tapAt(centre(c.pendantItems[4]));
    EXPECT_TRUE(c.catPendant->isVisible());
    EXPECT_EQ(c.catPendant->getTextureName(), "Phase3_pendant5.png");
    tapOutside();
    EXPECT_EQ(c.p3StepCount, 2);

    // Food 2 taken from the picker and fed.
    slideAndLift(centre(c.foodTool), kFoodAtMouth);
    ASSERT_TRUE(c.foodPickerOpen);
    advance(1.1);
    slideAndLift(centre(c.foodItems[1]), kFoodAtMouth);
    EXPECT_TRUE(playedEffect("Phase3_eating.mp3"));
    advance(0.4);
    EXPECT_NEAR(c.foodItems[1]->getScale(), 1, 1e-3) << "the eaten food is back in the picker";
    tapOutside();
    EXPECT_EQ(c.p3StepCount, 3);

    // Necklace: collar 2 with its five diamonds.
    wearNecklace(2);
    salon_test::expectAt(c.wornNecklaces[2], {394, 478}, "the second necklace is worn");
    EXPECT_EQ(c.p3StepCount, 4);

    // Dye: three pours, stirring, then the tail.
    paintTail();
    EXPECT_EQ(c.catTail->getColor(), Charcter_cat::paintSlotColor(2)) << "the last bottle poured";
    EXPECT_EQ(c.p3StepCount, 5);
    EXPECT_TRUE(c.p3Finished) << "the finger-up after the fifth task";
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 4);

    advance(3.1);
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Level_Screen*>(runningScene()->getChildren().front()), nullptr);
    EXPECT_FALSE(sceneChanges().empty());
    EXPECT_EQ(sceneChanges().back().change, engine::SceneObserver::Change::Push);
}

// At another phase's hand-over a half done phase 3 keeps only its necklace and
// tail: they count once per salon, while a phase-3 start re-arms the pendant,
// the lens and the food, which then count again.
enum class Task { Lens, Pendant, Food, Necklace, Tail };

struct HandOverPlay {
    const char* name;
    bool finishedBefore;  // phase 3 played to its finale and started again first
    std::vector<Task> before;
    int kept;
    std::vector<Task> after;  // each counts one; the last one ends the phase if `finishes`
    bool finishes;
};

const HandOverPlay kHandOverPlays[] = {
    {"necklace and tail kept", false, {Task::Necklace, Task::Tail}, 2, {Task::Lens, Task::Pendant, Task::Food}, true},
    {"necklace kept, the lens counts again", false, {Task::Necklace, Task::Lens}, 1,
     {Task::Lens, Task::Pendant, Task::Food, Task::Tail}, true},
    {"lens and food count again from 0", false, {Task::Lens, Task::Food}, 0,
     {Task::Lens, Task::Food, Task::Pendant, Task::Necklace, Task::Tail}, true},
    // A finished phase 3 has no necklace or tail left to count: it can't end twice.
    {"finished phase played again half", true, {Task::Lens, Task::Food}, 0, {Task::Lens, Task::Food, Task::Pendant},
     false},
};

class SalonPhase3HandOverTest : public SalonPhase3PlayTest {
protected:
    void doTask(Task task) {
        Charcter_cat& c = *salon;
        switch (task) {
            case Task::Lens:
                slideAndLift(centre(c.lensTool), kLensOnLeftEye);
                advance(1.1);
                tapAt(centre(c.lensItems[0]));
                tapOutside();
                break;
            case Task::Pendant:
                slideAndLift(centre(c.pendantTool), kPendantOnCollar);
                advance(1.1);
                tapAt(centre(c.pendantItems[0]));
                tapOutside();
                break;
            case Task::Food:
                slideAndLift(centre(c.foodTool), kFoodAtMouth);
                advance(1.1);
                slideAndLift(centre(c.foodItems[0]), kFoodAtMouth);
                advance(0.4);
                tapOutside();
                break;
            case Task::Necklace: wearNecklace(1); break;
            case Task::Tail: paintTail(); break;
        }
    }
    void play(const std::vector<Task>& tasks) {
        for (Task task : tasks) doTask(task);
    }
};

TEST_F(SalonPhase3HandOverTest, HalfDonePhaseKeepsOnlyItsNecklaceAndTailThroughAnotherPhasesHandOver) {
    for (const HandOverPlay& row : kHandOverPlays) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(start(), nullptr);
        Charcter_cat& c = *salon;
        if (row.finishedBefore) {
            play({Task::Necklace, Task::Tail, Task::Lens, Task::Pendant, Task::Food});
            ASSERT_TRUE(c.p3Finished);
            advance(3.1);  // the hand-over
            choosePhase(3);
        }
        play(row.before);
        ASSERT_EQ(c.p3StepCount, static_cast<int>(row.before.size()));
        backKey();
        tick();

        // Phase 1 played to its finale and handed over.
        choosePhase(1);
        c.p1StepCount = 5;
        ASSERT_TRUE(c.runPhaseFinale(1));
        advance(3.1);
        EXPECT_EQ(c.p1StepCount, 0);
        EXPECT_EQ(c.p3StepCount, row.kept) << "after the hand-over";

        choosePhase(3);
        EXPECT_EQ(c.necklaceCounted && c.tailCounted, row.finishedBefore || row.kept == 2)
            << "not re-armed by the phase start";
        for (size_t i = 0; i < row.after.size(); ++i) {
            doTask(row.after[i]);
            EXPECT_EQ(c.p3StepCount, row.kept + static_cast<int>(i) + 1) << "task " << i;
            EXPECT_EQ(c.p3Finished, row.finishes && i + 1 == row.after.size()) << "task " << i;
        }
    }
}

}  // namespace
