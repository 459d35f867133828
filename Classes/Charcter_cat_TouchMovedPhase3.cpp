// Salon finger-move, phase 3: the accessory icons ride above the finger to their
// targets and open the pickers or the necklace designer; the chosen food goes
// to the mouth; then diamonds onto the collar, bottles into the bowl, the brush
// stirring the dye and painting the tail.
#include <initializer_list>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

// Added straight to the touch's y without P(), so it is not scaled with the design.
constexpr float kIconLift = 100;
constexpr float kDiamondLift = 80;
constexpr float kProbe = 30;  // side of the diamond's and the brush's test squares

// Only the corner is converted by P(); width and height are used as given.
Rect designRect(float x, float y, float w, float h) {
    const Vec2 origin = P(x, y);
    return Rect(origin.x, origin.y, w, h);
}

// The test square of a dragged diamond or brush at `point`.
Rect probeAt(const Vec2& point) { return Rect(point.x, point.y, kProbe, kProbe); }

// The same five slots serve all four collars; where a placed diamond sits
// depends on the collar.
const Vec2 kDiamondSlots[C::kDiamondsPerNecklace + 1] = {{}, {204, 518}, {277, 483}, {385, 466}, {494, 482},
                                                         {565, 516}};
// Indexed by collar, then by slot, with row and column 0 as fillers. The drop test uses
// kDiamondSlots and only the final place comes from here: slot 1 is tested at (204, 518), but on
// collar 3 the diamond settles at (169, 500).
const Vec2 kPlacedDiamonds[C::kNecklaces + 1][C::kDiamondsPerNecklace + 1] = {
    {},
    {{}, {210, 534}, {289, 507}, {383, 489}, {480, 502}, {558, 531}},
    {{}, {202, 537}, {277, 508}, {383, 484}, {490, 512}, {568, 534}},
    {{}, {169, 500}, {264, 496}, {387, 484}, {509, 492}, {597, 499}},
    {{}, {206, 519}, {280, 484}, {388, 470}, {493, 486}, {567, 516}},
};

// Plays `file` the first time only (all effects stopped first).
void promptOnce(int& played, const char* file) {
    // played refers to the caller's own field, so each prompt keeps its own record, and the many
    // move events of one drag start it just once.
    if (played != 0) return;
    played = 1;
    salon::stopAllEffects();
    salon::playEffect(file);
}

// One scroll picker opens under the cat (the others count as closed); the eyes
// stop following the finger.
void openPicker(C& c, bool C::*open, void (C::*build)()) {
    // Keeps pickFromShelf from taking another item while the picker is up.
    c.toolTouchEnabled = false;
    c.pendantPickerOpen = false;
    c.foodPickerOpen = false;
    c.lensPickerOpen = false;
    // The three flags are cleared first and the wanted one set after, so exactly one is true
    // whichever picker was open before.
    c.*open = true;
    c.eyesHeld = true;
    // The panel and its dummy are in place before the build method, called last, fills the picker.
    salon::place(c.pickerPanel, c.pickerPanelPos);
    salon::place(c.pickerDummy, c.pickerDummyPos);
    (c.*build)();
}

// With the state at 2 the icon stops following the finger, and the coming finger-up does not treat
// it as still held.
void dropPendant(C& c) {
    c.pendantToolState = 2;
    salon::viewPannel();
    salon::park({c.dropIndicator});
    salon::place(c.pendantTool, P(240, 123));
    salon::zOrder(c.pendantTool, 4);
    openPicker(c, &C::pendantPickerOpen, &C::create_Pendent_Scroll);
}

void dropNecklace(C& c) {
    c.necklaceToolState = 2;
    salon::tabtool();
    salon::setOpacity(c.checkBoard, 150);
    salon::zOrder(c.dryer, 1);
    salon::place(c.mixingBackdrop, P(384, 512));
    salon::place(c.necklaceTool, P(96, 123));
    salon::zOrder(c.necklaceTool, 4);
    salon::park({c.dropIndicator});
    // The shelf stays closed to touches while the designer is open.
    c.toolTouchEnabled = false;
    salon::place(c.necklacePopup, P(384, 512));
    salon::place(c.p3PopupClose, P(651, 855));
    salon::place(c.necklacePopupPanel, P(384, 192));
    // Collars 1 and 2 form the right column and 3 and 4 the left, the lower one first in each.
    const Vec2 bases[C::kNecklaces + 1] = {{}, {515, 378}, {515, 617}, {245, 378}, {245, 617}};
    for (int k = 1; k <= C::kNecklaces; ++k) salon::place(c.necklaceBases[k], P(bases[k]));
    salon::stopAllEffects();
    salon::playEffect("Phase3_Choose a collar for kitty.mp3");
}

