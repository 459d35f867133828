// Salon: the return key leaves the phase being played for the phase selection,
// closing that phase's panels first and keeping its step counter.
#include "Charcter_cat.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "SettingPannel.h"
#include "demoClass.h"

using namespace engine;

namespace {

const Vec2 kApplierHome(563, 165);

}  // namespace

void Charcter_cat::keyBackClicked() {
    isPop = true;
    if (settingPannelPhase) settingPannelPhase->viewPannel();
    parkFinaleNodes();
    demoClass::ZEPHPromotion_ShowMoreButton();

    switch (Which_Phase) {
        case 1: closePhase1ForReturn(); break;
        case 2:
            p2_clean();
            // The strip's items go with their panel, or they would float over the cat.
            removePhase2Strip();
            break;
        case 3: closePhase3ForReturn(); break;
        default: break;
    }

    if (finalePending()) {
        // A closer may have counted the fifth task: what its finale showed goes
        // again, and the hand-over happens now instead of 3 s later, only once.
        parkFinaleNodes();
        cancelPendingFinale();
        Swap_ToLevel();
        return;
    }
    Director::getInstance()->pushScene(Level_Screen::scene());
}

void Charcter_cat::parkFinaleNodes() {
    if (blockingMenu) blockingMenu->setPosition(kPark, kPark);
    if (fullScreenParticle) fullScreenParticle->setPosition(kPark, kPark);
    if (treatmentBoard) {
        // A slide still under way would bring the board back once the salon runs again.
        treatmentBoard->stopAllActions();
        treatmentBoard->setPosition(kPark, kPark);
    }
}

void Charcter_cat::closePhase1ForReturn() {
    // Comb and lice steps still to come belong to this visit of phase 1: a panel
    // opening later would be stuck over another phase.
    unschedule(&Charcter_cat::comb_movement);
    unschedule(&Charcter_cat::lice_panal_open);
    unschedule(&Charcter_cat::lice_movement_panal);
    unschedule(&Charcter_cat::lice_panal_close);
    if (takePending(&Charcter_cat::show_comb_icon)) show_comb_icon();
    // The six lice were caught: their task counts now, with the finale it completes.
    if (takePending(&Charcter_cat::p1_level_bug)) p1_level_bug();

    // A panel still sliding in would finish its slide once the salon runs again.
    for (Sprite* part : {licePanelBackdrop, licePanel, licePanelFrameLeft, licePanelFrameRight, licePanelFrameCurly,
                         licePanelClose}) {
        if (part) part->stopAllActions();
    }
    lice_panal_close();
    if (applier) applier->setPosition(P(kApplierHome));
    if (colorPanel) colorPanel->setScale(0);
    for (int i = 1; i <= kPanelLice; ++i) {
        if (!licePanelLice[i]) continue;
        licePanelLice[i]->setScale(0);
        licePanelLice[i]->stopAllActions();
    }
    eyesHeld = false;
}

void Charcter_cat::closePhase3ForReturn() {
    OutClick();
    Neckless_Outofscreen_Alltools();
    // What a pour or the stirring left pending would colour a bottle top, bring
    // the brush back, close the set again or lock the tools in the next phase;
    // the next phase start switches touch on again by itself.
    unschedule(&Charcter_cat::Drop_Water_Sound);
    unschedule(&Charcter_cat::Set_Upper_Bottle_Color);
    unschedule(&Charcter_cat::Touch_Visible_True);
    unschedule(&Charcter_cat::Stop_Sound);
    unschedule(&Charcter_cat::Neckless_Outofscreen_Alltools);
    unschedule(&Charcter_cat::Touch_Enable_True);
    unschedule(&Charcter_cat::Touch_Enable_False);
    pourPending = false;
    // A pour's moves end by putting the bottle, its cork and the drop back on the
    // closed set; the bottle's tilt is undone as the pour would.
    for (int k = 1; k <= kBottles; ++k) {
        if (paintBottles[k]) {
            paintBottles[k]->stopAllActions();
            paintBottles[k]->setRotation(0);
        }
        if (bottleCorks[k]) bottleCorks[k]->stopAllActions();
    }
    if (paintDrop) paintDrop->stopAllActions();
    // As the set's close button does, the brush goes with the set, unless the
    // stirring has handed it over to the tail painting.
    if (paintBrush && tailPaintState == 3) {
        paintBrush->stopAllActions();
        paintBrush->setPosition(kPark, kPark);
    }
}
