/*
 * Builds the screen where the player picks one of three salon phases or the colouring book, and
 * moves on to the chosen scene. The items fly out from the centre, touch opens once they have
 * landed, and an idle loop then takes over. A press records the choice in selectedItem and the
 * shared Which_Phase, gathers the items in the centre, and either leaves at once for PaintView or
 * lets two timers play the particles and then call Phase_Select. The shared isPop decides there
 * whether to return to the scene beneath or start a new one.
 */
#include "Level_Screen.h"

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "HelloWorld.h"
#include "PaintView.h"
#include "SceneLayer.h"
#include "demoClass.h"

using namespace engine;

namespace {

// A row of the phase items' table.
struct ItemRow {
    const char* file;
    // In design units; P() is applied where it is used.
    Vec2 rest;
    // Seconds before the item leaves the centre.
    float enterDelay;
    // Pause at the start of each idle round. Unequal values keep the items from all moving in
    // step.
    float idleDelay;
};

// Items 1..4: salon phases 1 to 3, then the colouring book.
const ItemRow kItems[Level_Screen::kItemCount + 1] = {
    {nullptr, {}, 0, 0},
    {"Level_phase1.png", {204, 695}, 1.0f, 0.3f},
    {"Level_phase2.png", {565, 695}, 1.4f, 0.6f},
    {"Level_phase3.png", {198, 295}, 1.2f, 0.6f},
    {"Level_pint.png", {581, 295}, 1.6f, 0.3f},
};

const Vec2 kCentre(384, 512);

// Delay, bounce in from off-screen to `rest`, then two presses every 3 s.
void enterButton(Sprite* button, const Vec2& rest) {
    // The button lands 3 s after it is added: 2 s of waiting and 1 s of travel.
    button->runAction(Sequence::create(DelayTime::create(2.0f), EaseBounceOut::create(MoveTo::create(1.0f, rest))));
    button->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(3.0f), ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f),
        ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f))));
}

}  // namespace

Level_Screen* Level_Screen::create() { return buildLayer(new Level_Screen()); }

Scene* Level_Screen::scene() { return sceneWith<Level_Screen>(); }

// Clears the stack as well, so no scene pushed earlier stays beneath the next one.
void Level_Screen::leaveTo(Scene* next) { Director::getInstance()->replaceSceneAndClearStack(next); }

bool Level_Screen::init() {
    if (!Layer::init()) return false;

    AudioEngine::instance().stopAllEffects();
    comeFromHome = false;
    demoClass::setMainScreen(false);
    // A picker opened on the title just before it left must not leave us deaf.
    Touch_Off = 1;
    // Makes the back key leave the screen rather than try to close a picker.
    levelTemp = 0;

    setScaleY(0.9f);
    GoogleAnalytics::sendScreen("Mirrowen_Level_Screen");
    setTouchEnabled(true);
    demoClass::ZEPHPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    demoClass::ZEPHPromotion_ShowMoreButton();

    scheduleOnce(&Level_Screen::idle_action, 3.0f);

    background = Sprite::create("Level_backgrounds.png");
    background->setPosition(P(384, 512));
    background->setScale(1.0f, 1.3f);
    addChild(background, 0);

    backButton = Sprite::create("Level_back.png");
    backButton->setPosition(P(950, 952));
    backButton->setScale(1.0f, 0.85f);
    addChild(backButton, 0);
    enterButton(backButton, P(74, 952));

    languageButton = Sprite::create("main_multi.png");
    languageButton->setPosition(P(-300, 952));
    languageButton->setScale(1.0f, 0.85f);
    addChild(languageButton, 0);
    enterButton(languageButton, P(200, 952));

    for (int i = 1; i <= kItemCount; ++i) {
        Sprite* item = Sprite::create(kItems[i].file);
        item->setPosition(P(kCentre));
        // Starts invisible at the centre and grows to (0.9, 0.75) on the way out.
        item->setScale(0);
        item->setOpacity(255);
        addChild(item, 0);
        // The three spawned actions run together, and 1440 degrees is four full turns, so the item
        // ends upright. Growth lasts 2 s, twice as long as the move.
        item->runAction(Sequence::create(
            DelayTime::create(kItems[i].enterDelay),
            Spawn::create(EaseBounceOut::create(MoveTo::create(1.0f, P(kItems[i].rest))),
                          RotateTo::create(1.0f, 1440.0f), EaseBackOut::create(ScaleTo::create(2.0f, 0.9f, 0.75f)))));
        phaseItems[i] = item;
    }

    setTouchEnabled(false);
    // Matches the last landing: item 4 waits 1.6 s and travels for 1 s. A change to enterDelay
    // should be checked against this time.
    scheduleOnce(&Level_Screen::Set_MultyTouch, 2.6f);
    scheduleOnce(&Level_Screen::Set_Keypad_On, 2.0f);
    demoClass::ZEPHPromotion_ShowMoreButton();
    return true;
}

void Level_Screen::idle_action(float) {
    for (int i = 1; i <= kItemCount; ++i) {
        // One round is the pause plus 1.5 s of movement: 1.8 s for item 1 and 2.1 s for item 2. It
        // repeats until stopAllActions is called on the item.
        phaseItems[i]->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(kItems[i].idleDelay), JumpBy::create(0.5f, Vec2(0, 0), 20, 3),
                             ScaleTo::create(0.5f, 0.83f), ScaleTo::create(0.5f, 0.9f))));
    }
}

