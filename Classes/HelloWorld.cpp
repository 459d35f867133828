/*
 * Builds and runs the title screen. init picks the language, resets shared flags, creates the
 * sprites and finally starts timers that open sound, keypad and touch one after another. A touch
 * is converted to layer space and tested against the title and the three buttons; play leads to
 * Level_Screen after a delay, and the language button opens a picker on top of this layer. Two
 * separate locks govern input: the layer's own touch switch, and the shared Touch_Off, which must
 * be 1 for a press to count. Back closes the picker when levelTemp is 1.
 */
#include "HelloWorld.h"

#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "LanguageTable.h"
#include "Level_Screen.h"
#include "SceneLayer.h"
#include "demoClass.h"
#include "engine/app/Application.h"

using namespace engine;

namespace {

// Two presses of a button resting at (1, 0.85).
FiniteTimeAction* pulse() {
    // ScaleTo sets absolute values, so a button using this must rest at (1, 0.85), or it would
    // change size after the first press.
    return Sequence::create(ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f),
                            ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f));
}

// A bob in place: a jump of (0, 0), eased.
FiniteTimeAction* bob(float duration, float height) {
    return EaseBounceInOut::create(JumpBy::create(duration, Vec2(0, 0), height, 2));
}

Sprite* addSprite(Node* parent, const char* file, const Vec2& position) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Muting only lowers the volume, so the track keeps running and resumes audibly from where it has
// got to. Effects stay at full volume in both states.
void setMusicOn(bool on) {
    AudioEngine::instance().setBackgroundMusicVolume(on ? 0.3f : 0.0f);
    AudioEngine::instance().setEffectsVolume(1.0f);
}

// RndExpression draws its index with a modulus of 3, so that number has to change together with
// the length of this list.
const char* const kEyeAnimations[] = {"happy_eye_blink", "idle_eye_blink", "sad_eye_blink"};

}  // namespace

HelloWorld* HelloWorld::create() { return buildLayer(new HelloWorld()); }

Scene* HelloWorld::scene() { return sceneWith<HelloWorld>(); }

// The order matters: the title's file name needs LanguageID, the cat is attached to titleSprite,
// and startTimers may hide notesParticle, so each of these must exist before the step that uses
// it.
bool HelloWorld::init() {
    if (!Layer::init()) return false;

    pickLanguage();
    startState();
    buildTitle();
    buildButtons();
    buildCat();
    startTimers();
    return true;
}

// The language chosen in the app, else the device's.
void HelloWorld::pickLanguage() {
    UserDefault& store = UserDefault::instance();
    if (store.getBoolForKey("IsLocalAppLanguage")) {
        LanguageID = appLanguageIndexFromStore(store.getIntegerForKey("MyMultiLanguageID"));
        log("LanguageID IsLocalAppLanguage true %d", LanguageID);
    } else {
        Application* app = Application::getInstance();
        const int device = app ? app->getCurrentLanguage() : kDeviceLanguageEnglish;
        // The device index has to be mapped, since image names use the app's numbering. Device
        // code "en" is 13, maps to 10 and loads title10.png; without an Application object the
        // same English result is used.
        LanguageID = appLanguageIndexForDevice(device);
        log("LanguageID IsLocalAppLanguage false %d", LanguageID);
    }
    demoClass::My_LanguageCodeIs(LanguageID);
}

void HelloWorld::startState() {
    bugs_done = 1;
    setScaleY(0.9f);
    // 1 lets presses through and 2 blocks them while the picker is open. Resetting it here keeps a
    // block left by an earlier scene from carrying over.
    Touch_Off = 1;
    demoClass::setMainScreen(true);
    demoClass::ZEPHPromotion_ShowMoreButton();
    isPop = false;

    AudioEngine::instance().setBackgroundMusicVolume(0.3f);
    AudioEngine::instance().playBackgroundMusic("Mirrowen Saloon_Screen 1.mp3", true);
    // Touch stays off until Set_Touch_On runs at 3 s.
    setTouchEnabled(false);
}