void dropFood(C& c) {
    c.foodToolState = 2;
    salon::viewPannel();
    salon::place(c.foodTool, P(670, 123));
    salon::show(c.foodTool, false);
    // Reached without going through c, so this flag is not part of the object's own state.
    foodEatTouchFlag = true;
    salon::park({c.dropIndicator});
    openPicker(c, &C::foodPickerOpen, &C::create_Food_Scroll);
}

void dropLens(C& c) {
    salon::viewPannel();
    c.lensToolState = 2;
    salon::place(c.lensTool, P(390, 123));
    salon::show(c.lensTool, false);
    // Reverses the swap made by pickShelfItem: the carried sprite is hidden and the icon shows on
    // the shelf. The marker is not parked, because picking up the lens did not move it.
    salon::show(c.lensIcon, true);
    openPicker(c, &C::lensPickerOpen, &C::create_Lence_Scroll);
}

// An icon in hand, 100 units above the finger; true when it reached a target.
bool carryIcon(Sprite* icon, const Vec2& touch, std::initializer_list<Rect> targets) {
    // The icon is moved first, so the overlap test below sees its new position and not the one
    // from the previous event.
    salon::zOrder(icon, 100);
    salon::place(icon, Vec2(touch.x, touch.y + kIconLift));
    for (const Rect& target : targets) {
        if (salon::overlaps(icon, target)) return true;
    }
    return false;
}

}  // namespace

// Returns true only for a food drag, which then uses up the event. After an accessory icon has
// moved it returns false, and dragMixingItem runs as well.
bool Charcter_cat::dragAccessory(const Vec2& location) {
    if (pendantToolState == 1) {
        promptOnce(pendantVoicePlayed, "Phase3_Now fix pendant to the collar.mp3");
        // The target corner repeats the pendant's marker from kShelfPicks, (396, 424). If one is
        // changed the other must follow, or the marker will point at the wrong spot; the
        // necklace's (391, 505) is paired in the same way.
        if (carryIcon(pendantTool, location, {designRect(396, 424, 10, 10)})) dropPendant(*this);
    } else if (necklaceToolState == 1) {
        // Picking up the necklace set this flag; clearing it lets the eyes follow the finger
        // during the drag.
        eyesHeld = false;
        if (carryIcon(necklaceTool, location, {designRect(391, 505, 10, 10)})) dropNecklace(*this);
    } else if (foodToolState == 1) {
        promptOnce(foodVoicePlayed, "Phase3_she is hungry feed her favorite food .mp3");
        if (carryIcon(foodTool, location, {mouthTarget})) dropFood(*this);
    } else if (lensToolState == 1) {
        promptOnce(lensVoicePlayed, "Phase3_Pick the best contact lens for kitty.mp3");
        // One small target for each eye; reaching either is enough.
        if (carryIcon(lensTool, location, {designRect(288, 710, 10, 10), designRect(484, 710, 10, 10)})) {
            dropLens(*this);
        }
    }

    if (!foodDragging) return false;
    salon::place(foodInHand, Vec2(location.x, location.y + kIconLift));
    if (!salon::overlaps(foodInHand, mouthTarget)) return true;

    // The cat eats.
    unschedule(&Charcter_cat::Ease_Happy);
    // The waiting Ease_Happy is cancelled first, since it could otherwise change the face in the
    // middle of the meal.
    eatingLipsExpression();
    if (foodInHand) {
        foodInHand->setPosition(P(394, 597));
        foodInHand->runAction(ScaleTo::create(0.2f, 0));
    }
    // Timed to the 0.2-second shrink, so the food is moved only after it has shrunk to nothing.
    scheduleOnce(&Charcter_cat::setFoodPosition, 0.2f);
    // Cleared here so that the finger-up does not handle the eaten food as food that was let go.
    foodDragging = false;
    salon::park({dropIndicator});
    effectParticle.reset(phase3Burst("Food_Eating_Particle.plist", Vec2(382, 625)));
    salon::stopAllEffects();
    salon::playEffect("Phase3_eating.mp3");
    markStepDone(14);
    return true;
}

