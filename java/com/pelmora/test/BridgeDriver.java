package com.pelmora.test;

import com.pelmora.engine.GameHelper;
import com.pelmora.engine.GameRenderer;
import com.pelmora.mirrowen.AndroidJNI;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the native library and drives it as the app would: surface, frames,
 * the bridge callbacks, pause and resume, a recreated surface, then the splash
 * running out. Checks the calls that reached the stand-ins and the settings
 * the Java side reads back; exits 1 on a mismatch. Argument: "with-analytics"
 * or "without-analytics"; or "probe": many bridge calls in one native frame,
 * through salon_probe.
 */
public final class BridgeDriver {
    static final String ACTIVITY_SIG = "()Lcom/pelmora/mirrowen/Mirrowen;";
    static final String STRING_VOID = "(Ljava/lang/String;)V";
    private static final Verdict verdict = new Verdict("BRIDGE");

    private BridgeDriver() {}

    static void frames(GameRenderer renderer, int count) {
        for (int i = 0; i < count; i++) renderer.nativeRender(1.0f / 60);
    }

    private static void check(boolean ok, String what, List<String> calls) {
        verdict.check(ok, what, calls);
    }

    // One native frame of calls found and missing: a local reference kept per
    // call would show in -Xcheck:jni.
    private static void probe() {
        System.loadLibrary("salon_probe");
        final int rounds = 20000;
        String language = System.getProperty("device.language", "fr");
        verdict.check(BridgeProbe.loop(rounds, language) == 0, "every bridge call answers as it should");
        List<String> calls = Recorder.calls();
        verdict.check(calls.size() == 3 * rounds, "each round reaches the stand-ins three times, got " + calls.size());
        String last = "Mirrowen.call_multilang " + STRING_VOID + " [" + (rounds - 1) + "]";
        verdict.check(calls.size() >= 2 && calls.get(calls.size() - 2).equals(last), "the last round's argument");
    }

    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("probe")) {
            probe();
            verdict.finish();
            return;
        }
        boolean analytics = args.length > 0 && args[0].equals("with-analytics");
        System.loadLibrary("salon_native");
        GameRenderer renderer = new GameRenderer();

        renderer.nativeOnPause();  // before any surface: ignored
        renderer.nativeInit(720, 1280);
        List<String> launch = new ArrayList<>();
        if (analytics) launch.add("GameAnalytics.setTrackerWithTrackingId " + STRING_VOID + " [UA-00000000-1]");
        launch.addAll(Arrays.asList(
            "GameHelper.getCurrentLanguage ()Ljava/lang/String;",
            "Mirrowen.call_multilang " + STRING_VOID + " [19]",
            "Mirrowen.hideMore " + ACTIVITY_SIG));
        check(Recorder.calls().equals(launch), "launch calls", Recorder.calls());

        List<String> settings = Recorder.settings();
        check(settings.equals(Arrays.asList("IsFirstTime=true", "levelNoSeq=1", "Scale_Ratio=1.0",
                                            "Ad_Gravity_Bottom=true")),
              "launch writes the first-run keys, then the scale and the banner side", settings);

        AndroidJNI.ScaleMyView("91");  // no scene runs yet
        frames(renderer, 2);
        check(GameHelper.getFloatForKey("Scale_Ratio", 0f) == 1.0f, "Java reads Scale_Ratio 1 before the scaling",
              Recorder.settings());
        AndroidJNI.ScaleMyView("91");
        check(GameHelper.getFloatForKey("Scale_Ratio", 0f) == 0.93f, "Java reads the Scale_Ratio 0.93 stored natively",
              Recorder.settings());
        frames(renderer, 40);
        AndroidJNI.ScaleMyView("91");  // same scale: nothing more
        AndroidJNI.ScaleMyView(null);
        AndroidJNI.ScaleMyView("banner");
        AndroidJNI.ScaleMyView("-40");
        AndroidJNI.ScaleMyView("99999999999");
        AndroidJNI.isAdColonyAdAvailable();
        check(GameHelper.getBoolForKey("isAdColonyAdAvailable", false), "Java reads the video ad as available",
              Recorder.settings());
        AndroidJNI.AdColonyVideoShown();
        check(GameHelper.hasKey("isAdColonyAdAvailable") && !GameHelper.getBoolForKey("isAdColonyAdAvailable", true),
              "Java reads the video ad as shown", Recorder.settings());
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        renderer.nativeInit(720, 1280);  // recreated surface: no second launch
        check(Recorder.calls().equals(launch), "no calls from callbacks, lifecycle or a new surface",
              Recorder.calls());

        frames(renderer, 150);  // past the splash's 2 s
        List<String> all = Recorder.calls();
        List<String> title = all.subList(Math.min(launch.size(), all.size()), all.size());
        check(title.contains("Mirrowen.call_multilang " + STRING_VOID + " [1]"), "title sends French (1)", all);
        check(title.contains("Mirrowen.showMore " + ACTIVITY_SIG), "title shows the more button", all);
        check(title.contains("Mirrowen.mainScreenTrue " + ACTIVITY_SIG), "title turns the home popup on", all);
        boolean screen = title.contains("GameAnalytics.sendScreen " + STRING_VOID + " [Mirrowen_HelloWorld]");
        check(screen == analytics, "title screen view " + (analytics ? "sent" : "skipped"), all);

        for (String c : all) System.out.println("CALL " + c);
        verdict.finish();
    }
}
