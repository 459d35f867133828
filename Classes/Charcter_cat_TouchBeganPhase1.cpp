// Salon finger-down, phase 1: the hair-colour panel's close, the shelf pick-ups
// in their fixed order (brush, spray, scissors, colour applicator, comb) and
// the lice of the lice panel.
#include <initializer_list>

#include "Charcter_cat.h"
#include "MyEffect.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

// Tests one finger-down against the open colour panel first and then against the tools in slots 4
// to 8. The gate is asked again before each tool, and a pick-up sets toolBusy, so the gates after
// it stay shut for the same touch. A pick-up brings the tool to the front and sets its in-hand
// flag; the lice and their panel's close button come last, behind the comb's gate. Steps are
// counted on closing the colour panel with both sides dyed and on catching the last louse.
constexpr int kDimmed = 150;
constexpr int kColourStep = 3;
constexpr int kLiceStep = 4;
// Design coordinates, to be passed through P(); Phase1_Action puts the applier and the colour box
// on this same point.
const Vec2 kApplierHome(563, 165);

// Tool k may be picked while its slot holds k, no phase-1 tool is held and the
// shower is off.
bool gateOpen(const Charcter_cat& c, int k) { return c.toolSlots[k] == k && !c.toolBusy && c.showerState == 0; }

// Steps shared by the brush, spray, scissors and comb pick-ups.
void pickUp(Charcter_cat& c, float rearm, std::initializer_list<Node*> hints) {
    salon::tabtool();
    c.progressBackOff = 0;
    c.progressBarMode = 0;
    for (Node* hint : hints) salon::show(hint, true);
    c.Hide_Panel();
    salon::playEffect("tap button.mp3");
    // This stops later touches at the pickupReady test in phase1TouchBegan. The present touch is
    // already past that test, so toolBusy below is what keeps it from taking a second tool.
    c.pickupReady = false;
    c.scheduleOnce(&Charcter_cat::start_touch, rearm);
    c.toolBusy = true;
}

// The colour panel closes; the colour step counts once both sides are dyed.
void closeColourPanel(Charcter_cat& c) {
    if (c.hairColoredLeft == 1 && c.hairColoredRight == 1) {
        // The panel can be opened and closed again with both sides dyed; colorCounted keeps
        // p1StepCount from rising twice, while markStepDone is called at each such close.
        if (!c.colorCounted) {
            c.colorCounted = true;
            ++c.p1StepCount;
        }
        c.markStepDone(kColourStep);
    }
    c.removePhase1Strip();
}

void parkColourPanel(Charcter_cat& c) {
    salon::place(c.applier, P(kApplierHome));
    // Scaled to nothing rather than removed: create_scrollview gives the panel its layout scale
    // back through clearPanel.
    if (c.colorPanel) c.colorPanel->setScale(0);
}

void pickBrush(Charcter_cat& c) {
    pickUp(c, 0.13f, {c.brushIndicationLeft, c.brushIndicationRight});
    // Once the brush step is done, taking the brush again no longer schedules progress_move.
    if (!c.brushDone) c.scheduleOnce(&Charcter_cat::progress_move, 0);
    salon::percent(c.p1ProgressBar, 0);
    c.before_hair_comb_sound();
    salon::show(c.hairBrushIcon, false);
    salon::show(c.hairBrush, true);
    c.hairBrushInHand = true;
    salon::zOrder(c.hairBrush, 100);
}

