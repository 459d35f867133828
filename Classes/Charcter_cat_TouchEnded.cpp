// Salon finger-up: mood timers re-armed, eyes home, the held tool back on its
// shelf, and the automatic end of a phase whose fifth task was counted.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

constexpr int kBoardDimmed = 150;

// The washing tools' bar ends off the left edge until the next effect places it.
void barOffLeft(Charcter_cat& c) {
    // The casts give both list elements the type Node*, which the braced list needs. Each bar is
    // stopped before it is placed, since a move still running would carry it away again.
    for (Node* bar : {static_cast<Node*>(c.p1ProgressBarBack), static_cast<Node*>(c.p1ProgressBar)}) {
        salon::stop(bar);
        salon::place(bar, P(-400, 836));
    }
}

// Does nothing unless a popup is open; then it puts the tools and the board back into their popup
// look after a put-back has changed them.
void popupExit(Charcter_cat& c) {
    if (!c.popupOpen) return;
    salon::tabtool();
    salon::setOpacity(c.checkBoard, kBoardDimmed);
}

// Runs in every phase, as ccTouchesEnded calls it before looking at Which_Phase. At most one tool
// is returned per lift, the shampoo being tested first.
void putBackWashingTool(Charcter_cat& c) {
    if (c.shampooInHand) {
        c.Show_Panel();
        salon::viewPannel();
        salon::show(c.soapParticle, false);
        salon::parkBar(c);
        barOffLeft(c);
        salon::place(c.shampooBottle, P(709, 471));
        salon::zOrder(c.shampooBottle, 5);
        c.shampooInHand = false;
        salon::stopAllEffects();
    } else if (c.dryerInHand) {
        c.Show_Panel();
        salon::viewPannel();
        AudioEngine::instance().stopEffect(static_cast<unsigned>(c.dryerSoundId));
        salon::zOrder(c.dryer, 12);
        // The hit area has its own place, a little off the dryer's, so the two must be moved
        // together.
        salon::place(c.dryerHitArea, P(70, 600));
        salon::place(c.dryer, P(87, 568));
        salon::parkBar(c);
        c.dryerInHand = false;
        // The particle is moved far away instead of being hidden, and the position needs no P()
        // scaling for that.
        salon::place(c.dryerParticle, Vec2(-3000, -10000));
        barOffLeft(c);
        salon::stopAllEffects();
    }
}

void putBackHairBrush(Charcter_cat& c) {
    salon::viewPannel();
    salon::show(c.brushIndicationLeft, false);
    salon::show(c.brushIndicationRight, false);
    salon::show(c.hairCutParticle, false);
    c.Show_Panel();
    // brushSoundId is used only while the flag says the sound is on, so an old id is not stopped
    // by mistake.
    if (c.brushSoundOn) {
        c.brushSoundOn = false;
        AudioEngine::instance().stopEffect(static_cast<unsigned>(c.brushSoundId));
    }
    salon::parkBar(c);
    salon::zOrder(c.hairBrush, 10);
    salon::place(c.hairBrush, P(100, 133));
    // On the shelf the icon is what shows; the brush itself is placed there too but hidden.
    salon::show(c.hairBrushIcon, true);
    salon::show(c.hairBrush, false);
    c.hairBrushInHand = false;
    // Strokes do not carry over: both sides count from zero at the next pick-up.
    c.brushCountLeft = 0;
    c.brushCountRight = 0;
    salon::stopAllEffects();
}

void putBackApplier(Charcter_cat& c) {
    salon::viewPannel();
    salon::show(c.colorIndicationLeft, false);
    salon::show(c.colorIndicationRight, false);
    c.Show_Panel();
    c.applierInHand = false;
    salon::zOrder(c.colorBox, 0);
    salon::show(c.colorBox, true);
    // The applier is shrunk to nothing while it rests at its shelf place, and colorBox is shown in
    // view of the player again.
    if (c.applier) c.applier->setScale(0, 0);
    salon::place(c.applier, P(563, 165));
    salon::stopAllEffects();
}

