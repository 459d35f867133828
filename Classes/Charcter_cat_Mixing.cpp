// Salon, phase 3: the necklace check that puts a finished necklace on the cat,
// the two delayed steps of a pour, and the closing of the necklace designer and
// the colour-mixing set, with the dye's colour tables.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;
using salon::at;

namespace {

using C = Charcter_cat;

const Vec2 kParkPlace(C::kPark, C::kPark);
const Color3B kWhite(255, 255, 255);

// Bottle 1..5 (entry 0 unused).
const C::BottleSpot kBottleSpots[C::kBottles + 1] = {
    {},
    {{173, 489}, {168, 547}, {122, 540}, {311, 409}, 376},
    {{288, 507}, {286, 576}, {222, 576}, {311, 409}, 386},
    {{393, 511}, {391, 585}, {341, 585}, {311, 428}, 396},
    {{500, 489}, {495, 547}, {455, 547}, {311, 409}, 376},
    {{623, 507}, {621, 580}, {563, 568}, {311, 425}, 386},
};

const Color3B kPaintSlots[C::kBottles + 1] = {
    kWhite, {204, 153, 255}, {153, 255, 153}, {144, 65, 65}, {153, 204, 255}, {226, 89, 89},
};

const Color3B kBottleTops[C::kBottles + 1] = {
    kWhite, {238, 0, 238}, {0, 205, 0}, {205, 55, 0}, {125, 158, 192}, {255, 130, 171},
};

bool isBottle(int bottle) { return bottle >= 1 && bottle <= C::kBottles; }

}  // namespace

const Charcter_cat::BottleSpot& Charcter_cat::bottleSpot(int bottle) {
    return kBottleSpots[isBottle(bottle) ? bottle : 0];
}

Color3B Charcter_cat::paintSlotColor(int bottle) { return kPaintSlots[isBottle(bottle) ? bottle : 0]; }

Color3B Charcter_cat::bottleTopColor(int bottle) { return kBottleTops[isBottle(bottle) ? bottle : 0]; }

void Charcter_cat::Neckless_Competion_Effect(float) {
    int worn = 0;
    for (int n = 1; n <= kNecklaces && !worn; ++n) {
        bool finished = true;
        for (int d = 1; d <= kDiamondsPerNecklace; ++d) {
            finished = finished && diamondStates[kDiamondsPerNecklace * (n - 1) + d] == 2;
        }
        if (finished) worn = n;
    }
    if (!worn) return;

    effectParticle = makeParticle("Necklace_wear_Particle.plist", this, 100, Vec2(394, 473), ScaleKind::Uniform, 1, 1,
                                  kNoFlags);
    Neckless_Outofscreen_Alltools();
    for (int n = 1; n <= kNecklaces; ++n) {
        salon::place(wornNecklaces[n], n == worn ? at(394, 478) : kParkPlace);
    }
    markStepDone(10);
    if (!necklaceCounted) {
        ++p3StepCount;
        necklaceCounted = true;
    }
}

void Charcter_cat::Set_Upper_Bottle_Color(float) {
    if (!pourPending) return;
    pourPending = false;
    Sprite* const tops[] = {nullptr, upperBottleColorLeft, upperBottleColorMiddle, upperBottleColorRight};
    if (upperBottleIndex >= 1 && upperBottleIndex <= kUpperBottles && tops[upperBottleIndex]) {
        tops[upperBottleIndex]->setVisible(true);
        tops[upperBottleIndex]->setColor(bottleTopColor(pourColor));
    }
    pourColor = 0;
}

void Charcter_cat::Touch_Visible_True(float) {
    if (pourCount == 3) {
        // The brush is offered for stirring.
        if (mixedSwatch) mixedSwatch->setColor(kWhite);
        if (paintBrush) {
            const float ds = DesignScale();
            paintBrush->setPosition(at(627, 300));
            paintBrush->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.2f, 0.9f * ds), ScaleTo::create(0.2f, ds))));
        }
    }
    for (int k = 1; k <= kBottles; ++k) {
        if (bottleStates[k] != 2) continue;
        if (colorPaste) colorPaste->setColor(paintSlotColor(k));
        effectParticle = makeParticle("Tool_Completion.plist", this, 100, Vec2(394, 230), ScaleKind::Uniform, 1, 1,
                                      kNoFlags);
        salon::playEffect("particle 2.mp3");
        bottleStates[k] = 0;
        break;
    }
}

void Charcter_cat::Neckless_Outofscreen_Alltools(float) {
    colorMixMode = false;
    salon::viewPannel();
    salon::place(mixingBackdrop, kParkPlace);
    Show_Panel();
    salon::zOrder(dryer, 12);
    toolTouchEnabled = true;
    for (int k = 1; k <= kDiamonds; ++k) diamondStates[k] = 0;

    for (Node* node : {static_cast<Node*>(necklacePopup), static_cast<Node*>(p3PopupClose),
                       static_cast<Node*>(necklacePopupPanel), static_cast<Node*>(mixingBackdrop),
                       static_cast<Node*>(mixingPanel), static_cast<Node*>(formulaPanel),
                       static_cast<Node*>(colorPaste), static_cast<Node*>(mixingBowl),
                       static_cast<Node*>(mixingStand), static_cast<Node*>(mixingBowlUp),
                       static_cast<Node*>(paintDrop)}) {
        salon::place(node, kParkPlace);
    }
    for (int n = 1; n <= kNecklaces; ++n) {
        salon::place(necklaceBases[n], kParkPlace);
        salon::place(necklaceChains[n], kParkPlace);
    }
    for (int k = 1; k <= kDiamonds; ++k) salon::place(necklaceDiamonds[k], kParkPlace);
    for (int i = 1; i <= kUpperBottles; ++i) salon::place(upperBottles[i], kParkPlace);
    for (int i = 1; i <= kFormulaSigns; ++i) salon::place(formulaSigns[i], kParkPlace);
    for (int k = 1; k <= kBottles; ++k) {
        salon::place(paintBottles[k], kParkPlace);
        salon::place(bottleCorks[k], kParkPlace);
    }

    for (Sprite* hidden : {upperBottleColorLeft, upperBottleColorMiddle, upperBottleColorRight, bottleFillPurple,
                           bottleFillGreen, bottleFillRed, bottleFillLightBlue, bottleFillOrange}) {
        salon::show(hidden, false);
    }
    salon::show(mixedSwatch, true);
    for (int k = 1; k <= kBottles; ++k) bottleStates[k] = 0;

    if (mixState == 2) {
        tailPaintState = 0;  // the brush may now be taken to the tail
        mixState = 3;
    } else if (tailPaintState == 3) {
        mixState = 0;
    }
    if (mixedSwatch && colorPaste) mixedSwatch->setColor(colorPaste->getColor());
}
