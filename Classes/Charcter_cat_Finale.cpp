// Salon: the once-per-phase finale (celebration, treatment board, progress key)
// and the hand-over to the phase selection 3 s later.
#include "Charcter_cat.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "SettingPannel.h"

using namespace engine;

namespace {

constexpr const char* kProgressKey = "levelNoSeq";
const Vec2 kBlockerInPanel(60, 140);
const Vec2 kRainPlace(384, 1200);

// At a hand-over a finished phase starts over from 0. One left half done keeps
// only the tasks that can't count again before it is finished: every task of
// phases 1 and 2; of phase 3 the necklace and the tail counted since its last
// zero (its set-up re-arms the lens, the food and the pendant).
void restartCounters(Charcter_cat& salon) {
    if (salon.p1Finished) salon.p1StepCount = 0;
    if (salon.p2Finished) salon.p2StepCount = 0;
    const int lasting = int{salon.necklaceCounted} + int{salon.tailCounted};
    if (salon.p3Finished) salon.p3LastingAtZero = lasting;
    salon.p3StepCount = lasting - salon.p3LastingAtZero;
}

}  // namespace

bool Charcter_cat::runPhaseFinale(int phase, bool spinBoardButton) {
    int* count = nullptr;
    bool* finished = nullptr;
    switch (phase) {
        case 1: count = &p1StepCount; finished = &p1Finished; break;
        case 2: count = &p2StepCount; finished = &p2Finished; break;
        case 3: count = &p3StepCount; finished = &p3Finished; break;
        default:
            engine::log("Charcter_cat: no phase %d to finish", phase);
            return false;
    }
    if (*count <= 4 || *finished) return false;
    *finished = true;

    if (fullScreenParticle) fullScreenParticle->setPosition(P(kRainPlace));
    if (blockingMenu) blockingMenu->setPosition(kBlockerInPanel);
    if (checkBoard) checkBoard->setOpacity(150);
    if (settingPannelPhase) settingPannelPhase->tabtool();
    AudioEngine::instance().playEffect("Phase3_necklace button tap.mp3");
    scheduleOnce(&Charcter_cat::ComplatePerticle, 1.0f);
    if (spinBoardButton && checkBoard) checkBoard->runAction(EaseBackOut::create(RotateBy::create(0.5f, 360)));
    toolTouchEnabled = false;
    if (treatmentBoard) treatmentBoard->runAction(EaseBackInOut::create(MoveTo::create(0.5f, Vec2(0, 0))));
    scheduleOnce(&Charcter_cat::setCheckMark, 0.5f);
    scheduleOnce(&Charcter_cat::Swap_ToLevel, 3.0f);

    UserDefault& store = UserDefault::instance();
    if (store.getIntegerForKey(kProgressKey) <= phase) store.setIntegerForKey(kProgressKey, phase + 1);
    store.flush();
    return true;
}

bool Charcter_cat::finalePending() const { return isScheduled(&Charcter_cat::Swap_ToLevel); }

void Charcter_cat::cancelPendingFinale() {
    // The phase was finished: the counters restart as the hand-over would have done.
    if (finalePending()) restartCounters(*this);
    unschedule(&Charcter_cat::Swap_ToLevel);
    unschedule(&Charcter_cat::setCheckMark);
    if (takePending(&Charcter_cat::ComplatePerticle)) ComplatePerticle();
    // The lice were caught: keep their task, but its finale belongs to phase 1's play.
    if (takePending(&Charcter_cat::p1_level_bug)) countLiceTask();
}

bool Charcter_cat::takePending(void (Charcter_cat::*step)(float)) {
    if (!isScheduled(step)) return false;
    unschedule(step);
    return true;
}

void Charcter_cat::countLiceTask() {
    if (liceCounted) return;
    liceCounted = true;
    ++p1StepCount;
}

void Charcter_cat::p1_level_bug(float) {
    countLiceTask();
    runPhaseFinale(1);
}

void Charcter_cat::ComplatePerticle(float) {
    if (fullScreenParticle) fullScreenParticle->setPosition(kPark, kPark);
}

void Charcter_cat::Swap_ToLevel(float) {
    restartCounters(*this);
    switch (Which_Phase) {
        case 1: Hide_Phase1(); break;
        case 2: Hide_Phase2(); break;
        case 3: Hide_Phase3(); break;
        default: break;
    }
    if (settingPannelPhase) settingPannelPhase->viewPannel();
    if (blockingMenu) blockingMenu->setPosition(kPark, kPark);
    if (treatmentBoard) treatmentBoard->setPosition(kPark, kPark);
    isPop = true;
    Director::getInstance()->pushScene(Level_Screen::scene());
}
