package com.pelmora.test;

import java.util.Collections;
import java.util.List;

/** Counts failed checks; finish() prints "NAME OK", or "NAME FAILED n" and exits 1. */
final class Verdict {
    private final String name;
    private int failures = 0;

    Verdict(String name) {
        this.name = name;
    }

    void check(boolean ok, String what, List<String> got) {
        if (ok) return;
        failures++;
        System.out.println("FAIL: " + what);
        for (String g : got) System.out.println("  got: " + g);
    }

    void check(boolean ok, String what) {
        check(ok, what, Collections.emptyList());
    }

    void finish() {
        if (failures > 0) {
            System.out.println(name + " FAILED " + failures);
            System.exit(1);
        }
        System.out.println(name + " OK");
    }
}
