#pragma once
// What the Java side calls, as plain functions: the JNI wrappers in jni/ and
// the desktop program both call these, on the engine's thread.
#include <jni.h>

// Library loaded: hands the VM to the engine's Java bridge (null: no VM).
void nativeLibraryLoaded(JavaVM* vm);
// The renderer's surface was created with this size in pixels. The first
// surface of the process creates the application object and launches it; a
// later one only restores the graphics state and posts
// "event_come_to_foreground".
void nativeSurfaceCreated(int width, int height);
// One frame of `seconds`, clamped to 0 to 0.1 s: a NaN or negative time counts
// as 0, an infinite one as 0.1 (the first such time is logged).
void nativeDrawFrame(float seconds);
// The activity paused / resumed: the application's background and
// foreground steps (logged and ignored before the first surface).
void nativePause();
void nativeResume();

// Callbacks of the Java bridge class AndroidJNI.
// Banner room as decimal text (null counts as no number). A number 0 or more
// sets `ScalePixels` to it plus 1 and scales the running scene; other text,
// negative and overflowing values are logged and ignored.
void nativeScaleMyView(const char* text);
void nativeIsAdColonyAdAvailable();
void nativeAdColonyVideoShown();
