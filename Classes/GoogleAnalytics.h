#pragma once
// Analytics facade: the tracker id at launch and one screen view per scene
// build. Logs under the Android tag "GoogleAnalyticsJni".
#include <string>

class GoogleAnalytics {
public:
    GoogleAnalytics() = delete;
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void sendScreen(const std::string& screenName);
};
