package com.pelmora.mirrowen;

import com.pelmora.test.Recorder;

/** Stand-in for the app activity: its static methods return the activity. */
public class Mirrowen {
    private static final Mirrowen instance = new Mirrowen();
    private static final String SIG = "()Lcom/pelmora/mirrowen/Mirrowen;";

    private static Mirrowen record(String method) {
        Recorder.record("Mirrowen", method, SIG);
        return instance;
    }

    public static Mirrowen showMore() { return record("showMore"); }
    public static Mirrowen hideMore() { return record("hideMore"); }
    public static Mirrowen mainScreenTrue() { return record("mainScreenTrue"); }
    public static Mirrowen mainScreenFalse() { return record("mainScreenFalse"); }
    public static Mirrowen getInstance() { return record("getInstance"); }

    public static void call_multilang(String index) {
        Recorder.record("Mirrowen", "call_multilang", "(Ljava/lang/String;)V", index);
    }
}
