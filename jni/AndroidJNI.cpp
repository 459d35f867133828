// Natives of the Java bridge class com.pelmora.mirrowen.AndroidJNI:
//   static native void ScaleMyView(String bannerRoom);
//   static native void isAdColonyAdAvailable();
//   static native void AdColonyVideoShown();
#include <jni.h>

#include <string>

#include "NativeEntry.h"
#include "engine/jni/Jni.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_pelmora_mirrowen_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    if (!text) {
        nativeScaleMyView(nullptr);
        return;
    }
    std::string value = engine::Jni::jstringToString(env, text);
    nativeScaleMyView(value.c_str());
}

JNIEXPORT void JNICALL Java_com_pelmora_mirrowen_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    nativeIsAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_pelmora_mirrowen_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    nativeAdColonyVideoShown();
}

}  // extern "C"
