// Salon: the per-frame phase watcher, the three phase set-ups and the hiders
// that park a phase's tools.
#include <initializer_list>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "demoClass.h"

using namespace engine;

namespace {

constexpr float kOpeningLineDelay = 1.2f;
constexpr float kTouchPause = 3.0f;

struct Place {
    Node* node;
    float x, y;
    bool raw = false;  // as it stands (inside a panel or bottle, park places)
};

void place(std::initializer_list<Place> rows) {
    for (const Place& row : rows) {
        if (!row.node) continue;
        row.node->setPosition(row.raw ? Vec2(row.x, row.y) : Vec2(row.x * POSX(), row.y * POSY()));
    }
}

// Every node of a hider goes to one park place.
void park(std::initializer_list<Node*> nodes, float x, float y) {
    for (Node* node : nodes) {
        if (node) node->setPosition(x, y);
    }
}

// Turns of the lice panel's lice 1..6 at their start points.
const float kPanelLiceTurns[Charcter_cat::kPanelLice + 1] = {0, -90, -180, -45, 45, 180, 90};

}  // namespace

void Charcter_cat::Phase_Choose_Timer(float) {
    TextureCache::instance().removeUnusedTextures();
    demoClass::ZEPHPromotion_HideMoreButton();
    if (Timer_Value != 1) return;
    Timer_Value = 2;
    switch (Which_Phase) {
        case 1: Phase1_Action(); break;
        case 2: Phase2_Action(); break;
        case 3: Phase3_Action(); break;
        default: break;
    }
}

void Charcter_cat::Phase1_Action(float) {
    cancelPendingFinale();
    if (checkBoard) checkBoard->setOpacity(255);
    p1Finished = false;
    if (!firstToolDone) scheduleOnce(&Charcter_cat::Phase_Starting_Sound, kOpeningLineDelay);
    popupOpen = false;
    toolTouchEnabled = true;
    showerTapped = false;
    setTouchEnabled(false);
    if (comb) comb->setVisible(false);
    scheduleOnce(&Charcter_cat::Touch_Enable_True, kTouchPause);
    combVoicePlayed = scissorsVoicePlayed = dryerVoicePlayed = brushVoicePlayed = 0;
    sprayVoicePlayed = colorVoicePlayed = shampooVoicePlayed = showerVoicePlayed = 0;
    settingPanelFlag = true;

    place({{p1ProgressBarBack, 10000, 836}, {p1ProgressBar, 1000, 836},
           {hairBrushIcon, 100, 133},       {hairBrush, 100, 133},
           {sprayTool, 255, 166},           {scissorsIcon, 407, 130},
           {scissors, 407, 130},            {colorBox, 563, 165},
           {combIcon, 687, 166},            {comb, 687, 166},
           {shampooBottle, 709, 471},       {dryer, 87, 568},
           {dryerHitArea, 60, 500},         {dryerProbe, 60, 500},
           {colorPanel, 381, 292},          {colorPanelClose, 724, 170, true},
           {colorPanelCloseArea, 733, 373}, {applier, 563, 165},
           {scissorsBubble, 630, 779}});
    if (dryerHitArea) {
        dryerHitArea->setPosition(70 * POSX(), 600 * POSY());
        dryerHitArea->setVisible(false);
        dryerHitArea->setScale(7 * POSX(), 7 * POSY());
    }
    place({{sprayBubble, 599, 779}, {shower, 410, 1150}});
    if (dryer && dryer->getParent()) dryer->getParent()->reorderChild(dryer, 12);
    if (sprayTool) sprayTool->setOpacity(150);
    if (scissorsIcon) scissorsIcon->setOpacity(255);

    // Foam and drops back on their (unchanged) home points; unset points are (0, 0).
    for (int i = 1; i <= kFoamSlots; ++i) {
        place({{shampooFoamLeft[i], shampooFoamPositionsLeft[i].x, shampooFoamPositionsLeft[i].y},
               {shampooFoamRight[i], shampooFoamPositionsRight[i].x, shampooFoamPositionsRight[i].y}});
    }
    for (int i = 1; i <= kDropSlots; ++i) {
        place({{bubblesLeft[i], bubblePositionsLeft[i].x, bubblePositionsLeft[i].y},
               {bubblesRight[i], bubblePositionsRight[i].x, bubblePositionsRight[i].y}});
    }

    // The lice panel waits above the screen again.
    park({licePanelBackdrop}, kPark, kPark);
    place({{licePanel, 384, 2000},
           {licePanelFrameLeft, 410, 2000},
           {licePanelFrameRight, 370, 2000},
           {licePanelFrameCurly, 384, 2000},
           {licePanelClose, 650, 2000}});
    for (int i = 1; i <= kPanelLice; ++i) {
        if (!licePanelLice[i]) continue;
        place({{licePanelLice[i], licePanelLicePositions[i].x, licePanelLicePositions[i].y}});
        licePanelLice[i]->setRotation(kPanelLiceTurns[i]);
    }

    // A strip left from an earlier visit would float over the cat without its panel.
    removePhase1Strip();
    Hide_Phase2();
    Hide_Phase3();
}