// The background and the localised title dropping in, with its shampoo and brush.
void HelloWorld::buildTitle() {
    background = addSprite(this, "Main_bg_Ipad.png", P(384, 512));
    background->setScale(1.0f, 1.3f);

    titleSprite = addSprite(this, format("title%d.png", LanguageID).c_str(), P(395, 1500));
    titleSprite->runAction(RepeatForever::create(bob(10.0f, 5.0f)));
    // The title starts at y 1500, above the 1024-high design area, and falls to 790. The drop and
    // the four squeezes take 1.4 s, so they end before touch opens.
    titleSprite->runAction(Sequence::create(EaseBounceOut::create(MoveTo::create(1.0f, P(395, 790))),
                                            ScaleTo::create(0.1f, 1.0f, 0.9f), ScaleTo::create(0.1f, 1.0f, 1.0f),
                                            ScaleTo::create(0.1f, 1.0f, 0.9f), ScaleTo::create(0.1f, 1.0f, 1.0f)));
    // Shampoo and brush are children of the title, so their positions are in its space and they
    // move with it.
    shampooSprite = addSprite(titleSprite, "main_shampo.png", P(580, 327));
    brushSprite = addSprite(titleSprite, "main_brush.png", P(315, 72));
}

// The language button, the bathtub with the play button and its bubbles, the
// sound button (a radio).
void HelloWorld::buildButtons() {
    languageButton = addSprite(this, "main_multi.png", P(-300, 952));
    languageButton->setScale(1.0f, 0.85f);
    languageButton->runAction(Sequence::create(EaseBounceOut::create(MoveTo::create(1.0f, P(68, 952))), pulse()));
    languageButton->runAction(RepeatForever::create(Sequence::create(DelayTime::create(3.0f), pulse())));

    // Adding order sets the layering: the play button goes between the back and the front of the
    // tub, so moving one of these adds changes what covers it.
    bathtub = addSprite(this, "main_bathtub.png", P(394, 317));
    playButton = addSprite(this, "main_play.png", P(385, 454));
    playButton->setScale(1.0f, 0.85f);
    playButton->runAction(RepeatForever::create(Sequence::create(bob(5.0f, 10.0f), DelayTime::create(5.0f))));
    playButton->runAction(RepeatForever::create(Sequence::create(DelayTime::create(2.0f), pulse())));
    bathtubFront = addSprite(this, "main_bathtub1.png", P(394, 317));
    ParticleSystem* bubbles = ParticleSystem::create("Bubble_From_Bath_Particle.plist");
    bubbles->setPosition(P(367, 423));
    addChild(bubbles);

    soundButton = addSprite(this, "mian_radio.png", P(695, 207));
    soundButton->runAction(RepeatForever::create(bob(5.0f, 5.0f)));
    soundButton->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f),
                         ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f))));
}

// The skeleton cat riding on the title, and the radio's music notes.
void HelloWorld::buildCat() {
    bubblePart = addSprite(this, "mian_bubblepart1.png", P(200, 188));

    titleCat = SkeletonAnimation::createWithFile("cat_1.json", "cat_1.atlas", 1.0f);
    titleCat->setScale(0.45f, 0.45f);
    titleCat->setPosition(P(198, 178));
    // As a child of the title the cat drops and bobs with it, and (198, 178) is measured from the
    // title, not the screen.
    titleSprite->addChild(titleCat);

    notesParticle = ParticleSystem::create("Music_Notes_Particle.plist");
    notesParticle->setPosition(P(675, 217));
    addChild(notesParticle);
}

void HelloWorld::startTimers() {
    setMusicOn(sound_flag != 0);
    if (sound_flag == 0) notesParticle->setVisible(false);

    // Staggered opening: the voice at 1 s, the back key at 2 s and touch at 3 s.
    scheduleOnce(&HelloWorld::Start_Sound, 1.0f);
    scheduleOnce(&HelloWorld::Set_Touch_On, 3.0f);
    schedule(&HelloWorld::RndExpression, 3.0f, 0, 5.0f);

    log("sound_Flag = %d", sound_flag);
    setMusicOn(sound_flag == 1);
    scheduleOnce(&HelloWorld::Set_Keypad_On, 2.0f);
    // Level_Screen::init sets this back to false.
    comeFromHome = true;
    GoogleAnalytics::sendScreen("Mirrowen_HelloWorld");
}

void HelloWorld::Start_Sound(float) { AudioEngine::instance().playEffect("mirrowen.mp3"); }

void HelloWorld::Open_Level(float) {
    log("Enter 3");
    Director::getInstance()->replaceScene(Level_Screen::scene());
}

