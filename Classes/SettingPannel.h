#pragma once
// The salon's settings panel: a gear in the top right corner that unfolds a
// sound switch and a levels button (back to the phase selection). The salon
// hides the three buttons with tabtool() while a tool is in use and shows them
// again with viewPannel().
#include "engine/engine.h"

class SettingPannel : public engine::Layer {
public:
    static constexpr int kGearTag = 10;

    static SettingPannel* create();

    ~SettingPannel() override = default;
    bool init() override;
    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    // Does nothing.
    void keyBackClicked() override {}

    void tabtool();
    void viewPannel();
    void Menu_Action(engine::Ref* sender);
    void OpenSettingPannel();
    void WaitForMultiTouch(float dt = 0);
    void jump_level(float dt = 0);
    void Set_Keypad_On(float dt = 0);

    bool panelOpen = false;
    bool tapGuard = false;
    bool panelHidden = false;
    engine::Sprite* levelsSprite = nullptr;
    engine::Sprite* soundSprite = nullptr;
    engine::MenuItemImage* gearItem = nullptr;
    engine::Menu* gearMenu = nullptr;
    engine::Vec2 panelTouch;

protected:
    SettingPannel() = default;

private:
    // Tag of the fold and unfold moves, so a levels tap can stop them.
    static constexpr int kMoveActionTag = 7001;
    void press(engine::Node* button);
    void recordTouch(const engine::TouchSet& touches);
};
