package com.pelmora.engine;

import com.pelmora.test.Recorder;

/** Stand-in for the engine's analytics class (left off the class path to test its absence). */
public final class GameAnalytics {
    private GameAnalytics() {}

    public static void setTrackerWithTrackingId(String id) {
        Recorder.record("GameAnalytics", "setTrackerWithTrackingId", "(Ljava/lang/String;)V", id);
    }

    public static void sendScreen(String name) {
        Recorder.record("GameAnalytics", "sendScreen", "(Ljava/lang/String;)V", name);
    }
}