void Charcter_cat::dragMixingItem(const Vec2& location) {
    // The || chain stops at the first part that is in the hand, so one event moves one part, and
    // the tail brush gets its turn only when the other three are idle.
    if (dragDiamond(location) || dragBottle(location) || dragMixingBrush(location)) return;
    dragTailBrush(location);
}

bool Charcter_cat::dragDiamond(const Vec2& location) {
    for (int k = 1; k <= kDiamonds; ++k) {
        if (diamondStates[k] != 1) continue;
        const Vec2 lifted(location.x, location.y + kDiamondLift);
        salon::place(necklaceDiamonds[k], lifted);
        // Undoes the flat numbering: k = 12 gives collar 11 / 5 + 1 = 3 and slot 11 % 5 + 1 = 2.
        const int necklace = (k - 1) / kDiamondsPerNecklace + 1;
        const int d = (k - 1) % kDiamondsPerNecklace + 1;
        const Vec2 slot = P(kDiamondSlots[d]);
        // Both squares have a side of 30, so the diamond must be within about 30 units of the slot
        // on both axes. Short of that the event still counts as used, because the diamond has
        // moved.
        if (!probeAt(lifted).intersectsRect(probeAt(slot))) return true;

        // State 2 is final for this drag: pickDiamond refuses it and the finger-up does not send
        // it back to the strip.
        diamondStates[k] = 2;
        const Vec2 placed = kPlacedDiamonds[necklace][d];
        salon::place(necklaceDiamonds[k], P(placed));
        scheduleOnce(&Charcter_cat::Neckless_Competion_Effect, 0.2f);
        if (k != 5) salon::stopAllEffects();  // the first collar's last diamond keeps the sounds on
        General_Appresiation();
        // The burst gets the design coordinates as they are, while the sprite above was placed
        // through P().
        effectParticle.reset(phase3Burst("Necklace_Put_Particle.plist", placed));
        salon::playEffect("particle 2.mp3");
        return true;
    }
    return false;
}

bool Charcter_cat::dragBottle(const Vec2& location) {
    for (int k = 1; k <= kBottles; ++k) {
        if (bottleStates[k] != 1) continue;
        Sprite* bottle = paintBottles[k];
        salon::place(bottle, location);
        // The marker that pickBottle placed is the target, so it may be parked only after this
        // test has passed.
        if (!salon::overlaps(bottle, dropIndicator)) return true;

        // A pour: touch is off until the bottle is back on its shelf.
        const BottleSpot& spot = bottleSpot(k);
        salon::park({dropIndicator});
        pourColor = k;
        // openMixingSet starts this at 0, so the first pour makes it 1, in line with the 1-based
        // upper bottles. It moves on before Set_Upper_Bottle_Color runs at 2.0 seconds.
        ++upperBottleIndex;
        pourPending = true;
        ++pourCount;
        setTouchEnabled(false);
        bottleStates[k] = 2;
        // The whole movement takes 0.02 + 0.2 + 0.8 + 0.6 + 0.8 = 2.42 seconds. The cork at 2.5
        // and the touch at 3.0 are set to follow it, so a longer pour needs those delays raised
        // too.
        salon::run(bottle, Sequence::create(MoveTo::create(0.02f, P(spot.pourPoint)),
                                            DelayTime::create(0.2f), RotateBy::create(0.8f, 80),
                                            DelayTime::create(0.6f), RotateBy::create(0.8f, -80),
                                            Place::create(P(spot.shelf))));
        if (paintDrop) {
            paintDrop->setColor(paintSlotColor(k));
            // The drop appears at 1.0 second, about when the tilt ends (1.02), falls until 1.5 and
            // is then sent away; Drop_Water_Sound at 1.3 falls within that time.
            paintDrop->runAction(Sequence::create(DelayTime::create(1.0f), Place::create(P(spot.dropX, 366)),
                                                  MoveTo::create(0.5f, P(spot.dropX, 294)),
                                                  Place::create(Vec2(kPark, kPark))));
        }
        salon::run(bottleCorks[k], Sequence::create(DelayTime::create(2.5f), Place::create(P(spot.cork))));
        salon::zOrder(bottle, 10);
        scheduleOnce(&Charcter_cat::Drop_Water_Sound, 1.3f);
        scheduleOnce(&Charcter_cat::Set_Upper_Bottle_Color, 2.0f);
        scheduleOnce(&Charcter_cat::Touch_Visible_True, 2.1f);
        scheduleOnce(&Charcter_cat::Touch_Enable_True, 3.0f);
        return true;
    }
    return false;
}

