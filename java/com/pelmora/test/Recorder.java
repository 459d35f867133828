package com.pelmora.test;

import java.util.ArrayList;
import java.util.List;

/** Calls that reached the stand-in classes: "Class.method signature [args]". */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String cls, String method, String signature, String... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append(' ').append(signature);
        for (String a : args) line.append(" [").append(a).append(']');
        calls.add(line.toString());
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }
}
