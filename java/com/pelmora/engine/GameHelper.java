package com.pelmora.engine;

import com.pelmora.test.Recorder;

/**
 * Stand-in for the engine's utility class: the device language code and the
 * settings store the native side reads and writes. For the tests, the system
 * property "settings.throw" names a store method that throws instead, and
 * "settings.null" set to "getStringForKey" makes that method answer null.
 */
public final class GameHelper {
    private GameHelper() {}

    public static String getCurrentLanguage() {
        Recorder.record("GameHelper", "getCurrentLanguage", "()Ljava/lang/String;");
        return System.getProperty("device.language", "fr");
    }

    private static Preferences store(String method) {
        if (method.equals(System.getProperty("settings.throw"))) {
            throw new IllegalStateException("stand-in store failure in " + method);
        }
        return Preferences.shared();
    }

    public static boolean getBoolForKey(String key, boolean def) {
        String v = store("getBoolForKey").get(key, 'b');
        return v == null ? def : v.equals("true");
    }

    public static int getIntegerForKey(String key, int def) {
        String v = store("getIntegerForKey").get(key, 'i');
        return v == null ? def : Integer.parseInt(v);
    }

    public static float getFloatForKey(String key, float def) {
        String v = store("getFloatForKey").get(key, 'f');
        return v == null ? def : Float.parseFloat(v);
    }

    public static String getStringForKey(String key, String def) {
        String v = store("getStringForKey").get(key, 's');
        if ("getStringForKey".equals(System.getProperty("settings.null"))) return null;
        return v == null ? def : v;
    }

    public static void setBoolForKey(String key, boolean value) {
        set("setBoolForKey", key, 'b', Boolean.toString(value));
    }

    public static void setIntegerForKey(String key, int value) {
        set("setIntegerForKey", key, 'i', Integer.toString(value));
    }

    public static void setFloatForKey(String key, float value) {
        set("setFloatForKey", key, 'f', Float.toString(value));
    }

    public static void setStringForKey(String key, String value) {
        set("setStringForKey", key, 's', value);
    }

    public static boolean hasKey(String key) {
        return store("hasKey").has(key);
    }

    /** False when the values could not be saved. */
    public static boolean flushSettings() {
        boolean saved = store("flushSettings").flush();
        Recorder.recordFlush(saved);
        return saved;
    }

    private static void set(String method, String key, char type, String text) {
        store(method).put(key, type, text);
        Recorder.recordSetting(key, text);
    }
}
