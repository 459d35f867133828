/*
 * Builds each effect as a single sequence of scale steps and hands it to the sprite. Targets are
 * multiplied by POSX, POSY or DesignScale, so the effects end at the design size for the screen,
 * not at a raw scale of 1.
 */
#include "MyEffect.h"

#include "GlobalState.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

using engine::ScaleTo;

namespace {
// Five steps of t seconds, so t = 0.1 lasts 0.5 s. The middle steps alternate tall, wide, tall.
void jelly(engine::Sprite* sprite, float t, float firstScale) {
    float px = POSX(), py = POSY(), s = DesignScale();
    sprite->runAction(engine::Sequence::create(ScaleTo::create(t, firstScale), ScaleTo::create(t, 1 * px, 1.2f * py),
                                               ScaleTo::create(t, 1.2f * px, 1 * py),
                                               ScaleTo::create(t, 1 * px, 1.2f * py), ScaleTo::create(t, 1 * s)));
}
}  // namespace

void MyEffect::ShakingJelly(engine::Sprite* sprite, float t, float) { jelly(sprite, t, 1.2f * DesignScale()); }

void MyEffect::SimpleJelly(engine::Sprite* sprite, float t, float) { jelly(sprite, t, 1.2f); }

void MyEffect::SmartJelly(engine::Sprite* sprite, float a, float b) {
    float px = POSX(), py = POSY();
    sprite->runAction(engine::Sequence::create(ScaleTo::create(b, 1 * px, 0.4f * py),
                                               engine::EaseBackOut::create(ScaleTo::create(a, 1 * px, 1 * py))));
}

// Lasts d + 5t in all, as the jump takes 2t.
void MyEffect::BouncingJelly(engine::Sprite* sprite, float t, float d) {
    float px = POSX(), py = POSY();
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(d), ScaleTo::create(t, 1.2f * px, 0.9f * py), ScaleTo::create(t, 0.85f * px, 1 * py),
        engine::JumpBy::create(2 * t, engine::Vec2(0, 0), 25 * py, 1), ScaleTo::create(t, 1 * px, 1 * py)));
}
