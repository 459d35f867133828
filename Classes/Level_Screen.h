#pragma once
// Phase selection: salon phases 1 to 3 and the colouring book, a back button
// to the title and a language button.
#include "LanguageSelection.h"
#include "engine/engine.h"

class Level_Screen : public engine::Layer {
public:
    static constexpr int kItemCount = 4;
    static constexpr int kPaintItem = 4;

    static Level_Screen* create();
    static engine::Scene* scene();
    // Replaces the running scene and releases any scene waiting beneath it
    // (a salon paused under a pushed phase selection is never resumed).
    static void leaveTo(engine::Scene* next);
    bool init() override;

    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    void idle_action(float dt);
    void LevelSelectParticle(float dt);
    void Phase_Select(float dt);
    void back_level();
    void Change_Language();
    void Set_Keypad_On(float dt);
    void Set_MultyTouch(float dt);

    // The open picker (kept alive until the next one or the scene goes).
    engine::RefPtr<LanguageSelection> languagePicker;
    int selectedItem = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* backButton = nullptr;
    // Indexed by item number 1..4 (slot 0 unused).
    engine::Sprite* phaseItems[kItemCount + 1] = {};
    engine::Sprite* languageButton = nullptr;
    engine::Vec2 touchLocation;

protected:
    Level_Screen() = default;
};
