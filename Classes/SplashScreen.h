#pragma once
// First scene of the process: the splash picture for 2 s, then the title.
#include "engine/engine.h"

class SplashScreen : public engine::Layer {
public:
    static SplashScreen* create();
    static engine::Scene* scene();
    bool init() override;

    // Leaves the splash for the title.
    void RunMyScene(float dt);

    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;

    // Last touch, in the layer's space.
    engine::Vec2 touchLocation;
    engine::Sprite* splashSprite = nullptr;

protected:
    SplashScreen() = default;

private:
    void keepTouch(const engine::TouchSet& touches);
};
