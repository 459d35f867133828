package com.pelmora.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Calls that reached the stand-in classes ("Class.method signature [args]"),
 * and the settings written ("key=value").
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> settings = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String cls, String method, String signature, String... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append(' ').append(signature);
        for (String a : args) line.append(" [").append(a).append(']');
        calls.add(line.toString());
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void recordSetting(String key, String value) {
        settings.add(key + "=" + value);
    }

    public static synchronized List<String> settings() {
        return new ArrayList<>(settings);
    }
}
