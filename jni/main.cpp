// Entry glue of the native library: the load hook and the engine renderer's
// natives. Java class com.pelmora.engine.GameRenderer declares, all called on
// the engine's GL thread (the Java side queues input there):
//   native void nativeInit(int width, int height);   // each surface created
//   native void nativeRender(float seconds);         // each frame
//   native void nativeOnPause();
//   native void nativeOnResume();
//   native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);  // view pixels, y down
//   native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
//   native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
//   native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
//   native void nativeKeyBack();                      // the return key
#include <jni.h>

#include <algorithm>
#include <type_traits>

#include "NativeEntry.h"
#include "demoClass.h"
#include "engine/input/TouchGuard.h"
#include "engine/jni/UseJavaVM.h"

namespace {
static_assert(std::is_same_v<jint, int> && std::is_same_v<jfloat, float>);

constexpr jsize kMaxPointers = engine::TouchGuard::kMaxPointers;

jsize lengthOf(JNIEnv* env, jarray array) { return array ? env->GetArrayLength(array) : -1; }

// Copies the first values of each array, at most what an event may hold (no
// references are made), and hands them on with the arrays' lengths (-1: null):
// the native entry judges them.
void touches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, NativeTouchEntry entry) {
    jint id[kMaxPointers];
    jfloat x[kMaxPointers];
    jfloat y[kMaxPointers];
    const jsize idCount = lengthOf(env, ids);
    const jsize xCount = lengthOf(env, xs);
    const jsize yCount = lengthOf(env, ys);
    if (ids) env->GetIntArrayRegion(ids, 0, std::min(idCount, kMaxPointers), id);
    if (xs) env->GetFloatArrayRegion(xs, 0, std::min(xCount, kMaxPointers), x);
    if (ys) env->GetFloatArrayRegion(ys, 0, std::min(yCount, kMaxPointers), y);
    entry(ids ? id : nullptr, idCount, xs ? x : nullptr, xCount, ys ? y : nullptr, yCount);
}
}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::useJavaVM(vm, kEngineHelperClass);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    nativeSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeRender(JNIEnv*, jobject, jfloat seconds) {
    nativeDrawFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeOnPause(JNIEnv*, jobject) { nativePause(); }

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeOnResume(JNIEnv*, jobject) { nativeResume(); }

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeTouchesBegin(JNIEnv* env, jobject, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, &nativeTouchesBegin);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeTouchesMove(JNIEnv* env, jobject, jintArray ids,
                                                                               jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, &nativeTouchesMove);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeTouchesEnd(JNIEnv* env, jobject, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, &nativeTouchesEnd);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeTouchesCancel(JNIEnv* env, jobject, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys) {
    touches(env, ids, xs, ys, &nativeTouchesCancel);
}

JNIEXPORT void JNICALL Java_com_pelmora_engine_GameRenderer_nativeKeyBack(JNIEnv*, jobject) { nativeKeyBack(); }

}  // extern "C"