void Charcter_cat::Phase2_Action(float) {
    cancelPendingFinale();
    showerLock = false;
    if (checkBoard) checkBoard->setOpacity(255);
    ribbonPanelOpen = 0;
    p2ColorPanelTouched = false;
    popupOpen = false;
    if (!firstToolDone) scheduleOnce(&Charcter_cat::Phase_Starting_Sound, kOpeningLineDelay);
    popupClipperHeld = false;
    earTintedLeft = false;
    showerTapped = false;
    earTintedRight = false;
    earTintCount = 0;
    p2Finished = false;
    toolTouchEnabled = true;
    settingPanelFlag = true;
    nailsVoicePlayed = earTintVoicePlayed = ribbonVoicePlayed = false;

    place({{eyeBrowDyeBox, 68, 154},
           {straightenerIcon, 248, 142},
           {curlerIcon, 413, 130},
           {nailClipperIcon, 555, 141},
           {decorationBox, 674, 136},
           {earTintBrush, 90, 186},
           {p2ColorPanel, 381, 292},
           {p2ColorPanelClose, 724, 170, true},
           {p2ColorPanelDoneArea, 733, 373},
           {hairAreaRight, 641, 855},
           {hairAreaLeft, 156, 864},
           {dryerIndication, 62, 560}});
    Hide_Phase1();
    Hide_Phase3();
    setTouchEnabled(false);
    scheduleOnce(&Charcter_cat::Touch_Enable_True, kTouchPause);
}

void Charcter_cat::Phase3_Action(float) {
    cancelPendingFinale();
    showerLock = false;
    if (checkBoard) checkBoard->setOpacity(255);
    colorMixMode = false;
    if (!firstToolDone) scheduleOnce(&Charcter_cat::Phase_Starting_Sound, kOpeningLineDelay);
    foodCounted = false;
    showerTapped = false;
    lensCounted = false;
    pendantCounted = false;
    // A picker left open goes with its flags (counting nothing); clears pickerOpen
    // and foodEatTouchFlag too.
    removeScrollPickers();
    p3Finished = false;
    toolTouchEnabled = true;
    pendantVoicePlayed = lensVoicePlayed = foodVoicePlayed = mixVoicePlayed = tailVoicePlayed = 0;
    settingPanelFlag = true;
    foodIndex = 1;

    place({{necklaceTool, 96, 123},
           {pendantIcon, 240, 123},
           {pendantTool, 240, 123},
           {lensesBox, 390, 123},
           {lensIcon, 390, 123},
           {lensTool, 390, 123},
           {paintTube, 550, 123},
           {treatsIcon, 670, 123},
           {foodTool, 670, 123},
           {pickerPanel, 380, -277},
           {pickerPanelCloseMenu, 709, 172, true},
           {catPendant, 395, 380},
           {upperBottleColorMiddle, 381, 670},
           {upperBottleColorRight, 496, 671},
           {upperBottleColorLeft, 269, 673},
           {bottleFillPurple, 49, 66, true},
           {bottleFillGreen, 49, 68, true},
           {bottleFillRed, 50, 49, true},
           {bottleFillLightBlue, 50, 63, true},
           {bottleFillOrange, 50, 68, true},
           {mixedSwatch, 24, 83, true}});
    pickerPanelPos = Vec2(380, 223);
    pickerDummyPos = Vec2(743, 213);
    Hide_Phase1();
    Hide_Phase2();
    setTouchEnabled(false);
    scheduleOnce(&Charcter_cat::Touch_Enable_True, kTouchPause);
}

void Charcter_cat::Hide_Phase1(float) {
    park({dryerIndication}, kPark, kPark);
    // The y of this park place is ten times the usual one, as the layout has it.
    park({hairBrushIcon, hairBrush, sprayTool, scissorsIcon, colorBox, combIcon, comb, dryerProbe, colorPanel,
          colorPanelClose, colorPanelCloseArea, applier, sprayBubble},
         kPark, 10 * kPark);
    removePhase1Strip();
}

void Charcter_cat::Hide_Phase2(float) {
    park({straightenerIcon, curlerIcon, nailClipperIcon, decorationBox, earTintBrush, eyeBrowDyeBox, applier}, kPark,
         kPark);
    removePhase2Strip();
}

void Charcter_cat::Hide_Phase3(float) {
    park({necklaceTool, pendantIcon, pendantTool, lensesBox, lensIcon, paintTube, treatsIcon, foodTool, dropIndicator,
          pickerPanel, pickerDummy, pickerPanelCloseMenu},
         10000, 10000);
    removeScrollPickers();
}
