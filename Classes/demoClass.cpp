/*
 * Forwards static C++ calls to the app's Java activity through JavaBridge. Calls without arguments
 * share callActivity, the language call goes to the bridge itself because it passes a string, and
 * the full-screen ad is handed to GameApplication. ScaleMyView_Global works natively: it squeezes
 * the running scene vertically and stores the scale.
 */
#include "demoClass.h"

#include <cmath>
#include <string>

#include "GameApplication.h"
#include "GlobalState.h"
#include "engine/engine.h"

namespace {
// `method` must name a static Java method that takes nothing and returns the activity, since
// kActivitySig is used for each call.
void callActivity(const char* method) {
    // Made once: the salon calls this every frame.
    static const std::string activity(kAppActivityClass), signature(kActivitySig);
    engine::JavaBridge::instance().callStaticObject(activity, method, signature);
}
}  // namespace

void demoClass::ZEPHPromotion_ShowMoreButton() { callActivity("showMore"); }

void demoClass::ZEPHPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::ZEPHPromotion_ShowHomeScreenPopup(bool on) { callActivity(on ? "mainScreenTrue" : "mainScreenFalse"); }

void demoClass::setMainScreen(bool on) { ZEPHPromotion_ShowHomeScreenPopup(on); }

void demoClass::ShowFullScreenAd() { GameApplication::ShowFullScreenAd(); }

void demoClass::My_LanguageCodeIs(int index) {
    engine::JavaBridge::instance().callStaticVoid(kAppActivityClass, "call_multilang", kStringVoidSig,
                                                  {std::to_string(index)});
}

void demoClass::getInstance() {
    engine::log("Open Web View......");
    callActivity("getInstance");
    engine::log("Back Key Click");
}

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("ScaleMyView: no running scene yet, banner room %d kept", ScalePixels);
        return;
    }
    bool bottom = engine::UserDefault::instance().getBoolForKey("Ad_Gravity_Bottom");
    // Single-precision division, double-precision addition, float result.
    float ratio = static_cast<float>(ScalePixels) / 100.0f;
    float s;
    if (bottom) {
        // Anchored at its top edge, the shrinking scene frees room at the bottom; the other branch
        // does the reverse. With ScalePixels 90, s is 0.90 + 0.01 = 0.91.
        scene->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        s = static_cast<float>(static_cast<double>(ratio) + 0.01);
    } else {
        scene->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        s = static_cast<float>(std::fabs(static_cast<double>(ratio) + 0.01));
    }
    engine::log("Scale : %f", s);
    // An unchanged scale starts no new action and writes no settings.
    if (s == scene->getScaleY()) return;
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setFloatForKey("Scale_Ratio", s);
    store.flush();
    engine::log("Scale : %f", store.getFloatForKey("Scale_Ratio"));
}
