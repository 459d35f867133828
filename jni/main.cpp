// Entry glue of the native library: the load hook and the engine renderer's
// natives. Java class com.pelmora.engine.GameRenderer declares
//   native void nativeInit(int width, int height);   // each surface created
//   native void nativeRender(float seconds);         // each frame
//   native void nativeOnPause();
//   native void nativeOnResume();
#include <jni.h>

#include <memory>

#include "NativeEntry.h"
#include "demoClass.h"
#include "engine/platform/JavaSettingsStore.h"
#include "engine/services/UserDefault.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    nativeLibraryLoaded(vm);
    // Loaded by a Java VM: the settings are the Java helper's, shared with the Java side.
    engine::UserDefault::instance().setStore(std::make_unique<engine::JavaSettingsStore>(kEngineHelperClass));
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

}  // extern "C"
