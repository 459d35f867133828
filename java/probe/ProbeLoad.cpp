// Load hook of the probe library: wired as the native library wires itself,
// the Java bridge through the VM and the settings in the Java helper.
#include <jni.h>

#include <memory>

#include "engine/jni/JavaSettingsStore.h"
#include "engine/jni/Jni.h"
#include "engine/jni/JniBridge.h"
#include "engine/platform/JavaBridge.h"
#include "engine/services/UserDefault.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    static engine::JniBridge bridge;
    engine::Jni::setJavaVM(vm);
    engine::JavaBridge::setInstance(&bridge);
    engine::UserDefault::instance().setStore(
        std::make_unique<engine::JavaSettingsStore>("com/pelmora/engine/GameHelper"));
    return JNI_VERSION_1_4;
}
