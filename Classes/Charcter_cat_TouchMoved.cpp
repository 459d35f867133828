// Salon finger-move: the shampoo and dryer drags of every phase, the eyes, and
// the branch of the phase being played.
#include <algorithm>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

// One spot adds 1.35, so 62 spots give 83.7 and the 63rd gives 85.05, which passes the 85 needed
// to end the shampoo step.
constexpr double kFoamStep = 1.35;  // added in double precision, kept as a float
constexpr float kFoamDone = 85;
constexpr float kDryerMaxX = 450;

float addFoam(float amount) { return static_cast<float>(amount + kFoamStep); }

// The dryer, its pick-up area and its particle back at the shelf.
void dryerHome(Charcter_cat& c) {
    salon::place(c.dryerHitArea, P(70, 600));
    salon::place(c.dryer, P(87, 568));
    c.dryerInHand = false;
    salon::place(c.dryerParticle, Vec2(-3000, -10000));
}

// Moves the bottle and its particle, then tests the foam spots pairwise, left before right. Each
// side keeps its own amount, but the bar and the finish use their sum.
void shampooDrag(Charcter_cat& c, const Vec2& p) {
    salon::place(c.soapParticle, Vec2(p.x, p.y + 70));
    salon::place(c.shampooBottle, p);
    for (int i = 1; i <= Charcter_cat::kFoamReactive; ++i) {
        struct Side {
            Sprite* spot;
            bool* applied;
            float* amount;
            bool left;
        };
        const Side sides[] = {{c.shampooFoamLeft[i], &c.foamAppliedLeft[i], &c.foamAmountLeft, true},
                              {c.shampooFoamRight[i], &c.foamAppliedRight[i], &c.foamAmountRight, false}};
        for (const Side& side : sides) {
            // The applied flag lets a spot count once, so rubbing over the same place adds nothing
            // more.
            if (*side.applied || !salon::overlaps(c.shampooBottle, side.spot)) continue;
            // A left spot schedules progress_move whatever the bar mode is; a right spot does so
            // only in mode 0.
            if (side.left || c.progressBarMode == 0) c.scheduleOnce(&Charcter_cat::progress_move, 0);
            salon::show(c.soapParticle, true);
            side.spot->setOpacity(255);
            *side.amount = addFoam(*side.amount);
            salon::percent(c.p1ProgressBar, c.foamAmountLeft + c.foamAmountRight);
            *side.applied = true;
        }
    }
    // The threshold is on both sides together, and shampooDone keeps the finish below from running
    // a second time.
    if (c.foamAmountLeft + c.foamAmountRight < kFoamDone || c.shampooDone) return;

    c.toolBusy = false;
    c.shampooInHand = false;
    c.Show_Panel();
    c.shampooDone = true;
    c.scheduleOnce(&Charcter_cat::before_shower_sound, 0.7f);
    salon::show(c.soapParticle, false);
    // The left spots are brought to full opacity here, including those the bottle did not reach.
    // The right ones keep the look they have.
    for (int i = 1; i <= Charcter_cat::kFoamReactive; ++i) {
        if (!c.shampooFoamLeft[i]) continue;
        c.shampooFoamLeft[i]->setVisible(true);
        c.shampooFoamLeft[i]->setOpacity(255);
    }
    // The bar starts from its present value, about 85, and runs to 100 in one second.
    if (c.p1ProgressBar) {
        c.p1ProgressBar->runAction(ProgressFromTo::create(1, c.p1ProgressBar->getPercentage(), 100));
    }
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 0.5f);
    salon::parkBar(c);
    c.progressBarMode = 2;
}

// Counts moves with the dryer over one point per side. The counts add up in the bar, and the bar
// value read back below decides when drying ends.
void dryBrushedHair(Charcter_cat& c) {
    salon::show(c.dryerParticle, true);
    // Once hairUpLeft is set the left point stops counting, and the test falls through to the
    // right point.
    if (salon::contains(c.dryer, P(168, 783)) && !c.hairUpLeft) {
        ++c.dryCountLeft;
        salon::percent(c.p1ProgressBar, static_cast<float>(c.dryCountLeft + c.dryCountRight));
        // The 35th count on this side is the first to raise the hair.
        if (c.dryCountLeft > 34) c.Hair_up_Left();
    } else if (salon::contains(c.dryer, P(503, 807))) {
        ++c.dryCountRight;
        salon::percent(c.p1ProgressBar, static_cast<float>(c.dryCountLeft + c.dryCountRight));
        if (c.dryCountRight > 34) c.Hair_up_right();
    }
    const float bar = salon::percentOf(c.p1ProgressBar);
    // Two sides at 35 give 70, which is not enough; one more count makes 71 and ends the step.
    if (!(bar > 70 && bar < 100)) return;

    salon::parkBar(c);
    // Emptying the bar takes it out of the 70 to 100 window, so the finish does not repeat on the
    // next move.
    salon::percent(c.p1ProgressBar, 0);
    c.brushDone = false;
    dryerHome(c);
    salon::show(c.dryerParticle, false);
    salon::setOpacity(c.sprayTool, 150);
    salon::setOpacity(c.scissorsIcon, 255);
    // Stages at 0 and hairCutStage at 1 open the scissors drag of phase 1 again, which stops
    // snipping at stage 3.
    c.cutStageLeft = 0;
    c.cutStageRight = 0;
    c.hairCutStage = 1;
    c.dryCountLeft = 0;
    c.dryCountRight = 0;
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 0);
}

