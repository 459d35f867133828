/*
 * Installs a sink that records log calls as text and checks that priority, tag and printf-style
 * arguments reach it.
 */
#include <gtest/gtest.h>

#include "engine/platform/AndroidLog.h"

namespace {

TEST(AndroidLogTest, SinkGetsPriorityTagAndFormattedText) {
    std::vector<std::string> got;
    engine::setAndroidLogSink([&](int prio, const std::string& tag, const std::string& text) {
        got.push_back(std::to_string(prio) + "|" + tag + "|" + text);
    });
    engine::androidLog(engine::ANDROID_LOG_DEBUG, "GoogleAnalyticsJni", "called");
    engine::androidLog(engine::ANDROID_LOG_ERROR, "t", "%d View Scale %s", 91, "x");
    // Taken out before the test ends, because the sink holds a reference to a local vector.
    engine::setAndroidLogSink(nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"3|GoogleAnalyticsJni|called", "6|t|91 View Scale x"}));
}

}  // namespace