void putBackScissors(Charcter_cat& c) {
    if (c.sprayBubble) c.sprayBubble->setScale(0);
    salon::viewPannel();
    salon::show(c.scissorsIndicationLeft, false);
    salon::show(c.scissorsIndicationRight, false);
    // Clearing the flag makes the recovery happen once per reaction. The unscheduled callback is
    // the same one ccTouchesEnded armed for 26 seconds at the start of this lift, so that timer
    // goes with it.
    if (c.catReacted) {
        c.catReacted = false;
        c.unschedule(&Charcter_cat::Sad_Expression);
        c.scheduleOnce(&Charcter_cat::Ease_Happy, 0.1f);
    }
    c.Show_Panel();
    salon::show(c.hairCutParticle, false);
    salon::stopAllEffects();
    salon::show(c.scissorsIcon, true);
    salon::parkBar(c);
    if (c.scissors) c.scissors->setScale(0, 0);
    salon::place(c.scissors, P(407, 130));
    if (c.cutSideLeft) {
        // The stage is advanced inside the log argument, so deleting the log call would also stop
        // the count. Each release with the left side active adds one, for example from 0 to 1; the
        // right side works the same way below.
        engine::log("========%d======", ++c.cutStageLeft);
    } else if (c.cutSideRight) {
        engine::log("========%d======", ++c.cutStageRight);
    }
    c.scissorsInHand = false;
}

void putBackSpray(Charcter_cat& c) {
    salon::stopAllEffects();
    salon::viewPannel();
    salon::show(c.sprayIndicationLeft, false);
    salon::show(c.sprayIndicationRight, false);
    c.Show_Panel();
    for (Node* point : {c.sprayPointIndicationLeft, c.sprayPointIndicationRight}) {
        salon::stop(point);
        if (point) point->setScale(0);
    }
    salon::zOrder(c.sprayTool, 10);
    salon::place(c.sprayTool, P(255, 166));
    salon::show(c.sprayParticle, false);
    if (c.scissorsBubble) c.scissorsBubble->setScale(0);
    salon::parkBar(c);
    salon::stopAllEffects();
    c.sprayInHand = false;
}

void putBackComb(Charcter_cat& c) {
    salon::viewPannel();
    salon::show(c.combIndication, false);
    c.Show_Panel();
    // Cancelled so that a sound still waiting does not start after the comb has been put down.
    c.unschedule(&Charcter_cat::before_comb_sound);
    salon::place(c.comb, P(687, 166));
    if (c.comb) c.comb->setScale(0, 0);
    salon::show(c.combIcon, true);
    c.combInHand = false;
    salon::stopAllEffects();
}

// The phase-1 tool in hand goes back to its place.
void putBackPhase1Tool(Charcter_cat& c) {
    // One tool at most is returned per lift, and each helper clears its own in-hand flag, so a
    // second lift finds nothing to do.
    if (c.hairBrushInHand) {
        putBackHairBrush(c);
    } else if (c.applierInHand) {
        putBackApplier(c);
    } else if (c.scissorsInHand) {
        putBackScissors(c);
    } else if (c.sprayInHand) {
        putBackSpray(c);
    } else if (c.combInHand) {
        putBackComb(c);
    }
}

// The styling bar and its back slide out to the right.
void stylingBarsOut(Charcter_cat& c) {
    // At 0.02 seconds the slide is close to a jump. Callers schedule timer_setPercentage half a
    // second later, when the bars have long arrived.
    salon::run(c.p2ProgressBarBack, EaseBackIn::create(MoveTo::create(0.02f, P(1440, 850))));
    salon::run(c.p2ProgressBar, EaseBackIn::create(MoveTo::create(0.02f, P(1400, 850))));
}

void enableP2Tools(Charcter_cat& c) {
    // The loop variable is a reference; a plain bool would change only a copy and leave the array
    // as it was.
    for (bool& enabled : c.p2ToolEnabled) enabled = true;
}

