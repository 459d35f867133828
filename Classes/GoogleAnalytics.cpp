/*
 * Forwards the tracking id and screen names to static Java methods through the bridge, and writes
 * debug lines to the Android log.
 */
#include "GoogleAnalytics.h"

#include "demoClass.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/JavaBridge.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    // A failed call is logged and goes no further: the method returns nothing, so launch carries
    // on without knowing.
    if (!engine::JavaBridge::instance().callStaticVoid(kAnalyticsClass, "setTrackerWithTrackingId", kStringVoidSig,
                                                       {trackingId})) {
        engine::androidLog(engine::ANDROID_LOG_DEBUG, kTag, "Failed to find static method of setTrackerWithTrackingId");
    }
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    engine::androidLog(engine::ANDROID_LOG_DEBUG, kTag, "called");
    if (!engine::JavaBridge::instance().callStaticVoid(kAnalyticsClass, "sendScreen", kStringVoidSig, {screenName})) {
        engine::androidLog(engine::ANDROID_LOG_DEBUG, kTag, "Failed to find static method of sendScreen");
    }
}