void Level_Screen::LevelSelectParticle(float) {
    ParticleSystem* glow = ParticleSystem::create("Level_Select_Continoue.plist");
    glow->setPosition(P(kCentre));
    glow->setScale(DesignScale());
    glow->setAutoRemoveOnFinish(true);
    addChild(glow, 4);
    ParticleSystem* steps = ParticleSystem::create("Level_Footprint_New.plist");
    steps->setPosition(P(kCentre));
    steps->setScale(DesignScale());
    steps->setAutoRemoveOnFinish(true);
    addChild(steps, 6);
    AudioEngine::instance().playEffect("particle 2.mp3");

    // Rejects numbers outside 1 to 4 before they are used as an index; row 0 has no sprite.
    if (selectedItem < 1 || selectedItem > kItemCount) return;
    for (int i = 1; i <= kItemCount; ++i) {
        if (i != selectedItem) phaseItems[i]->stopAllActions();
    }
    // Depth 5 puts the chosen item between the glow at 4 and the footprints at 6.
    reorderChild(phaseItems[selectedItem], 5);
}

void Level_Screen::Phase_Select(float) {
    // With isPop set, the scene beneath is resumed, with Timer_Value telling it so through shared
    // state. The flag is cleared first so that the next choice doesn't pop again.
    if (isPop) {
        Timer_Value = 1;
        isPop = false;
        Director::getInstance()->popScene();
    } else {
        leaveTo(Charcter_cat::scene());
    }
}

void Level_Screen::back_level() { leaveTo(HelloWorld::scene()); }

void Level_Screen::Change_Language() {
    // The picker opens in the same call as the press, so this screen's buttons are blocked at
    // once.
    Touch_Off = 2;
    languagePicker.reset(LanguageSelection::create());
    addChild(languagePicker.get(), 100);
}

void Level_Screen::Set_Keypad_On(float) {
    setKeypadEnabled(true);
    demoClass::ZEPHPromotion_ShowMoreButton();
}

void Level_Screen::Set_MultyTouch(float) { setTouchEnabled(true); }

void Level_Screen::ccTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = convertToNodeSpace(touches.front()->getLocation());
    if (Touch_Off != 1) return;

    if (backButton->boundingBox().containsPoint(touchLocation)) {
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().playEffect("other button.mp3");
        setTouchEnabled(false);
        back_level();
    }

    for (int i = 1; i <= kItemCount; ++i) {
        // The break at the end of the body means that at most one item is chosen per touch.
        if (!phaseItems[i]->boundingBox().containsPoint(touchLocation)) continue;
        setTouchEnabled(false);
        const bool paint = i == kPaintItem;
        if (paint) {
            // leaveTo clears the stack, so nothing remains to pop back to.
            isPop = false;
            bugs_done = 1;
        }
        selectedItem = i;
        Which_Phase = i;
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().playEffect("other button.mp3");
        // Entrance and idle actions also set position and scale, and would fight the gathering
        // move if left running.
        for (int j = 1; j <= kItemCount; ++j) phaseItems[j]->stopAllActions();
        reorderChild(phaseItems[i], 2);
        for (int j = 1; j <= kItemCount; ++j) {
            // Unchosen items shrink to nothing. The chosen one grows to 1.3, with the height held
            // to 1.15 for a salon phase.
            FiniteTimeAction* scale = j != i ? ScaleTo::create(1.0f, 0.0f)
                                      : paint ? ScaleTo::create(1.0f, 1.3f)
                                              : ScaleTo::create(1.0f, 1.3f, 1.15f);
            phaseItems[j]->runAction(Spawn::create(MoveTo::create(1.0f, P(kCentre)), scale));
        }
        scheduleOnce(&Level_Screen::LevelSelectParticle, 1.0f);
        if (paint) {
            leaveTo(PaintView::scene());
        } else {
            // Gathering takes 1 s, the particles start at that point, and about 3 s remain for
            // them before the scene changes.
            scheduleOnce(&Level_Screen::Phase_Select, 4.0f);
        }
        break;
    }

    if (languageButton->boundingBox().containsPoint(touchLocation)) {
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().playEffect("other button.mp3");
        languageButton->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)));
        Change_Language();
    }
}

void Level_Screen::ccTouchesMoved(const TouchSet& touches) {
    if (!touches.empty()) touchLocation = convertToNodeSpace(touches.front()->getLocation());
}

void Level_Screen::ccTouchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = convertToNodeSpace(touches.front()->getLocation());
    log("\n%1f*POSX,%1f*POSY", touchLocation.x, touchLocation.y);
}

void Level_Screen::keyBackClicked() {
    // levelTemp 1 means a picker is open, so back closes only that; otherwise it returns to the
    // title. The null check covers the flag being set without a picker held here.
    if (levelTemp == 1) {
        if (languagePicker) removeChild(languagePicker.get());
        languagePicker.reset();
        levelTemp = 0;
        demoClass::ZEPHPromotion_ShowMoreButton();
        Touch_Off = 1;
    } else {
        leaveTo(HelloWorld::scene());
        AudioEngine::instance().stopAllEffects();
    }
}
