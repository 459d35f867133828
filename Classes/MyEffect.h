#pragma once
// Squash-and-stretch effects on a sprite. Each starts one sequence at once,
// beside whatever the sprite already runs.
#include "engine/core/Sprite.h"

class MyEffect {
public:
    MyEffect() = delete;
    // Five scale-tos of t seconds; ends at scale 1. The third argument is unused.
    static void ShakingJelly(engine::Sprite* sprite, float t, float unused);
    // As ShakingJelly, but the first step goes to a plain 1.2.
    static void SimpleJelly(engine::Sprite* sprite, float t, float unused);
    // Squash to 0.4 of the height in b seconds, spring back in a seconds.
    static void SmartJelly(engine::Sprite* sprite, float a, float b);
    // After d seconds: stretch, squash, a jump on the spot, back to scale 1.
    static void BouncingJelly(engine::Sprite* sprite, float t, float d);
};
