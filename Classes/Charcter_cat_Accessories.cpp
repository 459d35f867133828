// Salon, phase 3: what a lens, pendant or food choice does to the cat, the eaten
// food's picker item coming back, and the closing of the scroll pickers, which
// counts the step of a picker used.
#include <string>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;
using salon::tagOf;

namespace {

using C = Charcter_cat;

// The touched picker item swells a little and settles.
void pulse(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const float ds = DesignScale();
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f * ds), ScaleTo::create(0.1f, ds)));
}

// A scroll picker, with the log lines around its close by an outside touch.
struct PickerUse {
    bool C::*open;
    ScrollView* C::*scroll;
    bool C::*chosen;
    bool C::*counted;
    const char* closing;
    const char* closed;
};

// The order in which the closes look at the pickers.
const PickerUse kPickerUses[] = {
    {&C::foodPickerOpen, &C::foodScroll, &C::foodChosen, &C::foodCounted, "food 1", "food 2"},
    {&C::pendantPickerOpen, &C::pendantScroll, &C::pendantChosen, &C::pendantCounted, "pandol 1", "pandol 2"},
    {&C::lensPickerOpen, &C::lensScroll, &C::lensChosen, &C::lensCounted, "lance 1", "lance 2"},
};

}  // namespace

bool Charcter_cat::foodPickerAlive() const {
    return foodScroll != nullptr && foodIndex >= 1 && foodIndex <= kFoods && foodItems[foodIndex - 1] != nullptr;
}

void Charcter_cat::lenseSelect(Ref* sender) {
    const int lens = tagOf(sender);
    lensChosen = true;
    markStepDone(12);
    pulse(sender);
    const std::string picture = engine::format("Phase3_lense%d.png", lens);
    if (eyeballLeft) eyeballLeft->setTexture(picture);
    if (eyeballRight) eyeballRight->setTexture(picture);
    effectParticle.reset(phase3Burst("Tool_Completion.plist", Vec2(299, 712)));
    effectParticle2.reset(phase3Burst("Tool_Completion.plist", Vec2(498, 714)));
    salon::stopAllEffects();
    salon::playEffect("Phase3_sparkle for eye.mp3");
    General_Appresiation();
}

void Charcter_cat::pendalSelect(Ref* sender) {
    const int pendant = tagOf(sender);
    pendantChosen = true;
    markStepDone(11);
    pulse(sender);
    engine::log("%d", pendant);
    if (catPendant) catPendant->setTexture(engine::format("Phase3_pendant%d.png", pendant));
    effectParticle.reset(phase3Burst("Necklace_Put_Particle.plist", Vec2(395, 391)));
    salon::stopAllEffects();
    salon::playEffect("Phase3_sparkle for pendant.mp3");
    salon::show(catPendant, true);
    General_Appresiation();
}

void Charcter_cat::foodSelect(Ref* sender) {
    salon::stopAllEffects();
    salon::playEffect("tap button.mp3");
    foodChosen = true;
    salon::place(dropIndicator, P(388, 610));
    Hide_Panel();
    const int food = tagOf(sender);
    if (food < 1 || food > kFoods) {
        engine::log("Charcter_cat: no food %d to feed", food);
        return;
    }
    foodIndex = food;
    if (foodItems[food - 1]) foodItems[food - 1]->setScale(0);
    foodDragging = true;
    if (foodInHand) {
        // The menu's point is used as it stands.
        foodInHand->setPosition(touchPoint);
        const std::string picture = engine::format("Phase3_food%d.png", foodIndex);
        foodInHand->runAction(Animate::create(Animation::create({picture}, 0.1f)));
    }
}

void Charcter_cat::setFoodPosition(float) {
    salon::viewPannel();
    if (foodInHand) {
        foodInHand->setScale(DesignScale());
        foodInHand->setPosition(kPark, kPark);
    }
    // The picker may have been closed meanwhile: its items are gone then.
    if (foodPickerAlive()) foodItems[foodIndex - 1]->runAction(ScaleTo::create(0.1f, DesignScale()));
    Food_Appresiation();
}

void Charcter_cat::countAccessoryStep(bool chosen, bool& counted) {
    if (chosen && !counted) {
        counted = true;
        ++p3StepCount;
    }
    runPhaseFinale(3);
}

void Charcter_cat::OutClick(float) {
    salon::setOpacity(checkBoard, 255);
    salon::stopAllEffects();
    toolTouchEnabled = true;
    eyesHeld = false;
    for (const PickerUse& use : kPickerUses) {
        if (!(this->*use.open)) continue;
        engine::log("%s", use.closing);
        this->*use.open = false;
        salon::park({this->*use.scroll, pickerPanel, pickerDummy});
        countAccessoryStep(this->*use.chosen, this->*use.counted);
        if (use.open == &C::foodPickerOpen) foodEatTouchFlag = false;
        engine::log("%s", use.closed);
        return;
    }
}

void Charcter_cat::panelClose(Ref* sender) {
    dropScrollPickers();

    toolTouchEnabled = true;
    Show_Panel();
    salon::stopAllEffects();
    if (tagOf(sender) != 100) return;

    eyesHeld = false;
    salon::playEffect("tap button.mp3");
    // The food picker's close goes on to the others; the pendant's or the lens's ends it.
    for (const PickerUse& use : kPickerUses) {
        if (!(this->*use.open)) continue;
        this->*use.open = false;
        salon::park({pickerPanel, pickerDummy});
        countAccessoryStep(this->*use.chosen, this->*use.counted);
        if (use.open != &C::foodPickerOpen) return;
        foodEatTouchFlag = false;
    }
}
