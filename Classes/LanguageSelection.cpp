/*
 * Builds the language popup as a set of separate menus and turns a press on one of them into
 * either a closed popup or a stored language and a fresh title scene. The backdrop, close button
 * and language items share one callback, Button_TouchMethod, which tells them apart by tag. Two
 * globals tie the popup to the screen beneath: init sets levelTemp to 1, and both ways out through
 * the callback put it back to 0 and set Touch_Off to 1, which Level_Screen needs before it reacts
 * to touches again.
 */
#include "LanguageSelection.h"

#include "GlobalState.h"
#include "HelloWorld.h"
#include "Level_Screen.h"
#include "SceneLayer.h"
#include "demoClass.h"

using namespace engine;

namespace {

// Button places by tag (app language index).
const Vec2 kLanguagePlaces[LanguageSelection::kLanguageCount] = {
    {180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240},
};

}  // namespace

LanguageSelection* LanguageSelection::create() { return buildLayer(new LanguageSelection()); }

bool LanguageSelection::init() {
    if (!Layer::init()) return false;

    demoClass::setMainScreen(false);
    // Level_Screen::keyBackClicked reads 1 as an open picker, so the back key then closes the
    // popup instead of leaving the screen.
    levelTemp = 1;
    demoClass::ZEPHPromotion_HideMoreButton();
    setTouchEnabled(true);

    // The backdrop's menu swallows every touch on the dimmed picture.
    backdropItem = MenuItemImage::create("PopUp_Bg.png", "PopUp_Bg.png", this, &LanguageSelection::Button_TouchMethod);
    backdropItem->setScale(1.0f);
    // This tag, 1000, matches neither branch of Button_TouchMethod, so a tap on the backdrop is
    // taken and has no effect.
    backdropItem->setTag(kBackdropTag);
    backdropItem->setOpacity(150);
    backdropMenu = Menu::create(backdropItem);
    backdropMenu->setPosition(P(384, 512));
    backdropItem->setPosition(0, 0);
    addChild(backdropMenu);

    Sprite* box = Sprite::create("PopUp_Box.png");
    const Size& size = backdropItem->getContentSize();
    // The box is a child of the backdrop item, so its place counts from that item's corner and
    // half the content size centres it.
    box->setPosition(size.width / 2, size.height / 2);
    backdropItem->addChild(box);

    closeItem = MenuItemImage::create("PopUp_Close.png", "PopUp_Close.png", this, &LanguageSelection::Button_TouchMethod);
    closeItem->setScale(1.0f, 0.75f);
    closeItem->setTag(kCloseTag);
    closeMenu = Menu::create(closeItem);
    closeMenu->setPosition(P(675, 850));
    closeItem->setPosition(0, 0);
    addChild(closeMenu);

    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string file = format("Language_%d.png", i);
        languageItems[i] = MenuItemImage::create(file, file, this, &LanguageSelection::Button_TouchMethod);
        languageItems[i]->setScale(0.7f, 0.6f);
        // The tag doubles as the app language index and the number in the file name, so the
        // callback can store it without a lookup.
        languageItems[i]->setTag(i);
        languageItems[i]->setPosition(0, 0);
        languageMenus[i] = Menu::create(languageItems[i]);
        addChild(languageMenus[i]);
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        languageMenus[i]->setPosition(P(kLanguagePlaces[i]));
    }
    return true;
}

void LanguageSelection::Button_TouchMethod(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();

    if (tag == kCloseTag) {
        if (comeFromHome) {
            demoClass::setMainScreen(true);
            demoClass::setMainScreen(true);
            demoClass::ZEPHPromotion_ShowMoreButton();
            log("comeFromHome=true");
        } else {
            demoClass::setMainScreen(false);
            log("comeFromHome=false");
        }
        demoClass::ZEPHPromotion_ShowMoreButton();
        levelTemp = 0;
        Touch_Off = 1;
        demoClass::ZEPHPromotion_ShowMoreButton();
        // Removed from inside our own menu's callback: live until the frame ends.
        retain();
        autorelease();
        removeFromParent();
        AudioEngine::instance().playEffect("other button.mp3");
    } else if (tag >= 0 && tag < kLanguageCount) {
        // The tag is the language itself: tag 2 sets LanguageID to 2, German, and stores 2.
        LanguageID = tag;
        AudioEngine::instance().playEffect("other button.mp3");
        // The id before the flag: a kill between the two never leaves the flag without its id.
        UserDefault& store = UserDefault::instance();
        store.setIntegerForKey("MyMultiLanguageID", tag);
        store.flush();
        store.setBoolForKey("IsLocalAppLanguage", true);
        store.flush();
        levelTemp = 0;
        Touch_Off = 1;
        // LanguageID and the store already hold the choice when HelloWorld::scene() is called, so
        // the new title is built after the change, not before it.
        Level_Screen::leaveTo(HelloWorld::scene());
        demoClass::My_LanguageCodeIs(LanguageID);
    }
}

void LanguageSelection::ccTouchesBegan(const TouchSet& touches) {
    if (!touches.empty()) pickerTouch = touches.front()->getLocation();
}

void LanguageSelection::ccTouchesMoved(const TouchSet& touches) {
    if (!touches.empty()) pickerTouch = touches.front()->getLocation();
}

void LanguageSelection::ccTouchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    pickerTouch = touches.front()->getLocation();
    log("X==%f ,%f", pickerTouch.x, pickerTouch.y);
}
