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
        row.node->setPosition(row.raw ? Vec2(row.x, row.y) : P(row.x, row.y));
    }
}

// Every node of a hider goes to one park place.
void park(std::initializer_list<Node*> nodes, float x, float y) {
    for (Node* node : nodes) {
        if (node) node->setPosition(x, y);
    }
}

// What every phase start does besides its own flags and layout: an earlier
// finale's pending steps cancelled, the board button active, the phase's finale
// guard cleared, the opening line while no tool has completed yet, tools and the
// settings gear usable, and the layer's touches off for the first 3 s.
void startPhase(Charcter_cat& c, bool& finished) {
    c.cancelPendingFinale();
    if (c.checkBoard) c.checkBoard->setOpacity(255);
    finished = false;
    if (!c.firstToolDone) c.scheduleOnce(&Charcter_cat::Phase_Starting_Sound, kOpeningLineDelay);
    c.toolTouchEnabled = true;
    c.showerTapped = false;
    settingPanelFlag = true;
    c.setTouchEnabled(false);
    c.scheduleOnce(&Charcter_cat::Touch_Enable_True, kTouchPause);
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
    startPhase(*this, p1Finished);
    popupOpen = false;
    if (comb) comb->setVisible(false);
    combVoicePlayed = scissorsVoicePlayed = dryerVoicePlayed = brushVoicePlayed = 0;
    sprayVoicePlayed = colorVoicePlayed = shampooVoicePlayed = showerVoicePlayed = 0;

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
        dryerHitArea->setPosition(P(70, 600));
        dryerHitArea->setVisible(false);
        dryerHitArea->setScale(7 * POSX(), 7 * POSY());
    }
    place({{sprayBubble, 599, 779}, {shower, 410, 1150}});
    if (dryer && dryer->getParent()) dryer->getParent()->reorderChild(dryer, 12);
    if (sprayTool) sprayTool->setOpacity(150);
    if (scissorsIcon) scissorsIcon->setOpacity(255);

    // Foam and drops back on their (unchanged, already scaled) home points; unset
    // points are (0, 0).
    for (int i = 1; i <= kFoamSlots; ++i) {
        place({{shampooFoamLeft[i], shampooFoamPositionsLeft[i].x, shampooFoamPositionsLeft[i].y, true},
               {shampooFoamRight[i], shampooFoamPositionsRight[i].x, shampooFoamPositionsRight[i].y, true}});
    }
    for (int i = 1; i <= kDropSlots; ++i) {
        place({{bubblesLeft[i], bubblePositionsLeft[i].x, bubblePositionsLeft[i].y, true},
               {bubblesRight[i], bubblePositionsRight[i].x, bubblePositionsRight[i].y, true}});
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
        place({{licePanelLice[i], licePanelLicePositions[i].x, licePanelLicePositions[i].y, true}});
        licePanelLice[i]->setRotation(kPanelLiceTurns[i]);
    }

    // A strip left from an earlier visit would float over the cat without its panel.
    removePhase1Strip();
    Hide_Phase2();
    Hide_Phase3();
}

void Charcter_cat::Phase2_Action(float) {
    startPhase(*this, p2Finished);
    showerLock = false;
    ribbonPanelOpen = 0;
    p2ColorPanelTouched = false;
    popupOpen = false;
    popupClipperHeld = false;
    earTintedLeft = false;
    earTintedRight = false;
    earTintCount = 0;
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
}

void Charcter_cat::Phase3_Action(float) {
    startPhase(*this, p3Finished);
    showerLock = false;
    colorMixMode = false;
    foodCounted = false;
    lensCounted = false;
    pendantCounted = false;
    // A picker left open goes with its flags (counting nothing); clears pickerOpen
    // and foodEatTouchFlag too.
    removeScrollPickers();
    pendantVoicePlayed = lensVoicePlayed = foodVoicePlayed = mixVoicePlayed = tailVoicePlayed = 0;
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
    pickerPanelPos = P(380, 223);
    pickerDummyPos = P(743, 213);
    Hide_Phase1();
    Hide_Phase2();
}

void Charcter_cat::Hide_Phase1(float) {
    park({dryerIndication}, kPark, kPark);
    // The y of this park place is ten times the usual one.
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
