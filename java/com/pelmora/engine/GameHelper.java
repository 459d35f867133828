package com.pelmora.engine;

import com.pelmora.test.Recorder;

/** Stand-in for the engine's utility class: the device language code. */
public final class GameHelper {
    private GameHelper() {}

    public static String getCurrentLanguage() {
        Recorder.record("GameHelper", "getCurrentLanguage", "()Ljava/lang/String;");
        return System.getProperty("device.language", "fr");
    }
}
