package com.pelmora.test;

/** The engine's Java bridge through a small native library (salon_probe). */
public final class BridgeProbe {
    private BridgeProbe() {}

    /** Rounds of bridge calls in one native frame; the number that answered wrong. */
    public static native int loop(int rounds, String language);
}
