// Salon: treatment board and check marks, the phase-1 progress bar, the
// settings-control bracket around tool use, and the touch-gate setters.
#include "Charcter_cat.h"
#include "GlobalState.h"
#include "SettingPannel.h"

using namespace engine;

namespace {

constexpr int kBoardButtonActive = 255;
constexpr int kBoardButtonDimmed = 150;
const Vec2 kBarPlace(400, 836);
const Vec2 kBoardButtonPlace(74, 946);
const Vec2 kBoardParked(1000, 0);

}  // namespace

// Accepts steps 0 to kSteps - 1 and acts on the first call for a step only. Choosing a second lens
// calls this with 12 again and returns at the flag, with no new burst. The mark on the board
// changes only when setCheckMark runs next.
void Charcter_cat::markStepDone(int index) {
    if (index < 0 || index >= kSteps) {
        engine::log("Charcter_cat: no treatment step %d", index);
        return;
    }
    if (checkMarkDone[index]) return;
    // lenseSelect and pendalSelect reset effectParticle again right after this call, so there the
    // tool's own burst takes this one's place in the member.
    effectParticle.reset(burst("Treatment_Board_Particle.plist", 100, kBoardButtonPlace, ScaleKind::Uniform));
    checkMarkDone[index] = true;
}

void Charcter_cat::setCheckMark(float) {
    if (!treatmentBoard) return;
    // The marks are made once and reused; only the done steps show.
    for (int i = 0; i < kSteps; ++i) {
        // A slot still null is tried again on the next call, while an existing mark only has its
        // visibility refreshed.
        if (!checkMarks[i]) {
            checkMarks[i] = makeSprite("checkmark.png", treatmentBoard, 102, checkMarkPositions[i], ScaleKind::Pair,
                                       1, 1, kNoFlags);
        }
        if (checkMarks[i]) checkMarks[i]->setVisible(checkMarkDone[i]);
    }
}

// Any sender gets tools, board button and settings control back; only one tagged 100, the tag
// buildTreatmentBoard gives the close button, also sends the board away.
void Charcter_cat::menuAction(Ref* sender) {
    toolTouchEnabled = true;
    if (checkBoard) checkBoard->setOpacity(kBoardButtonActive);
    if (settingPannelPhase) settingPannelPhase->viewPannel();

    auto* item = dynamic_cast<Node*>(sender);
    if (!item || item->getTag() != 100) return;
    if (treatmentBoard) {
        // Slides for 0.5 s to the x at which the board was built. parkFinaleNodes has to stop this
        // action, or it would go on moving the board after being parked.
        treatmentBoard->runAction(EaseBackInOut::create(MoveTo::create(0.5f, P(kBoardParked))));
    }
    if (blockingMenu) blockingMenu->setPosition(kPark, kPark);
    AudioEngine::instance().playEffect("tap button.mp3");
}

// Mode 0 shows bar and backing, and mode 2 hides both. Any other mode leaves the bar's visibility
// as it was and lets progressBackOff decide about the backing: 0 shows it, anything else hides it.
void Charcter_cat::progress_move(float) {
    const Vec2 place = P(kBarPlace);
    switch (progressBarMode) {
        case 0:
            if (p1ProgressBar) p1ProgressBar->setVisible(true);
            if (p1ProgressBarBack) p1ProgressBarBack->setVisible(true);
            if (p1ProgressBarBack) p1ProgressBarBack->setPosition(place);
            break;
        case 2:
            if (p1ProgressBar) p1ProgressBar->setVisible(false);
            if (p1ProgressBarBack) p1ProgressBarBack->setVisible(false);
            break;
        default:  // 1, and any other value
            if (p1ProgressBarBack) {
                if (progressBackOff == 0) {
                    p1ProgressBarBack->setVisible(true);
                    p1ProgressBarBack->setPosition(place);
                } else {
                    p1ProgressBarBack->setVisible(false);
                }
            }
            break;
    }
    // Done in every mode, even for a hidden bar, since the bar is built off to the side at x 1000.
    if (p1ProgressBar) p1ProgressBar->setPosition(place);
}

void Charcter_cat::timer_setPercentage(float) {
    if (p2ProgressBar) p2ProgressBar->setPercentage(0);
}

// Show_Panel is the counterpart; menuAction and OutClick also put the button's opacity back to 255
// themselves.
void Charcter_cat::Hide_Panel(float) {
    if (settingPannelPhase) settingPannelPhase->tabtool();
    if (checkBoard) checkBoard->setOpacity(kBoardButtonDimmed);
}

void Charcter_cat::Show_Panel(float) {
    if (settingPannelPhase) settingPannelPhase->viewPannel();
    if (checkBoard) checkBoard->setOpacity(kBoardButtonActive);
}

// Gate setters ---------------------------------------------------------------------

void Charcter_cat::MUltiTouchON(float) { stylerLock = false; }

void Charcter_cat::scisor_on(float) { scissorsBusy = false; }

void Charcter_cat::start_touch(float) { pickupReady = true; }

// Clears only the tool flag; the layer goes on receiving touches.
void Charcter_cat::Touch_Enable_False(float) { toolTouchEnabled = false; }

// Switches on the layer's own touch and key input and leaves toolTouchEnabled alone; menuAction,
// OutClick and panelClose are what set that flag back to true.
void Charcter_cat::Touch_Enable_True(float) {
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void Charcter_cat::p1_touch_on_off_aftr_exp(float) { catMayReact = true; }

// Clears slots 1 to 7; slot 0 is not touched.
void Charcter_cat::back_Touch_off(float) {
    for (int k = 1; k <= 7; ++k) toolSlots[k] = 0;
}
