package com.pelmora.test;

/** The engine's settings store through a small native library (salon_probe). */
public final class StoreProbe {
    private StoreProbe() {}

    public static native int readInt(String key, int def);
    public static native String readString(String key, String def);
    public static native void writeString(String key, String value);
    public static native boolean writeSamples();
    public static native int checkSamples();
    public static native int loop(int rounds);
    public static native boolean readThenWrite(char type, String key, String value);
}
