package com.pelmora.mirrowen;

/** The Java side's way into the native game. */
public final class AndroidJNI {
    private AndroidJNI() {}

    public static native void ScaleMyView(String bannerRoom);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
}