void putBackPhase2Tools(Charcter_cat& c) {
    // First chain.
    if (c.earBrushState == 1) {
        salon::viewPannel();
        salon::place(c.applier, salon::kParkPoint);
        salon::zOrder(c.earTintBrush, 1);
        salon::place(c.earTintBrush, P(90, 186));
        c.earBrushState = 0;
        if (c.earTintBrush) c.earTintBrush->setRotation(0);
        salon::show(c.earIndicationLeft, false);
        salon::show(c.earIndicationRight, false);
        c.Show_Panel();
    } else if (c.curlerState == 1) {
        salon::viewPannel();
        c.curlerState = 0;
        salon::place(c.curlerIcon, P(413, 130));
        salon::place(c.curler, salon::kParkPoint);
        // The curler and the straightener share these two pending fields, so each clears them on
        // release and the next tool does not start with the other's leftovers.
        c.stylePendingLeft = 0;
        c.stylePendingRight = 0;
        stylingBarsOut(c);
        salon::show(c.stylerBubble, false);
        c.Show_Panel();
        c.scheduleOnce(&Charcter_cat::timer_setPercentage, 0.5f);
    } else if (c.curlStateRight == 2 && c.curlStateLeft == 2) {
        salon::viewPannel();
        salon::place(c.straightenerIcon, P(248, 142));
        salon::place(c.straightener, salon::kParkPoint);
    }

    // Second chain.
    if (c.hairStyleLeft == 2 && c.hairStyleRight == 2) {
        salon::viewPannel();
        stylingBarsOut(c);
    } else if (c.straightenerState == 1) {
        salon::viewPannel();
        c.stylePendingLeft = 0;
        c.stylePendingRight = 0;
        c.straightenerState = 0;
        salon::show(c.stylerBubble, false);
        salon::place(c.straightenerIcon, P(248, 142));
        salon::place(c.straightener, salon::kParkPoint);
        c.Show_Panel();
        stylingBarsOut(c);
        c.scheduleOnce(&Charcter_cat::timer_setPercentage, 0.5f);
    } else if (c.clipperState == 1) {
        salon::zOrder(c.nailClipperIcon, 0);
        salon::viewPannel();
        salon::setOpacity(c.checkBoard, 255);
        c.Show_Panel();
        // Must follow Show_Panel: with the popup of paw 1 or 2 open, the panel has to end up
        // hidden.
        if (c.openPopupPaw == 1 || c.openPopupPaw == 2) c.Hide_Panel();
        c.clipperState = 0;
        if (c.catReacted) {
            c.catReacted = false;
            c.unschedule(&Charcter_cat::Sad_Expression);
            c.scheduleOnce(&Charcter_cat::Ease_Happy, 0.1f);
        }
        salon::place(c.nailClipperIcon, P(555, 141));
        salon::place(c.clipperBladeProbe, salon::kParkPoint);
        enableP2Tools(c);
    } else if (c.ribbonPanelOpen != 0 && (c.openPopupPaw == 1 || c.openPopupPaw == 2)) {
        // Only paw 2 brings the panel back here; for paw 1 the tools are enabled but the panel is
        // left alone.
        if (c.openPopupPaw == 2) c.Show_Panel();
        enableP2Tools(c);
        salon::place(c.nailClipper, salon::kParkPoint);
        // Set before the block below is reached, so that block is skipped for the rest of this
        // call.
        c.popupJustOpened = true;
    }

    // The popup's clipper goes back into the open popup.
    if ((c.openPopupPaw == 1 || c.openPopupPaw == 2) && !c.popupJustOpened) {
        salon::stop(c.popupClipperIcon);
        // A plain Vec2, not passed through P() like the shelf places.
        salon::place(c.popupClipperIcon, Vec2(129, 137));
        salon::stop(c.nailClipper);
        salon::place(c.nailClipper, salon::kParkPoint);
    }
}

// A held phase-3 tool (state 1) goes back onto the tool bar (state 2).
struct Phase3Tool {
    // Member pointers again, so one loop can return all four tools.
    int Charcter_cat::*state;
    Sprite* Charcter_cat::*tool;
    float x;
    // True for the food and lens sprites, which pickShelfItem makes visible only for the time they
    // are carried.
    bool hide;
};
const Phase3Tool kPhase3Tools[] = {
    {&Charcter_cat::pendantToolState, &Charcter_cat::pendantTool, 240, false},
    {&Charcter_cat::necklaceToolState, &Charcter_cat::necklaceTool, 96, false},
    {&Charcter_cat::foodToolState, &Charcter_cat::foodTool, 670, true},
    {&Charcter_cat::lensToolState, &Charcter_cat::lensTool, 390, true},
};

