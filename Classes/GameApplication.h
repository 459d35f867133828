#pragma once
// The application object: launch (engine set-up, first-run settings, language,
// splash) and the background and foreground steps.
#include "engine/app/Application.h"

// Settings key of the analytics tracking id ("UA-XXXXXXXX-X"), and the id used
// when the store has none.
inline constexpr const char* kTrackingIdKey = "AnalyticsTrackingId";
inline constexpr const char* kDefaultTrackingId = "UA-00000000-1";

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
    // Device language index 0..54 (13 when the device code isn't in the table).
    int getCurrentLanguage() override;
    int getCurrentLanguageID();

    // The engine activity's full-screen ad.
    static void ShowFullScreenAd();
};
