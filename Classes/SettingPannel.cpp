/*
 * Builds a gear button with a levels and a sound picture stacked beneath it at the same resting
 * spot. A gear tap reaches Menu_Action, which unfolds or folds the two through OpenSettingPannel
 * and then ignores further taps for a second. While they are unfolded, ccTouchesBegan tests them
 * itself: one flips the global sound_flag, the other sends both home and schedules jump_level to
 * change the scene. Between tabtool and viewPannel, panelHidden blocks both the gear and the
 * pictures.
 */
#include "SettingPannel.h"

#include "GlobalState.h"
#include "Level_Screen.h"
#include "SceneLayer.h"

using namespace engine;

namespace {

constexpr float kButtonX = 710;
constexpr float kRestY = 950;
constexpr float kSoundOpenY = 730;
constexpr float kLevelsOpenY = 844;
constexpr float kMusicOn = 0.3f;

const char* const kTapSound = "tap button.mp3";
const char* const kSoundOnPicture = "settingPanelSound-on.png";
const char* const kSoundOffPicture = "settingPanelSound-off.png";

// A turn with a bounce-out move to `target`, both over their own durations.
FiniteTimeAction* turnAndMove(float turnTime, float moveTime, Vec2 target) {
    // Both run at once, so the whole action lasts as long as the longer of the two.
    return Spawn::create(RotateBy::create(turnTime, 360), EaseBounceOut::create(MoveTo::create(moveTime, target)));
}

}  // namespace

SettingPannel* SettingPannel::create() { return buildLayer(new SettingPannel()); }

bool SettingPannel::init() {
    if (!Layer::init()) return false;
    panelOpen = false;
    tapGuard = false;
    panelHidden = false;

    gearItem = MenuItemImage::create("settingPanelsettings.png", "settingPanelsettings.png", this,
                                     &SettingPannel::Menu_Action);
    if (gearItem) {
        gearItem->setScale(POSX(), POSY());
        gearItem->setTag(kGearTag);
        gearMenu = Menu::create(gearItem);
    }
    // This also covers a failed gear picture, since gearMenu then keeps its initial null.
    if (gearMenu) {
        gearMenu->setPosition(P(kButtonX, kRestY));
        addChild(gearMenu, 20);
    } else {
        engine::log("SettingPannel: gear button could not be made, skipped");
    }

    levelsSprite = Sprite::create("settingPanelmenu.png");
    soundSprite = Sprite::create(kSoundOnPicture);
    for (Sprite* button : {levelsSprite, soundSprite}) {
        if (!button) {
            engine::log("SettingPannel: button picture could not be made, skipped");
            continue;
        }
        button->setPosition(P(kButtonX, kRestY));
        button->setScale(POSX(), POSY());
        addChild(button, 15);
    }

    AudioEngine& audio = AudioEngine::instance();
    engine::log("sound_Flag = %d", sound_flag);
    // sound_flag is a global that outlives the panel, so a new panel starts with the last choice.
    // It governs only the music; effects stay at full volume.
    if (sound_flag == 1) {
        if (soundSprite) soundSprite->setTexture(kSoundOnPicture);
        audio.setBackgroundMusicVolume(kMusicOn);
    } else {
        audio.setBackgroundMusicVolume(0);
        if (soundSprite) soundSprite->setTexture(kSoundOffPicture);
    }
    audio.setEffectsVolume(1);

    setTouchEnabled(true);
    scheduleOnce(&SettingPannel::Set_Keypad_On, 2.0f);
    return true;
}

void SettingPannel::tabtool() {
    // panelOpen is left alone, so viewPannel brings the buttons back folded or unfolded, just as
    // they were.
    panelHidden = true;
    for (Node* button : {static_cast<Node*>(gearItem), static_cast<Node*>(levelsSprite),
                         static_cast<Node*>(soundSprite)}) {
        if (button) button->setVisible(false);
    }
}

void SettingPannel::viewPannel() {
    for (Node* button : {static_cast<Node*>(gearItem), static_cast<Node*>(levelsSprite),
                         static_cast<Node*>(soundSprite)}) {
        if (button) button->setVisible(true);
    }
    panelHidden = false;
}

