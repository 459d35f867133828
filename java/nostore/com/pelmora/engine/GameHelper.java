package com.pelmora.engine;

import com.pelmora.test.Recorder;

/** An engine utility class from before the settings store: the device language only. */
public final class GameHelper {
    private GameHelper() {}

    public static String getCurrentLanguage() {
        Recorder.record("GameHelper", "getCurrentLanguage", "()Ljava/lang/String;");
        return System.getProperty("device.language", "fr");
    }
}
