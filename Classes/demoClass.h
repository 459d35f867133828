#pragma once
// Static calls from the scenes to the app's Java side: promotion button,
// home-screen popup, full-screen ad, language, and the banner scaling.
// A Java method that can't be found is skipped without a log.

// Java classes the native side calls (JNI class paths).
// The app's activity class.
inline constexpr const char* kAppActivityClass = "com/pelmora/mirrowen/Mirrowen";
// The engine's activity class: full-screen ads.
inline constexpr const char* kEngineActivityClass = "com/pelmora/engine/GameActivity";
// The engine's analytics class: tracker id and screen views.
inline constexpr const char* kAnalyticsClass = "com/pelmora/engine/GameAnalytics";
// The engine's utility class: reports the device language code.
inline constexpr const char* kEngineHelperClass = "com/pelmora/engine/GameHelper";
inline constexpr const char* kDeviceLanguageMethod = "getCurrentLanguage";

// Signature of the app activity's static methods returning the activity itself.
inline constexpr const char* kActivitySig = "()Lcom/pelmora/mirrowen/Mirrowen;";
inline constexpr const char* kStringVoidSig = "(Ljava/lang/String;)V";
inline constexpr const char* kVoidSig = "()V";
inline constexpr const char* kStringResultSig = "()Ljava/lang/String;";

class demoClass {
public:
    demoClass() = delete;

    static void ZEPHPromotion_ShowMoreButton();
    static void ZEPHPromotion_HideMoreButton();
    // "mainScreenTrue" when on, "mainScreenFalse" when off.
    static void ZEPHPromotion_ShowHomeScreenPopup(bool on);
    static void setMainScreen(bool on);
    static void ShowFullScreenAd();
    // Sends the language index as decimal text.
    static void My_LanguageCodeIs(int index);
    static void getInstance();
    // Scales the running scene for the banner room in `ScalePixels`.
    static void ScaleMyView_Global();
};