bool Charcter_cat::dragMixingBrush(const Vec2& location) {
    if (mixState != 1) return false;
    salon::place(paintBrush, location);
    promptOnce(mixVoicePlayed, "Phase3_Mix it properly with brush.mp3");
    if (!probeAt(location).intersectsRect(designRect(383, 349, kProbe, kProbe))) return true;

    salon::park({dropIndicator});
    setTouchEnabled(false);
    // Besides ending the drag, 2 tells pickBrush that the next pick-up is for the tail.
    mixState = 2;
    salon::place(paintBrush, P(393, 340));
    if (colorPaste) {
        std::vector<std::string> frames;
        // Frame 1 comes last, so the paste finishes the stir on its first picture.
        for (int n : {2, 3, 4, 5, 6, 1}) frames.push_back(engine::format("Phase3_Brush_Color_Pest_%d.png", n));
        colorPaste->runAction(Animate::create(Animation::create(frames, 1.0f)));
    }
    if (paintBrush) {
        const float ds = DesignScale();
        salon::zOrder(paintBrush, 10);
        // The turns add up to 15 - 30 + 30 - 15 = 0, so the brush ends each pass at the angle it
        // started from. A pass lasts 2.6 seconds and two last 5.2.
        paintBrush->runAction(Repeat::create(
            Sequence::create(DelayTime::create(0.2f), RotateBy::create(0.4f, 15), RotateBy::create(0.8f, -30),
                             RotateBy::create(0.8f, 30), RotateBy::create(0.4f, -15)),
            2));
        // Started alongside the stir, not after it: the brush leaves at 5.0 seconds and arrives at
        // 5.3, when Neckless_Outofscreen_Alltools is due.
        paintBrush->runAction(Sequence::create(DelayTime::create(5.0f), MoveTo::create(0.3f, P(615, 306))));
        paintBrush->runAction(Repeat::create(
            Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 0.9f * ds), ScaleTo::create(0.5f, ds)),
            2000000));
    }
    salon::playEffect("Phase3_stir in paint.mp3", true);
    scheduleOnce(&Charcter_cat::Stop_Sound, 3.6f);
    scheduleOnce(&Charcter_cat::Neckless_Outofscreen_Alltools, 5.3f);
    scheduleOnce(&Charcter_cat::Touch_Enable_True, 5.3f);
    scheduleOnce(&Charcter_cat::Touch_Enable_False, 5.45f);
    return true;
}

void Charcter_cat::dragTailBrush(const Vec2& location) {
    if (tailPaintState != 1) return;
    salon::place(paintBrush, location);
    promptOnce(tailVoicePlayed, "Phase3_color the kitty's tail .mp3");
    if (!probeAt(location).intersectsRect(designRect(114, 364, kProbe, kProbe))) return;

    // phase3TouchBegan asks for this flag to be off and toolTouchEnabled to be on, so both must
    // change before the shelf works again.
    colorMixMode = false;
    // The tail counts once towards the finale; painting it again leaves p3StepCount alone.
    if (!tailCounted) {
        tailCounted = true;
        ++p3StepCount;
    }
    toolTouchEnabled = true;
    // Neither 0 nor 1, so the brush can be neither picked up for the tail nor put back by the
    // finger-up.
    tailPaintState = 3;
    scheduleOnce(&Charcter_cat::Neckless_Outofscreen_Alltools, 0.2f);
    salon::park({paintBrush});
    salon::zOrder(paintBrush, 10);
    // The colour must be read before mixedSwatch is set back to white a few lines down, or the
    // tail would turn white.
    if (catTail && mixedSwatch) catTail->setColor(mixedSwatch->getColor());
    salon::playEffect("Phase3_paint in hair.mp3");
    effectParticle.reset(phase3Burst("Tool_Completion.plist", Vec2(114, 358)));
    if (mixedSwatch) mixedSwatch->setColor(kWhite);
    General_Appresiation();
    salon::park({dropIndicator});
    markStepDone(13);
}

void Charcter_cat::phase3TouchMoved(const Vec2& location) {
    // Only ever sets the flag: moving off the panel does not release the eyes here.
    if (salon::contains(pickerPanel, location)) eyesHeld = true;
    if (dragAccessory(location)) return;
    dragMixingItem(location);
}