void SettingPannel::Menu_Action(Ref* sender) {
    AudioEngine::instance().stopAllEffects();
    AudioEngine::instance().playEffect(kTapSound);
    auto* item = dynamic_cast<Node*>(sender);
    const int tag = item ? item->getTag() : kNodeTagInvalid;
    engine::log("Log==%d", tag);
    if (tag == kGearTag && !panelHidden && settingPanelFlag && !tapGuard) {
        OpenSettingPannel();
        // The one-second guard outlasts the longest unfold, 0.9 seconds, so a fold cannot start
        // while the buttons are still moving out.
        tapGuard = true;
        scheduleOnce(&SettingPannel::WaitForMultiTouch, 1.0f);
    }
}

void SettingPannel::OpenSettingPannel() {
    if (!levelsSprite || !soundSprite) return;
    if (panelOpen) {
        panelOpen = false;
        for (Sprite* button : {levelsSprite, soundSprite}) {
            Action* fold = button->runAction(turnAndMove(0.7f, 0.7f, P(kButtonX, kRestY)));
            fold->setTag(kMoveActionTag);
        }
        return;
    }
    press(gearItem);
    soundSprite->runAction(turnAndMove(0.7f, 0.7f, P(kButtonX, kSoundOpenY)))->setTag(kMoveActionTag);
    levelsSprite->runAction(turnAndMove(0.8f, 0.9f, P(kButtonX, kLevelsOpenY)))->setTag(kMoveActionTag);
    panelOpen = true;
}

void SettingPannel::WaitForMultiTouch(float) { tapGuard = false; }

void SettingPannel::jump_level(float) {
    Director* director = Director::getInstance();
    // Coming from the painting view, the current scene is replaced and the flag used up. Otherwise
    // the level screen is pushed on top, which keeps the current scene on the stack, and isPop
    // records that.
    if (fromPaintView) {
        fromPaintView = false;
        director->replaceScene(Level_Screen::scene());
        return;
    }
    isPop = true;
    director->pushScene(Level_Screen::scene());
}

void SettingPannel::Set_Keypad_On(float) { setKeypadEnabled(true); }

void SettingPannel::press(Node* button) {
    if (!button) return;
    const float ds = DesignScale();
    // Dips to 80 percent of the design scale and springs back to it, whatever scale the button had
    // before.
    button->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.2f, 0.8f * ds)),
                                       EaseBounceOut::create(ScaleTo::create(0.5f, ds))));
}

void SettingPannel::recordTouch(const TouchSet& touches) {
    if (touches.empty() || !touches.front()) return;
    panelTouch = convertToNodeSpace(touches.front()->getLocation());
}

void SettingPannel::ccTouchesBegan(const TouchSet& touches) {
    recordTouch(touches);
    // Folded buttons lie under the gear, so without the panelOpen test a tap on the gear would
    // also flip the sound.
    if (touches.empty() || !panelOpen || panelHidden || !levelsSprite || !soundSprite) return;
    AudioEngine& audio = AudioEngine::instance();

    if (soundSprite->boundingBox().containsPoint(panelTouch)) {
        audio.playEffect(kTapSound);
        press(soundSprite);
        if (sound_flag == 1) {
            soundSprite->setTexture(kSoundOffPicture);
            audio.setBackgroundMusicVolume(0);
            sound_flag = 0;
        } else {
            soundSprite->setTexture(kSoundOnPicture);
            audio.setBackgroundMusicVolume(kMusicOn);
            sound_flag = 1;
        }
        audio.setEffectsVolume(1);
    }

    if (levelsSprite->boundingBox().containsPoint(panelTouch)) {
        audio.playEffect(kTapSound);
        press(levelsSprite);
        // An unfold still running would add its remaining move to the jump home.
        for (Sprite* button : {levelsSprite, soundSprite}) {
            button->stopActionByTag(kMoveActionTag);
            // Stopping mid-turn leaves a partial angle, and the full turn below would only add to
            // it: from 200 degrees it would end at 560, still tilted by 200.
            button->setRotation(0);
            button->runAction(turnAndMove(0, 0, P(kButtonX, kRestY)))->setTag(kMoveActionTag);
        }
        // Closed here rather than in jump_level, so a second tap on the buttons during the
        // half-second wait fails the panelOpen test and starts nothing.
        panelOpen = false;
        scheduleOnce(&SettingPannel::jump_level, 0.5f);
    }
}

void SettingPannel::ccTouchesMoved(const TouchSet& touches) { recordTouch(touches); }

void SettingPannel::ccTouchesEnded(const TouchSet& touches) { recordTouch(touches); }