void pickSpray(Charcter_cat& c) {
    const float ds = DesignScale();
    for (Node* point : {c.sprayPointIndicationLeft, c.sprayPointIndicationRight}) {
        // One pulse lasts a second: 0.5 s down to 0.8 of the design scale and 0.5 s back.
        salon::run(point, RepeatForever::create(
                              Sequence::create(ScaleTo::create(0.5f, 0.8f * ds), ScaleTo::create(0.5f, ds))));
    }
    pickUp(c, 0.25f, {});
    salon::playEffect("hair grow spray.mp3", true);
    c.before_spray_sound();
    salon::zOrder(c.sprayTool, 100);
    c.sprayInHand = true;
    for (Node* point : {c.sprayPointIndicationLeft, c.sprayPointIndicationRight}) {
        if (point) point->setScale(ds);
        salon::show(point, true);
    }
    Node* const bars[] = {c.p1ProgressBar, c.p1ProgressBarBack};
    for (Node* bar : bars) {
        salon::show(bar, true);
        // Phase1_Action leaves the bar at x 1000 and its back at x 10000, so both have to be
        // brought in to x 400.
        salon::run(bar, MoveTo::create(0.3f, P(400, 836)));
    }
    if (c.hairCutStage == 3) {
        salon::show(c.sprayIndicationLeft, true);
        salon::show(c.sprayIndicationRight, true);
        salon::percent(c.p1ProgressBar, 0);
    }
    // After the haircut the spray can still be held, but its guidance is withdrawn. This has to
    // follow the blocks above, which may just have shown the hints and started the bars moving.
    if (c.haircutDone) {
        if (c.scissorsBubble) c.scissorsBubble->setScale(0);
        salon::stop(c.sprayTool);
        salon::show(c.sprayIndicationLeft, false);
        salon::show(c.sprayIndicationRight, false);
        for (Node* bar : bars) salon::stop(bar);  // or the slide-in would bring them back
        salon::parkBar(c);
    }
}

void pickScissors(Charcter_cat& c) {
    pickUp(c, 0.25f, {c.scissorsIndicationLeft, c.scissorsIndicationRight});
    c.take_cessior_sound();
    // Both callbacks are dropped before the cat is scared, so neither fires over the scare until
    // it is scheduled again.
    c.unschedule(&Charcter_cat::Ease_Happy);
    c.unschedule(&Charcter_cat::EyeBlink);
    salon::scareCat(c);
    c.keepScissorsAnimation(Animation::create(salon::snipFrames(), 0.2f));
    if (c.scissors && c.scissorsAnimation) c.scissors->runAction(Animate::create(c.scissorsAnimation));
    salon::percent(c.p1ProgressBar, 0);
    salon::zOrder(c.scissors, 100);
    if (c.scissors) c.scissors->setScale(POSX(), POSY());
    salon::show(c.scissorsIcon, false);
    c.scissorsInHand = true;
    // Set on each scissors pick-up, whether or not the haircut is already done.
    c.sprayEnabled = 1;
    // pickUp has already shown the two hints, so a finished haircut has to hide them again here.
    if (c.haircutDone) {
        salon::show(c.scissorsIndicationLeft, false);
        salon::show(c.scissorsIndicationRight, false);
        salon::parkBar(c);
    } else {
        c.scheduleOnce(&Charcter_cat::progress_move, 0);
    }
}

// Does not go through pickUp: pickupReady and the progress fields stay as they are and no
// start_touch is scheduled, so toolBusy alone blocks the next pick-up.
void pickApplicator(Charcter_cat& c) {
    salon::tabtool();
    salon::place(c.colorIndicationLeft, P(150, 834));
    salon::show(c.colorIndicationLeft, true);
    salon::place(c.colorIndicationRight, P(654, 834));
    salon::show(c.colorIndicationRight, true);
    c.Hide_Panel();
    salon::playEffect("tap button.mp3");
    c.toolBusy = true;
    c.before_color_sound();
    salon::zOrder(c.applier, 100);
    if (c.applier) c.applier->setScale(POSX(), POSY());
    salon::show(c.colorBox, false);
    c.applierInHand = true;
}

void pickComb(Charcter_cat& c) {
    pickUp(c, 0.25f, {c.combIndication});
    c.before_comb_sound();
    salon::zOrder(c.comb, 100);
    if (c.comb) c.comb->setScale(POSX(), POSY());
    // Phase1_Action hides the comb and leaves only its icon on the shelf, so the two swap
    // visibility here.
    salon::show(c.comb, true);
    salon::show(c.combIcon, false);
    if (c.licePanelOpen) c.back_Touch_off();
    c.combInHand = true;
}

