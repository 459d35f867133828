// Load hook of the probe library, wired as the native library is.
#include <jni.h>

#include "engine/jni/UseJavaVM.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::useJavaVM(vm, "com/pelmora/engine/GameHelper");
    return JNI_VERSION_1_4;
}
