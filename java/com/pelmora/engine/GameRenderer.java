package com.pelmora.engine;

/** The engine renderer's natives: surface created, frames, pause and resume. */
public class GameRenderer {
    public native void nativeInit(int width, int height);
    public native void nativeRender(float seconds);
    public native void nativeOnPause();
    public native void nativeOnResume();
}
