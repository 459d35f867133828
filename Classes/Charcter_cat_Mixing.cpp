// Salon, phase 3: the necklace check that puts a finished necklace on the cat,
// the two delayed steps of a pour, and the closing of the necklace designer and
// the colour-mixing set, with the dye's colour tables.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

// Bottle 1..5 (entry 0 unused).
const C::BottleSpot kBottleSpots[C::kBottles + 1] = {
    {},
    {{173, 489}, {168, 547}, {122, 540}, {311, 409}, 376},
    {{288, 507}, {286, 576}, {222, 576}, {311, 409}, 386},
    {{393, 511}, {391, 585}, {341, 585}, {311, 428}, 396},
    {{500, 489}, {495, 547}, {455, 547}, {311, 409}, 376},
    {{623, 507}, {621, 580}, {563, 568}, {311, 425}, 386},
};

// Entry 0 is white, the colour paintSlotColor returns for a number outside 1..kBottles;
// kBottleTops has the same fallback.
const Color3B kPaintSlots[C::kBottles + 1] = {
    C::kWhite, {204, 153, 255}, {153, 255, 153}, {144, 65, 65}, {153, 204, 255}, {226, 89, 89},
};

const Color3B kBottleTops[C::kBottles + 1] = {
    C::kWhite, {238, 0, 238}, {0, 205, 0}, {205, 55, 0}, {125, 158, 192}, {255, 130, 171},
};

bool isBottle(int bottle) { return bottle >= 1 && bottle <= C::kBottles; }

}  // namespace

// A number such as 0 or 6 yields the blank entry 0 instead of reading past the table. The
// reference points into a static table, so it stays valid.
const Charcter_cat::BottleSpot& Charcter_cat::bottleSpot(int bottle) {
    return kBottleSpots[isBottle(bottle) ? bottle : 0];
}

Color3B Charcter_cat::paintSlotColor(int bottle) { return kPaintSlots[isBottle(bottle) ? bottle : 0]; }

Color3B Charcter_cat::bottleTopColor(int bottle) { return kBottleTops[isBottle(bottle) ? bottle : 0]; }

ParticleSystem* Charcter_cat::phase3Burst(const char* plist, Vec2 point) {
    return burst(plist, 100, point, ScaleKind::Uniform);
}

void Charcter_cat::Neckless_Competion_Effect(float) {
    int worn = 0;
    // Stops at the first finished necklace, so the lowest number wins when several are complete.
    for (int n = 1; n <= kNecklaces && !worn; ++n) {
        bool finished = true;
        for (int d = 1; d <= kDiamondsPerNecklace; ++d) {
            // Diamonds lie in one flat 1-based array: necklace 1 owns slots 1 to
            // kDiamondsPerNecklace, necklace 2 the next run of that length. One diamond not in
            // state 2 leaves the necklace unfinished.
            finished = finished && diamondStates[kDiamondsPerNecklace * (n - 1) + d] == 2;
        }
        if (finished) worn = n;
    }
    if (!worn) return;

    effectParticle.reset(phase3Burst("Necklace_wear_Particle.plist", Vec2(394, 473)));
    // This zeroes diamondStates, so the search above has to come first; worn keeps its result.
    Neckless_Outofscreen_Alltools();
    for (int n = 1; n <= kNecklaces; ++n) {
        salon::place(wornNecklaces[n], n == worn ? P(394, 478) : Vec2(kPark, kPark));
    }
    markStepDone(10);
    // The step is counted once however many necklaces are finished, while markStepDone(10) is
    // called on each success.
    if (!necklaceCounted) {
        ++p3StepCount;
        necklaceCounted = true;
    }
}

void Charcter_cat::Set_Upper_Bottle_Color(float) {
    // The flag is consumed, so a second delayed call without a new pour changes nothing.
    if (!pourPending) return;
    pourPending = false;
    Sprite* const tops[] = {nullptr, upperBottleColorLeft, upperBottleColorMiddle, upperBottleColorRight};
    if (upperBottleIndex >= 1 && upperBottleIndex <= kUpperBottles && tops[upperBottleIndex]) {
        tops[upperBottleIndex]->setVisible(true);
        tops[upperBottleIndex]->setColor(bottleTopColor(pourColor));
    }
    // Cleared after the colour is read; from 0, bottleTopColor would give white.
    pourColor = 0;
}

void Charcter_cat::Touch_Visible_True(float) {
    if (pourCount == 3) {
        // The brush is offered for stirring.
        if (mixedSwatch) mixedSwatch->setColor(kWhite);
        if (paintBrush) {
            const float ds = DesignScale();
            // The pulse of a set closed before stirring would still run beside the new one.
            paintBrush->stopAllActions();
            paintBrush->setPosition(P(627, 300));
            paintBrush->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.2f, 0.9f * ds), ScaleTo::create(0.2f, ds))));
        }
    }
    // Handles one bottle per call, the lowest in state 2, and returns it to 0 so that the burst
    // and sound do not repeat on the next call.
    for (int k = 1; k <= kBottles; ++k) {
        if (bottleStates[k] != 2) continue;
        if (colorPaste) colorPaste->setColor(paintSlotColor(k));
        effectParticle.reset(phase3Burst("Tool_Completion.plist", Vec2(394, 230)));
        salon::playEffect("particle 2.mp3");
        bottleStates[k] = 0;
        break;
    }
}

void Charcter_cat::Neckless_Outofscreen_Alltools(float) {
    colorMixMode = false;
    salon::viewPannel();
    salon::park({mixingBackdrop});
    Show_Panel();
    salon::zOrder(dryer, 12);
    toolTouchEnabled = true;
    // Otherwise the necklace check would find the same necklace finished and put it on again.
    for (int k = 1; k <= kDiamonds; ++k) diamondStates[k] = 0;

    salon::park({necklacePopup, p3PopupClose, necklacePopupPanel, mixingPanel, formulaPanel, colorPaste,
                  mixingBowl, mixingStand, mixingBowlUp, paintDrop});
    for (int n = 1; n <= kNecklaces; ++n) salon::park({necklaceBases[n], necklaceChains[n]});
    for (int k = 1; k <= kDiamonds; ++k) salon::park({necklaceDiamonds[k]});
    for (int i = 1; i <= kUpperBottles; ++i) salon::park({upperBottles[i]});
    for (int i = 1; i <= kFormulaSigns; ++i) salon::park({formulaSigns[i]});
    for (int k = 1; k <= kBottles; ++k) salon::park({paintBottles[k], bottleCorks[k]});

    for (Sprite* hidden : {upperBottleColorLeft, upperBottleColorMiddle, upperBottleColorRight, bottleFillPurple,
                           bottleFillGreen, bottleFillRed, bottleFillLightBlue, bottleFillOrange}) {
        salon::show(hidden, false);
    }
    salon::show(mixedSwatch, true);
    for (int k = 1; k <= kBottles; ++k) bottleStates[k] = 0;

    // Closing with mixState 2 moves it to 3 and tailPaintState to 0, even if that was 3; a later
    // closing with tailPaintState 3 then returns mixState to 0. In other states both values stay
    // as they are.
    if (mixState == 2) {
        tailPaintState = 0;  // the brush may now be taken to the tail
        mixState = 3;
    } else if (tailPaintState == 3) {
        mixState = 0;
    }
    // The swatch takes over the paste's colour, replacing the white set when the brush was
    // offered.
    if (mixedSwatch && colorPaste) mixedSwatch->setColor(colorPaste->getColor());
}
