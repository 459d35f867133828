#pragma once
// Small helpers shared by the salon's touch and effect sources: design points,
// the hit tests (boxes in the parent's space, edges included) and the settings
// panel's two switches.
#include "GlobalState.h"
#include "SettingPannel.h"
#include "engine/engine.h"

namespace salon {

// A design point under the current layout factors.
inline engine::Vec2 at(float x, float y) { return engine::Vec2(x * POSX(), y * POSY()); }

// The node's box contains the point.
inline bool contains(const engine::Node* node, const engine::Vec2& point) {
    return node && node->boundingBox().containsPoint(point);
}

// The node's box overlaps the rectangle (left, bottom, width, height).
inline bool overlaps(const engine::Node* node, const engine::Rect& rect) {
    return node && node->boundingBox().intersectsRect(rect);
}

inline bool overlaps(const engine::Node* a, const engine::Node* b) {
    return a && b && a->boundingBox().intersectsRect(b->boundingBox());
}

inline void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

inline void place(engine::Node* node, const engine::Vec2& position) {
    if (node) node->setPosition(position);
}

inline void stop(engine::Node* node) {
    if (node) node->stopAllActions();
}

inline void zOrder(engine::Node* node, int z) {
    if (node) node->setZOrder(z);
}

inline void setOpacity(engine::Node* node, int opacity) {
    if (node) node->setOpacity(opacity);
}

inline void run(engine::Node* node, engine::Action* action) {
    if (node && action) node->runAction(action);
}

inline void percent(engine::ProgressTimer* bar, float value) {
    if (bar) bar->setPercentage(value);
}

inline float percentOf(const engine::ProgressTimer* bar) { return bar ? bar->getPercentage() : 0; }

// The settings panel's buttons hidden (tabtool) or shown again (viewPannel).
inline void tabtool() {
    if (settingPannelPhase) settingPannelPhase->tabtool();
}

inline void viewPannel() {
    if (settingPannelPhase) settingPannelPhase->viewPannel();
}

inline unsigned playEffect(const char* file, bool loop = false) {
    return engine::AudioEngine::instance().playEffect(file, loop);
}

inline void stopAllEffects() { engine::AudioEngine::instance().stopAllEffects(); }

}  // namespace salon
