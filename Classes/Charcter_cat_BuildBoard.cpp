// Salon build: hints, progress bars, treatment board, phase dispatch and the
// celebration particle.
#include <iterator>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using C = Charcter_cat;
using SK = Charcter_cat::ScaleKind;

// Each hint pulses on its own from the build on, while invisible.
const C::SpriteRow kPhase1Hints[] = {
    {&C::dryerIndication, "Phase1_Indication.png", 500, 62, 560, SK::Pair, 1, 1, C::kInvisible},
    {&C::sprayPointIndicationLeft, "Phase1_Indication.png", 500, 201, 834, SK::Pair, 1, 1, C::kInvisible},
    {&C::sprayPointIndicationRight, "Phase1_Indication.png", 500, 602, 717, SK::Pair, 1, 1, C::kInvisible},
    {&C::combIndication, "Phase1_Indication.png", 500, 398, 854, SK::Pair, 1, 1, C::kInvisible},
    {&C::brushIndicationLeft, "Phase1_Indication.png", 500, 152, 831, SK::Pair, 1, 1, C::kInvisible},
    {&C::brushIndicationRight, "Phase1_Indication.png", 500, 635, 813, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::scissorsIndicationLeft, "Phase1_Indication.png", 500, 152, 649, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::scissorsIndicationRight, "Phase1_Indication.png", 500, 604, 621, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::sprayIndicationLeft, "Phase1_Indication.png", 500, 176, 793, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::sprayIndicationRight, "Phase1_Indication.png", 500, 602, 793, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::colorIndicationLeft, "Phase1_Indication.png", 500, 239, 834, SK::Pair, 0.5f, 0.5f, C::kInvisible},
    {&C::colorIndicationRight, "Phase1_Indication.png", 500, 554, 834, SK::Pair, 0.5f, 0.5f, C::kInvisible},
};

// Both bubbles start at scale 0 and without the invisible flag, so it is their size that hides
// them. Bringing one up means scaling it; switching its visibility does nothing.
const C::SpriteRow kHintBubbles[] = {
    {&C::scissorsBubble, "bubble_scissors.png", 1000, 630, 779, SK::Uniform, 0, 0, C::kNoFlags},
    {&C::sprayBubble, "bubble_spray.png", 1000, 559, 779, SK::Uniform, 0, 0, C::kNoFlags},
};

// Check-mark columns (phase 1..3) and rows (step 1..5), in the board's space.
const float kCheckColumns[3] = {236, 435, 628};
// Rows go down in even steps of 90 (667, 577, 487 and so on), while the column gaps differ
// slightly: 199, then 193.
const float kCheckRows[5] = {667, 577, 487, 397, 307};

}  // namespace

// The sprite buildSprite returns goes straight into runPulse, so a hint added to the table pulses
// without further code here. Showing a hint is then a matter of visibility alone.
void Charcter_cat::buildPhase1Hints() {
    for (const SpriteRow& row : kPhase1Hints) runPulse(buildSprite(row, this));
}

// Back and bar share the height 836 but wait at different x, 10000 and 1000, far to the right of
// the phase-1 tools. Showing the bar takes a move of both parts to a common x; shifting them by
// the same distance would leave them apart.
void Charcter_cat::buildPhase1Bar() {
    p1ProgressBarBack = makeSprite("progressBarBack.png", this, 500, Vec2(10000, 836), ScaleKind::Pair, 1, 1,
                                   kNoFlags);
    p1ProgressBar = makeBar("progressBar.png", this, 500, Vec2(1000, 836), ScaleKind::Pair, false);
}

void Charcter_cat::buildHintBubbles() { buildSprites(kHintBubbles, std::size(kHintBubbles), this); }

// Back and fill stand on the same point, and their orders 19 and 20 keep the fill in front. They
// have to be moved together to stay aligned.
void Charcter_cat::buildStylingBar() {
    p2ProgressBarBack = makeSprite("phase2_progressBarBack.png", this, 19, Vec2(1420, 857), ScaleKind::Pair, 1, 1,
                                   kNoFlags);
    p2ProgressBar = makeBar("phase2_progressBar_full.png", this, 20, Vec2(1420, 857), ScaleKind::Pair, false);
    stylerBubble = makeSprite("phase2_bubble_curler.png", this, 0, Vec2(673, 799), ScaleKind::Pair, 1, 1, kInvisible);
    // A jump by (0, 0) lands where it began, so repeating it forever bobs the bubble by 5 units
    // once a second without drifting. It already runs while the bubble is invisible.
    if (stylerBubble) stylerBubble->runAction(RepeatForever::create(JumpBy::create(1.0f, Vec2(0, 0), 5, 1)));
}