void catchLouse(Charcter_cat& c, Sprite* louse, const Vec2& touch) {
    const float ds = DesignScale();
    // Marks the louse as caught: catchLice takes only lice at opacity 255, so one that is still
    // shrinking cannot be caught twice.
    louse->setOpacity(254);
    // Must come before the shake and the shrink below, or it would cancel them too.
    louse->stopAllActions();
    louse->setPosition(touch);
    MyEffect::ShakingJelly(louse, 0.1f, 0.1f);
    // The louse is gone after 0.2 + 0.5 + 0.3 = 1 second.
    louse->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.5f, 1.1f * ds),
                                      ScaleTo::create(0.3f, 0)));
    // Tag 0 means caught; catchLice finishes the step when no louse has another tag.
    louse->setTag(0);
    engine::log("+++++++%d++++", louse->getTag());
    c.liceStarParticle.reset(c.burst("Golden2_Star_Explosion_Particle.plist", 100000, louse->getPosition(),
                                     Charcter_cat::ScaleKind::Uniform, Charcter_cat::kRawPosition));
    salon::playEffect("insect kill.mp3");
}

void catchLice(Charcter_cat& c, const Vec2& touch) {
    for (int i = 1; i <= Charcter_cat::kPanelLice; ++i) {
        Sprite* louse = c.licePanelLice[i];
        // There is no break, so one touch catches each louse that lies under it.
        if (louse && salon::contains(louse, touch) && louse->getOpacity() == 255) catchLouse(c, louse, touch);
    }
    bool any = false;
    for (int i = 1; i <= Charcter_cat::kPanelLice; ++i) {
        if (!c.licePanelLice[i]) continue;
        if (c.licePanelLice[i]->getTag() != 0) return;
        any = true;
    }
    // With no lice in the slots the loop above finds nothing uncaught, and this keeps an empty
    // panel from counting as finished.
    if (!any) return;
    // Both delays run from this touch, so the close at 0.5 s comes before the last louse's
    // one-second shrink is over.
    c.scheduleOnce(&Charcter_cat::lice_panal_close, 0.5f);
    c.scheduleOnce(&Charcter_cat::p1_level_bug, 0.7f);
    c.lice_movement_stop();
    bugs_done = 0;
    // Tags go back to 1 up to kPanelLice; left at 0, the next touch to get here would finish the
    // step again.
    for (int i = 1; i <= Charcter_cat::kPanelLice; ++i) {
        if (c.licePanelLice[i]) c.licePanelLice[i]->setTag(i);
    }
    c.markStepDone(kLiceStep);
}

}  // namespace

void Charcter_cat::keepScissorsAnimation(Animation* animation) {
    // Retain comes before release, so handing in the animation already held cannot free it. Null
    // just drops the old one.
    if (animation) animation->retain();
    if (scissorsAnimation) scissorsAnimation->release();
    scissorsAnimation = animation;
}

void Charcter_cat::phase1TouchBegan(const Vec2& location) {
    if (popupOpen) salon::tabtool();

    // Handled before the pickupReady test, so the panel can be closed while pick-ups are still
    // waiting to be re-armed. A touch that closes it goes on to the tools below.
    if (p1ColorPanelOpen) {
        if (salon::contains(colorPanel, location)) {
            eyesHeld = true;
        } else {
            closeColourPanel(*this);
            Show_Panel();
            parkColourPanel(*this);
            eyesHeld = false;
        }
    }

    if (!pickupReady) return;

    if (gateOpen(*this, 4) && salon::contains(hairBrushIcon, location)) pickBrush(*this);
    // Phase1_Action sets the spray to opacity 150 and the scissors icon to 255, so at phase start
    // this test refuses the spray and lets the scissors through.
    if (gateOpen(*this, 5) && salon::contains(sprayTool, location) && sprayTool->getOpacity() != kDimmed) {
        pickSpray(*this);
    }
    if (gateOpen(*this, 6) && salon::contains(scissorsIcon, location) && scissorsIcon->getOpacity() != kDimmed) {
        pickScissors(*this);
    }
    if (gateOpen(*this, 7)) {
        if (salon::contains(colorBox, location)) pickApplicator(*this);
        if (salon::contains(colorPanelCloseArea, location)) {
            closeColourPanel(*this);
            salon::playEffect("other button.mp3");
            parkColourPanel(*this);
            Show_Panel();
        }
    }

    if (!gateOpen(*this, 8)) return;
    // The gate is not asked again after this, so a touch that takes the comb is also tested
    // against the lice and the close button.
    if (salon::contains(combIcon, location)) pickComb(*this);
    catchLice(*this, location);
    if (salon::contains(licePanelClose, location)) {
        salon::playEffect("other button.mp3");
        lice_panal_close();
    }
}
