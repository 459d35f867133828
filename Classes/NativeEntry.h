#pragma once
// What the Java side calls, as plain functions: the JNI wrappers in jni/ and
// the desktop program both call these, on the engine's thread. The library's
// load hook (jni/main.cpp) hands the Java VM to the engine itself.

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

// Touches from the Java side: `count` pointers, pointer ids[i] at (xs[i], ys[i])
// in view pixels as the phone's view reports them (origin top left, y down). They
// take the GLView's touch paths, which drop what a device could not have sent
// (one log line an event); before the first surface they are logged and ignored.
void nativeTouchesBegin(const int* ids, const float* xs, const float* ys, int count);
void nativeTouchesMove(const int* ids, const float* xs, const float* ys, int count);
void nativeTouchesEnd(const int* ids, const float* xs, const float* ys, int count);
void nativeTouchesCancel(const int* ids, const float* xs, const float* ys, int count);
// At most this many pointers in one touch event.
inline constexpr int kMaxTouchPointers = 16;
// Whether a touch event's three arrays, by length (-1: a null array), can be
// read: none null, one length, at most kMaxTouchPointers. Logs one line when not.
bool nativeTouchArraysFit(const char* what, int ids, int xs, int ys);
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
