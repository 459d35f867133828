// Salon finger-down, phase 3: shelf pick-ups and the paint tube (while tools are
// touchable and no dye is being mixed), then the picker close on an outside
// touch and the necklace designer's and mixing set's own parts.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

// A shelf item taken into the hand.
struct ShelfPick {
    // The entries are pointers to members, so one constant table serves whichever Charcter_cat is
    // handed to pickShelfItem.
    Sprite* C::*item;
    int C::*state;
    // When false, dropIndicator stays where it was and the marker field is ignored, as in the lens
    // entry.
    bool moveMarker;
    Vec2 marker;
    // When false, eyesHeld is left as it was; it is not cleared.
    bool holdEyes;
};

// Tried in this order; lens and food are the invisible sprites stacked on their boxes.
const ShelfPick kShelfPicks[] = {
    {&C::pendantTool, &C::pendantToolState, true, {396, 424}, true},
    {&C::foodTool, &C::foodToolState, true, {388, 610}, true},
    {&C::lensTool, &C::lensToolState, false, {}, false},
    {&C::necklaceTool, &C::necklaceToolState, true, {391, 505}, true},
};

struct Spot {
    Sprite* C::*node;
    Vec2 point;
};

// Design coordinates, converted with P() only when openMixingSet places the parts.
const Spot kMixingLayout[] = {
    {&C::mixingBackdrop, {384, 512}},
    {&C::mixingPanel, {384, 512}},
    {&C::p3PopupClose, {650, 854}},
    {&C::formulaPanel, {385, 704}},
    {&C::colorPaste, {397, 243}},
    {&C::mixingBowl, {396, 267}},
    {&C::mixingBowlUp, {396, 267}},
    {&C::mixingStand, {396, 267}},
};
// Entry 0 is a filler so that the table can be indexed by the same 1-based numbers as
// upperBottles.
const Vec2 kUpperBottlePlaces[C::kUpperBottles + 1] = {{}, {270, 697}, {384, 697}, {497, 697}};
const Vec2 kFormulaSignPlaces[C::kFormulaSigns + 1] = {{}, {326, 670}, {437, 670}};

// The collar's diamonds wait in a row under the designer.
Vec2 diamondStripPlace(int d) { return P(112 + 130 * (d - 1), 195); }

// State 1 means in the hand: dragAccessory moves the item while it holds, and both a drop on the
// target and putBackPhase3Tools change it to 2. The old state is not checked, so an item at 2 can
// be taken again.
void pickShelfItem(C& c, const ShelfPick& pick) {
    salon::tabtool();
    // The stop has to come before the tap sound, or it would cut that sound off as well.
    salon::stopAllEffects();
    salon::playEffect("tap button.mp3");
    c.*pick.state = 1;
    Sprite* item = c.*pick.item;
    salon::zOrder(item, 5);
    c.Hide_Panel();
    if (pick.moveMarker) salon::place(c.dropIndicator, P(pick.marker));
    if (pick.holdEyes) c.eyesHeld = true;
    if (pick.item == &C::pendantTool) salon::show(c.pendantIcon, false);
    if (pick.item == &C::foodTool) salon::show(c.foodTool, true);
    if (pick.item == &C::lensTool) {
        salon::show(c.lensTool, true);
        salon::show(c.lensIcon, false);
    }
}

// The first two flags keep pickFromShelf from running on later touches, and colorMixMode also
// blocks the outside-touch close of the picker. dragTailBrush reverses both once the tail is
// painted.
void openMixingSet(C& c) {
    c.colorMixMode = true;
    c.toolTouchEnabled = false;
    salon::tabtool();
    salon::setOpacity(c.checkBoard, 150);
    // dragBottle adds one to this count and to upperBottleIndex at each pour, so both must start
    // from zero here.
    c.pourCount = 0;
    c.upperBottleIndex = 0;
    c.pourPending = true;
    salon::zOrder(c.dryer, 1);
    salon::stopAllEffects();
    salon::playEffect("tap button.mp3");
    salon::playEffect("Phase3_Now make color dye for.mp3");
    if (c.colorPaste) c.colorPaste->setColor(C::kWhite);
    if (c.mixedSwatch) c.mixedSwatch->setColor(C::kWhite);

    for (const Spot& spot : kMixingLayout) salon::place(c.*spot.node, P(spot.point));
    for (int i = 1; i <= C::kUpperBottles; ++i) {
        salon::place(c.upperBottles[i], P(kUpperBottlePlaces[i]));
    }
    for (int i = 1; i <= C::kFormulaSigns; ++i) {
        salon::place(c.formulaSigns[i], P(kFormulaSignPlaces[i]));
    }
    for (Sprite* fill : {c.bottleFillGreen, c.bottleFillLightBlue, c.bottleFillRed, c.bottleFillOrange,
                         c.bottleFillPurple}) {
        salon::show(fill, true);
    }
    // The shelf and cork places come from bottleSpot, which putBackPhase3Tools and dragBottle also
    // use to return a bottle, so all of them agree.
    for (int k = 1; k <= C::kBottles; ++k) {
        const C::BottleSpot& spot = C::bottleSpot(k);
        salon::place(c.paintBottles[k], P(spot.shelf));
        salon::place(c.bottleCorks[k], P(spot.cork));
    }
}

