/*
 * Shows a still picture while one delayed call waits to move on. init mutes the music, hides the
 * Java-side promotion button and schedules RunMyScene, which starts the looping track and swaps in
 * the HelloWorld scene. Touches don't shorten the wait: they just update touchLocation, which is
 * logged when a finger lifts.
 */
#include "SplashScreen.h"

#include "GlobalState.h"
#include "HelloWorld.h"
#include "SceneLayer.h"
#include "demoClass.h"

SplashScreen* SplashScreen::create() { return buildLayer(new SplashScreen()); }

engine::Scene* SplashScreen::scene() { return sceneWith<SplashScreen>(); }

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    engine::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    demoClass::ZEPHPromotion_HideMoreButton();
    setTouchEnabled(true);

    splashSprite = engine::Sprite::create("splash_pelmora.png");
    splashSprite->setPosition(P(384, 512));
    splashSprite->setScale(POSX(), POSY());
    addChild(splashSprite);

    scheduleOnce(&SplashScreen::RunMyScene, 2.0f);
    return true;
}

void SplashScreen::RunMyScene(float) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The track starts at the volume 0 that init left, then rises to 0.3.
    audio.playBackgroundMusic("main screen.mp3", true);
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
    engine::Director::getInstance()->replaceScene(HelloWorld::scene());
}

void SplashScreen::keepTouch(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchLocation = convertTouchToNodeSpace(touches.front());
}

void SplashScreen::ccTouchesBegan(const engine::TouchSet& touches) { keepTouch(touches); }

void SplashScreen::ccTouchesMoved(const engine::TouchSet& touches) { keepTouch(touches); }

void SplashScreen::ccTouchesEnded(const engine::TouchSet& touches) {
    keepTouch(touches);
    engine::log("============================================");
    // Rounded to whole units: (100.4, 50.6) logs as ccp(POSX*100,POSY*51).
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchLocation.x, touchLocation.y);
    engine::log("============================================");
}
