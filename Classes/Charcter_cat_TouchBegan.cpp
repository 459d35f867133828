// Salon finger-down: touch conversion, mood, the three washing tools, the board
// button, the eyes, then the ladder of the phase being played and the common exit.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

// The board button's opacity doubles as its state: openBoardFromButton reacts only at exactly
// kBoardActive, and startPhase restores that value.
constexpr int kBoardDimmed = 150;
constexpr int kBoardActive = 255;
const Color3B kWashedHair(247, 201, 48);

// Takes the shampoo in hand if its slot is filled and nothing else is going on. Setting toolBusy
// also makes pickShower and pickDryer, called next for the same touch, return at once.
void pickShampoo(Charcter_cat& c, const Vec2& touch) {
    if (c.toolSlots[1] != 1 || c.toolBusy || c.showerState != 0 || !c.toolTouchEnabled || c.colorMixMode) return;
    if (!salon::contains(c.shampooBottle, touch)) return;
    salon::tabtool();
    c.progressBackOff = 0;
    c.Hide_Panel();
    salon::playEffect("tap button.mp3");
    c.toolBusy = true;
    c.scheduleOnce(&Charcter_cat::before_sampoo_sound, 0.1f);
    c.pickupReady = false;
    c.scheduleOnce(&Charcter_cat::start_touch, 0.13f);
    // Foam slots count from 1. Clearing the marks lets a new shampooing start from nothing.
    for (int i = 1; i <= Charcter_cat::kFoamReactive; ++i) {
        c.foamAppliedLeft[i] = false;
        c.foamAppliedRight[i] = false;
    }
    salon::zOrder(c.shampooBottle, 100);
    c.shampooInHand = true;
    salon::playEffect("Shampoo Spray.mp3", true);
}

// One splash emitter serves every shower.
void startShowerSplash(Charcter_cat& c) {
    ParticleSystem* splash = salon::reuseParticle(c.showerParticle, "showerDropsSplash2.plist", &c, 15);
    if (!splash) return;
    splash->setPosition(P(406, 950));
    splash->setPositionType(PositionType::Grouped);
    splash->setScale(POSX(), POSY());
}

// The shampooed cat is washed: dirt fades, the hair is tinted, the foam goes.
void washCat(Charcter_cat& c) {
    // The left face dirt stands for all the dirt. Dropping it to 254 closes this test at once, so
    // another shower during the 4 s fade does not restart it. The foam below is faded on each
    // call.
    if (c.faceDirtLeft && c.faceDirtLeft->getOpacity() == 255) {
        c.faceDirtLeft->setOpacity(254);
        c.faceDirtLeft->runAction(FadeOut::create(4));
        for (Sprite* hair : {c.hairLeft, c.bodyHairLeft, c.hairRight, c.bodyHairRight, c.licePanelFrameLeft,
                             c.licePanelFrameRight}) {
            if (hair) hair->setColor(kWashedHair);
        }
        for (Sprite* dirt : {c.faceDirtRight, c.bodyDirtLeft, c.bodyDirtRight}) salon::run(dirt, FadeOut::create(4));
    }
    for (int i = 1; i <= 49; ++i) {
        salon::run(c.shampooFoamLeft[i], FadeOut::create(3));
        salon::run(c.shampooFoamRight[i], FadeOut::create(3));
    }
}

// Starts a shower that ends by itself through shower_off. A tap while one is running gets no
// further than resetting the shower's actions and scale.
void pickShower(Charcter_cat& c, const Vec2& touch) {
    if (c.toolSlots[2] != 2 || c.toolBusy || !c.toolTouchEnabled || c.colorMixMode) return;
    if (!salon::contains(c.shower, touch)) return;
    c.Hide_Panel();
    c.progressBarMode = 0;
    // The tap sound plays once per phase start, since startPhase clears this flag.
    if (!c.showerTapped) {
        c.showerTapped = true;
        salon::playEffect("tap button.mp3");
    }
    if (c.shower) {
        c.shower->stopAllActions();
        c.shower->setScale(DesignScale());
    }
    if (c.showerState != 0) return;

    c.toolBusy = true;
    // Keeps ccTouchesBegan from entering the phase 2 and phase 3 ladders, already for this touch,
    // because the tools are tried before the ladder.
    c.showerLock = true;
    c.pickupReady = false;
    c.scheduleOnce(&Charcter_cat::start_touch, 0.13f);
    if (c.showerVoicePlayed == 0) {
        salon::playEffect("it's a shower time .mp3");
        c.showerVoicePlayed = 1;
    }
    salon::playEffect("shower.mp3", true);
    engine::log("water shower.mp3");
    c.setKeypadEnabled(false);
    startShowerSplash(c);
    c.showerState = 1;
    c.bubblesOut = false;
    // The action runs on the layer itself, so the captured reference stays valid as long as the
    // action does. Stopping all of the layer's actions would also drop this reset.
    c.runAction(Sequence::create(DelayTime::create(3), CallFunc::create([&c] { c.Reser_ShopBubble(); })));
    if (c.shampooDone) washCat(c);
    for (int i = 1; i <= Charcter_cat::kDropSlots; ++i) {
        salon::run(c.bubblesLeft[i], FadeIn::create(4));
        salon::run(c.bubblesRight[i], FadeIn::create(4));
    }
    // Later than the longest fade started above: foam takes 3 s, dirt and drops 4 s.
    c.scheduleOnce(&Charcter_cat::shower_off, 5);
}