// A drop under the dryer pops once per dryer pick-up while the drops are out.
bool pop(Charcter_cat& c, Sprite* drop, bool& popped) {
    // The opacity test leaves out drops that clearDrops has hidden. The popped flag is set before
    // the one-second fade, so a fading drop is not counted again.
    if (!drop || popped || !c.bubblesOut || drop->getOpacity() == 0 || !salon::overlaps(c.dryer, drop)) return false;
    popped = true;
    drop->stopAllActions();
    drop->runAction(FadeOut::create(1));
    return true;
}

void clearDrops(Sprite* const* drops, int last) {
    for (int i = 1; i <= last; ++i) salon::setOpacity(drops[i], 0);
}

// Pops drops under the dryer, then compares the summed counts with two windows: 68 to 98 gives an
// early completion signal, and 96 to 98 ends the step.
void popDrops(Charcter_cat& c) {
    for (int i = 1; i <= Charcter_cat::kDryerDrops; ++i) {
        // For one index a left pop skips the right drop in this pass; that drop can still pop on a
        // later move.
        if (pop(c, c.bubblesLeft[i], c.bubblePoppedLeft[i])) {
            if (++c.bubblePopCountLeft == 50) {
                clearDrops(c.bubblesLeft, Charcter_cat::kDryerDrops);
            } else {
                salon::percent(c.p1ProgressBar, static_cast<float>(c.bubblePopCountLeft + c.bubblePopCountRight));
            }
        } else if (pop(c, c.bubblesRight[i], c.bubblePoppedRight[i])) {
            ++c.bubblePopCountRight;
            // The 30th right pop hides the remaining right drops and lifts the count to 59. That
            // value lies outside 30 to 50, so this branch is not taken again.
            if (c.bubblePopCountRight >= 30 && c.bubblePopCountRight <= 50) {
                clearDrops(c.bubblesRight, Charcter_cat::kDryerDrops);
                c.bubblePopCountRight = 59;
                salon::percent(c.p1ProgressBar, static_cast<float>(c.bubblePopCountLeft + 59));
            }
        }
    }
    const int sum = c.bubblePopCountLeft + c.bubblePopCountRight;
    // With the right side at 59, the ninth left pop gives 68 and sends the signal; dryerNearlyDone
    // limits it to one.
    if (sum >= 68 && sum <= 98 && !c.dryerNearlyDone) {
        c.dryerNearlyDone = true;
        c.scheduleOnce(&Charcter_cat::tool_completion_plast, 0.5f);
    }
    // With the right side at 59, the 37th left pop gives 96 and lets the finish run.
    if (sum < 96 || sum > 98) return;

    // The sum becomes 100, which is outside both windows, so neither block fires again on these
    // counts.
    c.bubblePopCountLeft = 50;
    c.bubblePopCountRight = 50;
    salon::percent(c.p1ProgressBar, 100);
    c.Show_Panel();
    salon::parkBar(c);
    dryerHome(c);
    clearDrops(c.bubblesLeft, 50);
    clearDrops(c.bubblesRight, 50);
    c.bubblesOut = false;
    salon::percent(c.p1ProgressBar, 100);
    c.progressBackOff = 2;
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 0);
}

void dryerDrag(Charcter_cat& c, const Vec2& p) {
    // Only x is capped. A finger at x 600 leaves the dryer at 480, its probe at 530 and its
    // particle at 550, while y still follows.
    const float x = std::min(p.x, kDryerMaxX);
    salon::place(c.dryer, Vec2(x + 30, p.y + 100));
    salon::place(c.dryerHitArea, Vec2(x, p.y));
    salon::place(c.dryerParticle, Vec2(x + 100, p.y + 100));
    salon::zOrder(c.dryerParticle, 10);
    salon::place(c.dryerProbe, Vec2(x + 80, p.y + 80));
    // Drying goes first and may send the dryer home; popDrops then tests the dryer at the place it
    // was put.
    if (c.dryingEnabled == 1) dryBrushedHair(c);
    popDrops(c);
}

}  // namespace

// Turns the first touch into layer space, moves a held shampoo bottle or dryer, then the eyes, and
// last hands the same point to the current phase.
void Charcter_cat::ccTouchesMoved(const TouchSet& touches) {
    if (touches.empty() || !touches.front()) return;
    const Vec2 world = Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    const Vec2 location = convertToNodeSpace(world);

    if (shampooInHand) {
        shampooDrag(*this, location);
    } else if (dryerInHand) {
        dryerDrag(*this, location);
    }

    eyesFollow(location);

    // showerLock holds back phases 2 and 3; phase 1 gets its moves regardless.
    switch (Which_Phase) {
        case 1: phase1TouchMoved(location); break;
        case 2:
            if (!showerLock) phase2TouchMoved(location);
            break;
        case 3:
            if (!showerLock) phase3TouchMoved(location);
            break;
        default: break;
    }
}
