package com.pelmora.engine;

/**
 * The engine renderer's natives: surface created, frames, pause and resume,
 * touches and the return key. All are called on the engine's GL thread; the
 * Java side queues the view's touches and keys there, between frames.
 */
public class GameRenderer {
    public native void nativeInit(int width, int height);
    public native void nativeRender(float seconds);
    public native void nativeOnPause();
    public native void nativeOnResume();

    /**
     * Pointers put down, moved (several at once when the view reports them so),
     * lifted or cancelled: pointer ids[i] at (xs[i], ys[i]) in view pixels,
     * origin top left, y down. Called on the engine's GL thread.
     */
    public native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** The device's return key. Called on the engine's GL thread. */
    public native void nativeKeyBack();
}