void HelloWorld::RndExpression(float) {
    const uint32_t r = Random::arc4random() % 3;
    titleCat->setTimeScale(0.6f);
    // Puts the slots back to their setup look first, so parts shown by the previous expression
    // don't linger in the next one.
    titleCat->setSlotsToSetupPose();
    // A null result means the skeleton lacks that animation; it is logged and the scene carries
    // on.
    if (!titleCat->setAnimation(0, kEyeAnimations[r], true)) {
        log("title cat has no animation %s", kEyeAnimations[r]);
    }
}

void HelloWorld::Tap_Tittle() {
    // Touch is off for 2 s, longer than the 0.4 s squeeze, so repeated taps can't pile up scale
    // actions or voices.
    setTouchEnabled(false);
    AudioEngine::instance().playEffect("mirrowen.mp3");
    scheduleOnce(&HelloWorld::Set_Touch_On, 2.0f);
    titleSprite->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f)));
}

void HelloWorld::Sound_Action() {
    // Any value other than 1 counts as off and switches to 1. The click below is heard in both
    // directions because setMusicOn leaves effects at full volume.
    if (sound_flag == 1) {
        sound_flag = 0;
        setMusicOn(false);
        notesParticle->setVisible(false);
    } else {
        sound_flag = 1;
        notesParticle->setVisible(true);
        setMusicOn(true);
    }
    AudioEngine::instance().playEffect("other button.mp3");
}

void HelloWorld::Change_Language(float) {
    // Blocks the title's own buttons while the picker lies over them at z-order 100;
    // keyBackClicked sets it back to 1.
    Touch_Off = 2;
    languagePicker.reset(LanguageSelection::create());
    addChild(languagePicker.get(), 100);
}

void HelloWorld::Set_Touch_On(float) { setTouchEnabled(true); }

void HelloWorld::Set_Keypad_On(float) { setKeypadEnabled(true); }

void HelloWorld::ccTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    // Only the first touch is used. Its position is stored even when Touch_Off then rejects the
    // press.
    touchLocation = convertToNodeSpace(touches.front()->getLocation());
    if (Touch_Off != 1) return;

    // The four tests are independent, so one touch inside two overlapping boxes triggers both
    // actions.
    if (titleSprite->boundingBox().containsPoint(touchLocation)) Tap_Tittle();
    if (soundButton->boundingBox().containsPoint(touchLocation)) Sound_Action();
    if (playButton->boundingBox().containsPoint(touchLocation)) {
        setTouchEnabled(false);
        log("Enter 1");
        AudioEngine::instance().playEffect("play button.mp3");
        playButton->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f)));
        ParticleSystem* burst = ParticleSystem::create("Necklace_Put_Particle.plist");
        burst->setPosition(P(384, 450));
        burst->setScale(DesignScale());
        // No pointer to the burst is kept, so it has to remove itself when it ends.
        burst->setAutoRemoveOnFinish(true);
        addChild(burst);
        // The 1 s wait leaves room for the 0.2 s press and the burst to show before the scene is
        // replaced.
        scheduleOnce(&HelloWorld::Open_Level, 1.0f);
        log("Enter 2");
    }
    if (languageButton->boundingBox().containsPoint(touchLocation)) {
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().playEffect("other button.mp3");
        languageButton->runAction(
            Sequence::create(ScaleTo::create(0.1f, 0.9f, 0.75f), ScaleTo::create(0.1f, 1.0f, 0.85f)));
        scheduleOnce(&HelloWorld::Change_Language, 1.0f);
    }
}

void HelloWorld::ccTouchesMoved(const TouchSet& touches) {
    if (!touches.empty()) touchLocation = convertToNodeSpace(touches.front()->getLocation());
}

void HelloWorld::ccTouchesEnded(const TouchSet& touches) {
    if (!touches.empty()) touchLocation = convertToNodeSpace(touches.front()->getLocation());
}

void HelloWorld::keyBackClicked() {
    if (levelTemp == 1) {
        Touch_Off = 1;
        // Removal needs the pointer, so it comes before the reset that drops this scene's
        // reference.
        if (languagePicker) removeChild(languagePicker.get());
        languagePicker.reset();
        levelTemp = 0;
        demoClass::setMainScreen(true);
        demoClass::ZEPHPromotion_ShowMoreButton();
    } else {
        demoClass::getInstance();
    }
}
