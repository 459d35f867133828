#pragma once
// Small helpers shared by the salon's touch and effect sources: the hit tests
// (boxes in the parent's space, edges included), parking, reused particles and
// the settings panel's two switches.
#include <initializer_list>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "SettingPannel.h"
#include "engine/engine.h"

namespace salon {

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

// Nodes out of use wait at the raw park point far off-screen.
inline const engine::Vec2 kParkPoint(Charcter_cat::kPark, Charcter_cat::kPark);

inline void park(std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes) place(node, kParkPoint);
}

// Tag of a menu call-back's sender; 0 when it is no node.
inline int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

// The phase-1 progress bar and its back parked.
inline void parkBar(Charcter_cat& c) { park({c.p1ProgressBar, c.p1ProgressBarBack}); }

// A `width` by `height` rectangle whose corner (not centre) is the centre of the node's box.
inline engine::Rect fromCentreOf(const engine::Node* node, float width, float height) {
    if (!node) return engine::Rect();
    const engine::Rect box = node->boundingBox();
    return engine::Rect(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2, width, height);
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

// One emitter serves every use of `kept`: made and added to `parent` at `z` the
// first time, shown and restarted later. Null (logged) when none can be made.
inline engine::ParticleSystem* reuseParticle(engine::ParticleSystem*& kept, const char* plist, engine::Node* parent,
                                             int z) {
    if (kept) {
        kept->resetSystem();
        kept->setVisible(true);
        return kept;
    }
    kept = engine::ParticleSystem::create(plist);
    if (!kept) {
        engine::log("Charcter_cat: particle %s could not be made, skipped", plist);
        return nullptr;
    }
    parent->addChild(kept, z);
    return kept;
}

// The cat is afraid of a sharp tool once per re-arm: sad after 1 s, re-armed after 2 s.
inline void scareCat(Charcter_cat& c) {
    if (!c.catMayReact) return;
    c.catMayReact = false;
    c.catReacted = true;
    c.scheduleOnce(&Charcter_cat::p1_touch_on_off_aftr_exp, 2);
    c.scheduleOnce(&Charcter_cat::Sad_Expression, 1);
}

// The scissors' snip frames: three open-close runs.
inline std::vector<std::string> snipFrames() {
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) frames.insert(frames.end(), {"sc2.png", "sc3.png", "sc1.png"});
    return frames;
}

inline unsigned playEffect(const char* file, bool loop = false) {
    return engine::AudioEngine::instance().playEffect(file, loop);
}

inline void stopAllEffects() { engine::AudioEngine::instance().stopAllEffects(); }

}  // namespace salon