void putBackPhase3Tools(Charcter_cat& c) {
    for (const Phase3Tool& t : kPhase3Tools) {
        if (c.*t.state != 1) continue;
        Sprite* tool = c.*t.tool;
        salon::viewPannel();
        if (t.hide) salon::show(tool, false);
        salon::zOrder(tool, 4);
        salon::place(tool, P(t.x, 123));
        // With the state no longer 1, dragAccessory stops moving the tool; pickShelfItem can still
        // take it again.
        c.*t.state = 2;
        if (t.tool == &Charcter_cat::lensTool) salon::show(c.lensIcon, true);
        c.Show_Panel();
        // A finger carries one tool, so the search ends at the first one found.
        break;
    }

    // Still set only if the food was let go short of the mouth, since dragAccessory clears it when
    // the cat eats.
    if (c.foodDragging) {
        engine::log("hellloooo");
        salon::viewPannel();
        // foodIndex counts from 1 and foodItems from 0, so index 3 means foodItems[2]. The picker
        // check has to come before the array is touched.
        if (c.foodPickerAlive()) c.foodItems[c.foodIndex - 1]->setScale(DesignScale());
        salon::place(c.foodInHand, salon::kParkPoint);
        salon::viewPannel();
    }
    c.foodDragging = false;

    // Zero stands for "none", which works because diamonds and bottles are numbered from 1. The
    // loops stop at the first part in state 1.
    int diamond = 0;
    for (int k = 1; k <= Charcter_cat::kDiamonds && !diamond; ++k) {
        if (c.diamondStates[k] == 1) diamond = k;
    }
    int bottle = 0;
    for (int k = 1; k <= Charcter_cat::kBottles && !bottle; ++k) {
        if (c.bottleStates[k] == 1) bottle = k;
    }
    if (diamond) {
        c.diamondStates[diamond] = 0;
        // Gives the same strip place as diamondStripPlace: diamond 7 has column (7 - 1) % 5 = 1,
        // so x is 112 + 130 = 242.
        salon::place(c.necklaceDiamonds[diamond], P(112 + 130 * ((diamond - 1) % 5), 195));
        salon::zOrder(c.necklaceDiamonds[diamond], 12);
    } else if (bottle) {
        c.bottleStates[bottle] = 0;
        const Charcter_cat::BottleSpot& spot = Charcter_cat::bottleSpot(bottle);
        salon::place(c.paintBottles[bottle], P(spot.shelf));
        salon::zOrder(c.paintBottles[bottle], 10);
        salon::place(c.bottleCorks[bottle], P(spot.cork));
    } else if (c.mixState == 1) {
        c.mixState = 0;
        salon::place(c.paintBrush, P(627, 300));
        salon::zOrder(c.paintBrush, 10);
    } else if (c.tailPaintState == 1) {
        c.tailPaintState = 0;
        // The same spot to which dragMixingBrush sends the brush after stirring.
        salon::place(c.paintBrush, P(615, 306));
        salon::zOrder(c.paintBrush, 10);
    }
    // Done on every call, whatever was held, so the marker does not outlive the touch.
    salon::place(c.dropIndicator, salon::kParkPoint);
}

}  // namespace

// The touch positions are not used; what to put back is read from the state flags that the began
// and moved handlers left.
void Charcter_cat::ccTouchesEnded(const TouchSet&) {
    scheduleOnce(&Charcter_cat::Sad_Expression, 26);
    schedule(&Charcter_cat::EyeBlink, 2.5f, kRepeatForever, 2.5f);
    popupClipperHeld = false;
    p2ToolInHand = false;

    putBackWashingTool(*this);

    toolBusy = false;
    p2ToolInHand = false;
    eyesHome();
    engine::log("Which phasee: %d", Which_Phase);

    if (Which_Phase == 1) {
        // Over 4 means the fifth task has been counted. The check comes before the put-back and is
        // skipped once p1Finished is set.
        if (p1StepCount > 4 && !p1Finished) runPhaseFinale(1);
        popupExit(*this);
        putBackPhase1Tool(*this);
    } else if (Which_Phase == 2 && !showerLock) {
        popupExit(*this);
        p2ToolInHand = false;
        straightenerHeld = false;
        // p2ColorPanelTouched holds the finale back even when five tasks are counted.
        if (p2StepCount > 4 && !p2Finished && !p2ColorPanelTouched) runPhaseFinale(2);
        engine::log("Nail clipper is here...1");
        // The clipper icon goes home on each unlocked phase-2 lift, whichever tool was in the
        // hand.
        salon::place(nailClipperIcon, P(555, 141));
        engine::log("Nail clipper is here...2");
        salon::zOrder(earTintBrush, 0);
        scheduleOnce(&Charcter_cat::MUltiTouchON, 1);
        unschedule(&Charcter_cat::startFaceSound);
        p2ToolInHand = false;
        putBackPhase2Tools(*this);
    } else if (Which_Phase == 3 && !showerLock) {
        if (p3StepCount > 4 && !p3Finished) runPhaseFinale(3);
        putBackPhase3Tools(*this);
    }

    // Repeated after the put-back because that may have shown the panel or set checkBoard to full
    // opacity, as the clipper branch does; an open popup needs the board dimmed again.
    popupExit(*this);
}
