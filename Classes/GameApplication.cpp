/*
 * Starts the game and handles its moves between background and foreground. Launch runs in a fixed
 * order: analytics id, GL view, first-run settings, design resolution, language, and last the
 * splash scene, so the shared ScaleingRatio and LanguageID are set before a scene is built. Going
 * to the background mutes by volume alone, and coming back reads sound_flag to decide whether
 * music is heard again.
 */
#include "GameApplication.h"

#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "LanguageTable.h"
#include "SplashScreen.h"
#include "demoClass.h"
#include "engine/engine.h"

namespace {
struct FrameRatio {
    float width, height, ratio;
    const char* logLine;
};
// First matching frame size wins; any other frame gives 1.0.
constexpr FrameRatio kFrameRatios[] = {
    {1024, 600, 0.82f, nullptr},
    {960, 540, 0.8f, "S4 MINI"},
    {1776, 1080, 0.82f, nullptr},
    {1920, 1080, 0.8f, "TEst1 Done GALXY S4"},
    {1280, 720, 0.8f, "TEst1 Done GALXY S4"},
    {1280, 800, 0.85f, "TEst1 Done GALXY S4"},
};

// Sizes are compared exactly and in landscape order: 1280 by 800 gives 0.85, while 800 by 1280
// matches no row and gives 1.0.
float ratioForFrame(const engine::Size& frame) {
    for (const FrameRatio& r : kFrameRatios) {
        if (frame.width == r.width && frame.height == r.height) {
            if (r.logLine) engine::log("%s", r.logLine);
            return r.ratio;
        }
    }
    return 1.0f;
}

// An id stored as an empty string counts as missing, so the default is used for both.
std::string trackingId() {
    std::string id = engine::UserDefault::instance().getStringForKey(kTrackingIdKey);
    return id.empty() ? kDefaultTrackingId : id;
}
}  // namespace

bool GameApplication::launch() {
    GoogleAnalytics::setTrackerWithTrackingId(trackingId());

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->ensureOpenGLView();
    director->setViewAttached(true);

    // First run only when the flag is truly missing: a store that could not
    // answer may hold progress that the first-run values would overwrite.
    engine::UserDefault& store = engine::UserDefault::instance();
    if (!store.getBoolForKey("IsFirstTime")) {
        if (store.readFailed("IsFirstTime")) {
            engine::log("IsFirstTime could not be read: the first-run settings are left as they are");
        } else {
            store.setBoolForKey("IsFirstTime", true);
            store.setIntegerForKey("levelNoSeq", 1);
            store.flush();
        }
    }

    // Read before the design resolution is set; afterwards the window size is the fixed 768 by
    // 1024, which matches no row and would give 1.0.
    engine::Size frame = director->getWinSize();
    engine::log("SCREEN SIZE :: %f %f", frame.width, frame.height);
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    ScaleingRatio = ratioForFrame(frame);

    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();

    // A stored choice is an app index (English is 10), but the fallback is a device table index
    // (English is 13). HelloWorld::pickLanguage decides the value again with the mapping applied.
    if (store.getBoolForKey("IsLocalAppLanguage")) {
        LanguageID = appLanguageIndexFromStore(store.getIntegerForKey("MyMultiLanguageID"));
    } else {
        LanguageID = getCurrentLanguageID();
    }
    demoClass::My_LanguageCodeIs(LanguageID);

    director->runWithScene(SplashScreen::scene());
    return true;
}

void GameApplication::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    engine::AudioEngine::instance().setEffectsVolume(0.0f);
}

void GameApplication::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    // Music comes back at 0.3 only while sound_flag is 1; effects return to full volume either
    // way.
    engine::AudioEngine::instance().setBackgroundMusicVolume(sound_flag == 1 ? 0.3f : 0.0f);
    engine::AudioEngine::instance().setEffectsVolume(1.0f);
}

int GameApplication::getCurrentLanguage() {
    std::optional<std::string> code =
        engine::JavaBridge::instance().callStaticString(kEngineHelperClass, kDeviceLanguageMethod, kStringResultSig);
    // A missing result from Java becomes an empty code, which the table lookup turns into 13.
    return deviceLanguageIndexForCode(code.value_or(""));
}

int GameApplication::getCurrentLanguageID() { return getCurrentLanguage(); }

void GameApplication::ShowFullScreenAd() {
    engine::JavaBridge::instance().callStaticVoid(kEngineActivityClass, "showInterstitialAd", kVoidSig);
}
