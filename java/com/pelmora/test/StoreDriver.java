package com.pelmora.test;

import com.pelmora.engine.GameHelper;
import com.pelmora.engine.GameRenderer;
import com.pelmora.mirrowen.AndroidJNI;
import java.util.List;

/**
 * The settings store shared by the native side and the Java helper. Modes:
 * "probe": exact values both ways and a long loop, through salon_probe;
 * "first" then "again": two launches of the game on one store;
 * "defaults": the game on a store that fails (a helper without the store
 * methods, or one whose method throws), which must launch and play on defaults;
 * "flaky": each read method fails once (a throw, or a null string), which holds
 * its key against the native side's write until a read of it succeeds.
 */
public final class StoreDriver {
    private static final String NON_ASCII = "caf\u00e9 \u043a\u043e\u0442 \u732b \ud83d\udc08";
    private static final String WITH_NUL = "a\u0000b";
    private static final String LANGUAGE = "Mirrowen.call_multilang " + BridgeDriver.STRING_VOID + " ";
    private static final Verdict verdict = new Verdict("STORE");

    private StoreDriver() {}

    public static void main(String[] args) {
        switch (args.length > 0 ? args[0] : "") {
            case "probe": probe(); break;
            case "first": first(); break;
            case "again": again(); break;
            case "defaults": defaults(); break;
            case "flaky": flaky(); break;
            default:
                System.out.println("usage: StoreDriver probe|first|again|defaults|flaky");
                System.exit(2);
        }
        verdict.finish();
    }

    private static void probe() {
        System.loadLibrary("salon_probe");
        GameHelper.setIntegerForKey("levelNoSeq", 3);
        verdict.check(StoreProbe.readInt("levelNoSeq", 0) == 3, "native side reads the levelNoSeq Java wrote");

        GameHelper.setIntegerForKey("java.min", Integer.MIN_VALUE);
        GameHelper.setIntegerForKey("java.max", Integer.MAX_VALUE);
        GameHelper.setFloatForKey("java.ratio", 0.93f);
        GameHelper.setFloatForKey("java.tiny", 1e-40f);
        GameHelper.setBoolForKey("java.yes", true);
        GameHelper.setStringForKey("java.empty", "");
        GameHelper.setStringForKey("java.text", NON_ASCII);
        GameHelper.setStringForKey("java.nul", WITH_NUL);
        verdict.check(StoreProbe.checkSamples() == 0, "native side reads Java's values exactly");

        verdict.check(StoreProbe.writeSamples(), "native flush succeeds");
        verdict.check(GameHelper.getIntegerForKey("native.min", 0) == Integer.MIN_VALUE, "INT_MIN");
        verdict.check(GameHelper.getIntegerForKey("native.max", 0) == Integer.MAX_VALUE, "INT_MAX");
        verdict.check(GameHelper.getFloatForKey("native.ratio", 0f) == 0.93f, "0.93");
        verdict.check(GameHelper.getFloatForKey("native.tiny", 0f) == 1e-40f, "a subnormal float");
        verdict.check(GameHelper.getBoolForKey("native.yes", false), "true");
        verdict.check(GameHelper.getStringForKey("native.empty", null).equals(""), "empty string");
        verdict.check(GameHelper.getStringForKey("native.text", "").equals(NON_ASCII), "non-ASCII text");
        verdict.check(GameHelper.getStringForKey("native.nul", "").equals(WITH_NUL), "text with a NUL");
        verdict.check(GameHelper.getStringForKey(NON_ASCII, "").equals("key"), "non-ASCII key");
        verdict.check(!GameHelper.hasKey("native.bad"), "text that is not UTF-8 is not stored");

        for (String s : new String[] {"", NON_ASCII, WITH_NUL, "\ud83d\udc08\ud83d\udc08"}) {
            StoreProbe.writeString("round.trip", s);
            verdict.check(GameHelper.getStringForKey("round.trip", null).equals(s), "Java reads " + s);
            verdict.check(StoreProbe.readString("round.trip", "missing").equals(s), "native reads " + s);
        }
        // One native frame: a reference kept per call would show in -Xcheck:jni.
        verdict.check(StoreProbe.loop(20000) == 0, "loop reads back what it wrote");
    }

    // The method that fails, the property that makes it fail, the type the
    // native side reads and writes ('h': hasKey, then a string), the value
    // stored and the one written.
    private static final String[][] FLAKY_READS = {
        {"getBoolForKey", "settings.throw", "b", "true", "false"},
        {"getIntegerForKey", "settings.throw", "i", "3", "7"},
        {"getFloatForKey", "settings.throw", "f", "0.5", "0.25"},
        {"getStringForKey", "settings.null", "s", "cat", "dog"},
        {"getStringForKey", "settings.throw", "s", "cat", "dog"},
        {"hasKey", "settings.throw", "h", "cat", "dog"},
    };

