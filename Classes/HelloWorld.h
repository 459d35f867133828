#pragma once
// Title scene: the localised title with the skeleton cat riding on it, the
// bathtub, and the play, sound and language buttons.
#include "LanguageSelection.h"
#include "engine/engine.h"

class HelloWorld : public engine::Layer {
public:
    static HelloWorld* create();
    static engine::Scene* scene();
    bool init() override;

    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    void Start_Sound(float dt);
    void Open_Level(float dt);
    void RndExpression(float dt);
    void Tap_Tittle();
    void Sound_Action();
    void Change_Language(float dt);
    void Set_Touch_On(float dt);
    void Set_Keypad_On(float dt);

    // The open picker (kept alive until the next one or the scene goes).
    engine::RefPtr<LanguageSelection> languagePicker;
    engine::Sprite* background = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* languageButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* bubblePart = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* bathtub = nullptr;
    engine::Sprite* bathtubFront = nullptr;
    engine::Sprite* shampooSprite = nullptr;
    engine::Sprite* brushSprite = nullptr;
    engine::SkeletonAnimation* titleCat = nullptr;
    engine::Vec2 touchLocation;
    engine::ParticleSystem* notesParticle = nullptr;

protected:
    HelloWorld() = default;

private:
    // The build, in order.
    void pickLanguage();
    void startState();
    void buildTitle();
    void buildButtons();
    void buildCat();
    void startTimers();
};