// The first shelf item under the touch is taken (the later ones are not tried).
void pickFromShelf(C& c, const Vec2& touch) {
    if (salon::contains(c.pickerPanel, touch)) c.eyesHeld = true;
    for (const ShelfPick& pick : kShelfPicks) {
        if (salon::contains(c.*pick.item, touch)) {
            pickShelfItem(c, pick);
            return;
        }
    }
    // Reached only if no shelf item was hit, because the loop returns on the first hit.
    if (salon::contains(c.paintTube, touch)) openMixingSet(c);
}

// Returns true when the touch was used up, which stops phase3TouchBegan from trying diamonds,
// bottles and the brush.
bool chooseCollar(C& c, const Vec2& touch) {
    for (int k = 1; k <= C::kNecklaces; ++k) {
        if (!salon::contains(c.necklaceBases[k], touch)) continue;
        // All the bases go, the chosen one included; dropNecklace lays them out again.
        for (int n = 1; n <= C::kNecklaces; ++n) salon::park({c.necklaceBases[n]});
        salon::place(c.necklaceChains[k], k == 4 ? P(387, 512) : P(384, 512));
        for (int d = 1; d <= C::kDiamondsPerNecklace; ++d) {
            // The diamonds of all collars share one 1-based array, five to a collar: collar 3,
            // diamond 2 is 5 * (3 - 1) + 2 = 12.
            salon::place(c.necklaceDiamonds[C::kDiamondsPerNecklace * (k - 1) + d], diamondStripPlace(d));
        }
        salon::stopAllEffects();
        salon::playEffect("Phase3_necklace button tap.mp3");
        salon::playEffect("Phase3_Now stud the diamond into collar.mp3");
        return true;
    }
    return false;
}

// State 0 is waiting in the strip, 1 is in the hand and 2 is set on the collar. A set diamond is
// passed over, so it cannot be pulled off again, and the search goes on to the next one under the
// touch.
bool pickDiamond(C& c, const Vec2& touch) {
    for (int k = 1; k <= C::kDiamonds; ++k) {
        if (!salon::contains(c.necklaceDiamonds[k], touch) || c.diamondStates[k] != 0) continue;
        c.diamondStates[k] = 1;
        salon::zOrder(c.necklaceDiamonds[k], 15);
        salon::playEffect("Phase3_necklace button tap.mp3");
        return true;
    }
    return false;
}

bool pickBottle(C& c, const Vec2& touch) {
    for (int k = 1; k <= C::kBottles; ++k) {
        if (!salon::contains(c.paintBottles[k], touch) || c.bottleStates[k] != 0) continue;
        // This does more than show the way: dragBottle tests the bottle against dropIndicator
        // itself, so the place given here is also the pour target.
        salon::place(c.dropIndicator, P(324, 360));
        c.bottleStates[k] = 1;
        salon::zOrder(c.paintBottles[k], 15);
        const Vec2 lifted = C::bottleSpot(k).liftedCork;
        salon::place(c.bottleCorks[k], P(lifted));
        salon::playEffect("tap button.mp3");
        return true;
    }
    return false;
}

void pickBrush(C& c, const Vec2& touch) {
    if (!salon::contains(c.paintBrush, touch)) return;
    // The brush has two jobs in order. While mixState is 0 it is taken for stirring;
    // dragMixingBrush then leaves mixState at 2, so the next pick-up goes to the tail.
    if (c.mixState == 0) {
        salon::place(c.dropIndicator, P(393, 348));
        salon::stop(c.paintBrush);
        c.mixState = 1;
        salon::zOrder(c.paintBrush, 15);
    } else if (c.tailPaintState == 0) {
        // dragMixingBrush leaves the brush with a pulse repeated 2000000 times, so its actions are
        // stopped before it follows the finger.
        salon::stop(c.paintBrush);
        c.tailPaintState = 1;
        salon::zOrder(c.paintBrush, 15);
        salon::place(c.dropIndicator, P(114, 364));
    }
}

}  // namespace

void Charcter_cat::phase3TouchBegan(const Vec2& location) {
    if (toolTouchEnabled && !colorMixMode) pickFromShelf(*this, location);

    // A touch off the picker strip closes the open picker.
    const Rect finger(location.x, location.y, 5, 5);
    // Only the origin goes through P(); the 700 by 150 size is used as given.
    const Vec2 stripOrigin = P(17, 133);
    const Rect strip(stripOrigin.x, stripOrigin.y, 700, 150);
    if (!finger.intersectsRect(strip) && pickerOpen && !colorMixMode) {
        OutClick();
        pickerOpen = false;
    }

    // Tested ahead of the designer's parts, and it returns, so closing cannot also pick up
    // something lying under the button.
    if (salon::contains(p3PopupClose, location)) {
        salon::stopAllEffects();
        salon::playEffect("tap button.mp3");
        scheduleOnce(&Charcter_cat::Neckless_Outofscreen_Alltools, 0);
        salon::park({paintBrush});
        if (colorPaste) colorPaste->setColor(kWhite);
        return;
    }
    if (chooseCollar(*this, location)) return;
    if (pickDiamond(*this, location)) return;
    if (pickBottle(*this, location)) return;
    pickBrush(*this, location);
}
