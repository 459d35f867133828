#pragma once
// Language picker: a popup of eleven language buttons over the title or the
// phase selection, with a dimmed backdrop and a close button.
#include "engine/engine.h"

class LanguageSelection : public engine::Layer {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kBackdropTag = 1000;
    static constexpr int kCloseTag = 1001;

    static LanguageSelection* create();
    bool init() override;

    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;

    void Button_TouchMethod(engine::Ref* sender);

    engine::MenuItemImage* backdropItem = nullptr;
    engine::Menu* backdropMenu = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItemImage* languageItems[kLanguageCount] = {};
    engine::Menu* languageMenus[kLanguageCount] = {};
    engine::Vec2 pickerTouch;

protected:
    LanguageSelection() = default;
};