void pickDryer(Charcter_cat& c, const Vec2& touch) {
    if (c.toolSlots[3] != 3 || c.toolBusy || c.showerState != 0 || !c.toolTouchEnabled || c.colorMixMode) return;
    if (!salon::contains(c.dryerHitArea, touch)) return;
    c.Hide_Panel();
    salon::tabtool();
    salon::playEffect("tap button.mp3");
    salon::show(c.dryerIndication, false);
    for (int i = 1; i <= Charcter_cat::kDryerDrops; ++i) {
        c.bubblePoppedLeft[i] = false;
        c.bubblePoppedRight[i] = false;
    }
    c.pickupReady = false;
    c.scheduleOnce(&Charcter_cat::start_touch, 0.25f);
    c.toolBusy = true;
    salon::zOrder(c.dryer, 100);
    salon::stop(c.dryer);
    // Emptied before progress_move is scheduled, so the dryer's progress starts from 0.
    salon::percent(c.p1ProgressBar, 0);
    salon::parkBar(c);
    c.scheduleOnce(&Charcter_cat::progress_move, 0);
    c.scheduleOnce(&Charcter_cat::before_hair_drayer_sound, 0.1f);
    c.dryerInHand = true;
    salon::place(c.dryerParticle, touch + Vec2(100, 100));
    c.dryerSoundId = static_cast<int>(salon::playEffect("hair_dryer.m4a", true));
}

void openBoardFromButton(Charcter_cat& c, const Vec2& touch) {
    // Dimming the button below makes this test fail for the next tap, so the board is not opened
    // twice.
    if (!c.checkBoard || !salon::contains(c.checkBoard, touch) || c.checkBoard->getOpacity() != kBoardActive) return;
    salon::place(c.blockingMenu, Vec2(60, 140));
    c.checkBoard->setOpacity(kBoardDimmed);
    salon::tabtool();
    salon::playEffect("Phase3_necklace button tap.mp3");
    c.toolTouchEnabled = false;
    salon::run(c.treatmentBoard, EaseBackInOut::create(MoveTo::create(0.5f, P(0, 0))));
    // Matches the 0.5 s slide, so the check marks are set as the board arrives.
    c.scheduleOnce(&Charcter_cat::setCheckMark, 0.5f);
}

}  // namespace

// Handles the first touch only. The order matters: the washing tools claim the touch through
// toolBusy, then the finger-down point is stored, and only then does the phase's ladder run.
void Charcter_cat::ccTouchesBegan(const TouchSet& touches) {
    if (touches.empty() || !touches.front()) return;
    const Vec2 world = Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // The popup's buttons are tested in its own coordinates; without a popup the world point
    // stands in.
    const Vec2 popupPoint = nailPopup ? nailPopup->convertToNodeSpace(world) : world;
    const Vec2 location = convertToNodeSpace(world);

    if (popupOpen) salon::tabtool();

    unschedule(&Charcter_cat::Sad_Expression);
    if (catSad) {
        catSad = false;
        scheduleOnce(&Charcter_cat::Ease_Happy, 0);
    }

    pickShampoo(*this, location);
    pickShower(*this, location);
    pickDryer(*this, location);

    engine::log("Touches Began position x------%3.0f position y-----%3.0f", location.x, location.y);
    touchBeganX = location.x;
    touchBeganY = location.y;

    openBoardFromButton(*this, location);
    eyesFollow(location);

    switch (Which_Phase) {
        case 1: phase1TouchBegan(location); break;
        case 2:
            if (!showerLock) phase2TouchBegan(location, popupPoint);
            break;
        case 3:
            if (!showerLock) phase3TouchBegan(location);
            break;
        default: break;
    }

    // Tested again because the ladder may have just opened a popup. The dimmed button then keeps
    // the board from opening over it.
    if (popupOpen) {
        salon::tabtool();
        if (checkBoard) checkBoard->setOpacity(kBoardDimmed);
    }
}
