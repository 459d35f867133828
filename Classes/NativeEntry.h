#pragma once
// What the Java side calls, as plain functions: the JNI wrappers in jni/ and
// the desktop program (host/Device) both call these for the surface, the
// frames, pause and resume, the touches and the return key, on the engine's
// thread. The library's load hook (jni/main.cpp) hands the Java VM to the
// engine itself.

// The renderer's surface was created with this size in pixels. The first
// surface of the process creates the application object and launches it; a
// later one cancels the touches still down (the surface took them with it),
// restores the graphics state and posts "event_come_to_foreground".
void nativeSurfaceCreated(int width, int height);
// One frame of `seconds`, clamped to 0 to 0.1 s: a NaN or negative time counts
// as 0, an infinite one as 0.1 (the first such time is logged).
void nativeDrawFrame(float seconds);
// The activity paused / resumed: the application's background and
// foreground steps (logged and ignored before the first surface).
void nativePause();
void nativeResume();

// A touch event: pointer ids[i] at (xs[i], ys[i]) in view pixels as the
// phone's view reports them (origin top left, y down), each array with its
// length; a null array is a null pointer. The arrays are judged here, and only
// here: unless all three are given, of one length and of at most
// engine::TouchGuard::kMaxPointers values, the event gets one log line and
// nothing is read. Before the first surface it is logged and ignored. Else
// it takes the GLView's touch path, whose guard drops what a device could not
// have sent (one log line an event).
void nativeTouchesBegin(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount);
void nativeTouchesMove(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount);
void nativeTouchesEnd(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount);
void nativeTouchesCancel(const int* ids, int idCount, const float* xs, int xCount, const float* ys, int yCount);
// Any one of the four above.
using NativeTouchEntry = void (*)(const int*, int, const float*, int, const float*, int);
// The device's return key: the GLView's back-key path (logged and ignored
// before the first surface).
void nativeKeyBack();

// Callbacks of the Java bridge class AndroidJNI.
// Banner room as decimal text (null counts as no number). A number 0 or more
// sets `ScalePixels` to it plus 1 and scales the running scene; other text,
// negative and overflowing values are logged and ignored.
void nativeScaleMyView(const char* text);
void nativeIsAdColonyAdAvailable();
void nativeAdColonyVideoShown();