// Parents are built before their children: the layer carries the panel and the close button, and
// the panel carries the touch blocker. Moving the layer therefore moves the whole board, and the
// children's positions are relative to their parent.
void Charcter_cat::buildTreatmentBoard() {
    checkBoard = makeSprite("check_board.png", this, 9, Vec2(74, 946), ScaleKind::Pair, 1, 1, kNoFlags);
    if (checkBoard) checkBoard->setOpacity(255);

    treatmentBoard = Layer::create();
    // A node that could not be added is dropped to null here and below, so later null checks such
    // as those in parkFinaleNodes skip it.
    if (!addNode(this, treatmentBoard, 10000, "treatment board")) treatmentBoard = nullptr;
    // The board waits 1000 design units to the right at y 0, so a purely horizontal slide to x 0
    // brings it in.
    if (treatmentBoard) treatmentBoard->setPosition(1000 * POSX(), 0);
    treatmentPanel = makeSprite("treatment_panel.png", treatmentBoard, 101, Vec2(384, 512), ScaleKind::Pair, 1, 1,
                                kNoFlags);

    blockingItem = MenuItemImage::create("Phase3_blockingView.png", "Phase3_blockingView.png");
    // The scale of 500 stretches the picture over a very large area. The item has no callback, so
    // a tap on it triggers nothing by itself.
    if (blockingItem) blockingItem->setScale(500 * DesignScale());
    blockingMenu = blockingItem ? Menu::create(blockingItem) : nullptr;
    // Order -1 puts the blocker behind the panel's own picture, and the board's close button at
    // order 102 stays above both.
    if (!addNode(treatmentPanel, blockingMenu, -1, "touch blocker")) blockingMenu = nullptr;
    // Out of reach until the board needs it. parkFinaleNodes sends it back to this same point when
    // the player leaves by the return key.
    if (blockingMenu) blockingMenu->setPosition(kPark, kPark);

    treatmentCloseItem = MenuItemImage::create("Phase3_calose_bt.png", "Phase3_calose_bt.png", this,
                                               &Charcter_cat::menuAction);
    if (treatmentCloseItem) {
        treatmentCloseItem->setScale(DesignScale());
        treatmentCloseItem->setTag(100);
    }
    treatmentCloseMenu = treatmentCloseItem ? Menu::create(treatmentCloseItem) : nullptr;
    if (!addNode(treatmentBoard, treatmentCloseMenu, 102, "treatment board close button")) treatmentCloseMenu = nullptr;
    // The item sits at the menu's origin, so placing the menu places the button.
    if (treatmentCloseMenu) treatmentCloseMenu->setPosition(P(650, 860));
}

// Fills 15 places, five per phase, at index 5 * phase + row with both counted from 0. Phase 3,
// step 2 is phase 2, row 1 here: index 11, at (628, 577). The points are stored as plain design
// values, not passed through P, so whoever places a mark has to account for that.
void Charcter_cat::storeCheckMarkPlaces() {
    for (int phase = 0; phase < 3; ++phase) {
        for (int row = 0; row < 5; ++row) {
            checkMarkPositions[5 * phase + row] = Vec2(kCheckColumns[phase], kCheckRows[row]);
        }
    }
}

// The phase's own action runs before the first timer call. With a phase outside 1..3 no action
// starts, but the timer still does.
void Charcter_cat::dispatchPhase() {
    switch (Which_Phase) {
        case 1: Phase1_Action(); break;
        case 2: Phase2_Action(); break;
        case 3: Phase3_Action(); break;
        default: break;
    }
    // Called once by hand so that its first pass happens now and not on the next frame.
    Phase_Choose_Timer();
    // An interval of 0 means once per frame.
    schedule(&Charcter_cat::Phase_Choose_Timer, 0, kRepeatForever, 0);
}

// Starts parked, the state parkFinaleNodes returns it to.
void Charcter_cat::buildCelebrationParticle() {
    fullScreenParticle = makeParticle("Full_Screen_Particle.plist", this, 100, Vec2(), ScaleKind::Uniform, 1, 1,
                                      kParked);
}