    private static void flaky() {
        System.loadLibrary("salon_probe");
        for (String[] row : FLAKY_READS) {
            String method = row[0], property = row[1], what = method + " (" + property + ")";
            char type = row[2].charAt(0);
            String key = "flaky." + method + "." + property;
            put(type, key, row[3]);
            System.setProperty(property, method);
            boolean failed = StoreProbe.readThenWrite(type, key, row[4]);
            System.clearProperty(property);
            verdict.check(failed, what + ": the read failed");
            verdict.check(get(type, key).equals(row[3]), what + ": the key is held against a write", List.of(get(type, key)));
            verdict.check(!StoreProbe.readThenWrite(type, key, row[4]), what + ": the next read succeeds");
            verdict.check(get(type, key).equals(row[4]), what + ": the key is written again", List.of(get(type, key)));
        }
    }

    private static void put(char type, String key, String text) {
        switch (type) {
            case 'b': GameHelper.setBoolForKey(key, Boolean.parseBoolean(text)); break;
            case 'i': GameHelper.setIntegerForKey(key, Integer.parseInt(text)); break;
            case 'f': GameHelper.setFloatForKey(key, Float.parseFloat(text)); break;
            default: GameHelper.setStringForKey(key, text); break;
        }
    }

    private static String get(char type, String key) {
        switch (type) {
            case 'b': return Boolean.toString(GameHelper.getBoolForKey(key, false));
            case 'i': return Integer.toString(GameHelper.getIntegerForKey(key, 0));
            case 'f': return Float.toString(GameHelper.getFloatForKey(key, 0f));
            default: return GameHelper.getStringForKey(key, "");
        }
    }

    private static GameRenderer launch() {
        System.loadLibrary("salon_native");
        GameRenderer renderer = new GameRenderer();
        renderer.nativeInit(720, 1280);
        return renderer;
    }

    private static void first() {
        GameRenderer renderer = launch();
        List<String> settings = Recorder.settings();
        verdict.check(settings.contains("IsFirstTime=true") && settings.contains("levelNoSeq=1"),
                      "the first launch writes the first-run keys", settings);
        BridgeDriver.frames(renderer, 150);
        // The Java side's own writes: progress and a language choice.
        GameHelper.setIntegerForKey("levelNoSeq", 3);
        GameHelper.setBoolForKey("IsLocalAppLanguage", true);
        GameHelper.setIntegerForKey("MyMultiLanguageID", 6);
        verdict.check(GameHelper.flushSettings(), "Java flush succeeds");
    }

    private static void again() {
        GameRenderer renderer = launch();
        List<String> settings = Recorder.settings();
        for (String s : settings) {
            verdict.check(!s.startsWith("IsFirstTime=") && !s.startsWith("levelNoSeq="),
                          "a later launch writes no first-run key", settings);
        }
        List<String> calls = Recorder.calls();
        verdict.check(calls.contains(LANGUAGE + "[6]"), "the launch sends the stored language", calls);
        verdict.check(!calls.contains("GameHelper.getCurrentLanguage ()Ljava/lang/String;"),
                      "the device language is not asked for", calls);
        BridgeDriver.frames(renderer, 150);
        calls = Recorder.calls();
        verdict.check(calls.lastIndexOf(LANGUAGE + "[6]") > calls.indexOf(LANGUAGE + "[6]"),
                      "the title sends the stored language", calls);
        verdict.check(GameHelper.getIntegerForKey("levelNoSeq", 0) == 3, "progress kept");
        verdict.check(GameHelper.getBoolForKey("IsFirstTime", false), "first launch remembered");
    }

    private static void defaults() {
        GameRenderer renderer = launch();
        BridgeDriver.frames(renderer, 2);
        AndroidJNI.ScaleMyView("91");
        BridgeDriver.frames(renderer, 40);
        AndroidJNI.isAdColonyAdAvailable();
        AndroidJNI.AdColonyVideoShown();
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        BridgeDriver.frames(renderer, 150);
        List<String> calls = Recorder.calls();
        verdict.check(calls.contains(LANGUAGE + "[19]"), "the launch sends the device language", calls);
        verdict.check(calls.contains(LANGUAGE + "[1]"), "the title shows French", calls);
        verdict.check(calls.contains("Mirrowen.showMore " + BridgeDriver.ACTIVITY_SIG), "the title runs", calls);
    }
}
