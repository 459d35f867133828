package com.pelmora.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Calls that reached the stand-in classes ("Class.method signature [args]"),
 * the settings written ("key=value"), and both in one timeline with the
 * flushes ("CALL ...", "SET key=value", "FLUSH").
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> settings = new ArrayList<>();
    private static final List<String> timeline = new ArrayList<>();
    private static int unflushed = 0;

    private Recorder() {}

    public static synchronized void record(String cls, String method, String signature, String... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append(' ').append(signature);
        for (String a : args) line.append(" [").append(a).append(']');
        calls.add(line.toString());
        timeline.add("CALL " + line);
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void recordSetting(String key, String value) {
        settings.add(key + "=" + value);
        timeline.add("SET " + key + "=" + value);
        unflushed++;
    }

    public static synchronized List<String> settings() {
        return new ArrayList<>(settings);
    }

    /** A flush of the settings; `saved` when they reached the file. */
    public static synchronized void recordFlush(boolean saved) {
        timeline.add("FLUSH");
        if (saved) unflushed = 0;
    }

    /** Settings written since the last flush that saved them. */
    public static synchronized int unflushed() {
        return unflushed;
    }

    public static synchronized List<String> timeline() {
        return new ArrayList<>(timeline);
    }

    public static synchronized void clear() {
        calls.clear();
        settings.clear();
        timeline.clear();
        unflushed = 0;
    }
}
