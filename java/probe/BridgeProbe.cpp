// Natives of com.pelmora.test.BridgeProbe: the engine's Java bridge, as the
// native library uses it when a Java VM loads it, driven from Java.
#include <jni.h>

#include <string>

#include "engine/jni/Jni.h"
#include "engine/platform/JavaBridge.h"

namespace {
const std::string kHelper = "com/pelmora/engine/GameHelper";
const std::string kActivity = "com/pelmora/mirrowen/Mirrowen";
const std::string kSelf = "()Lcom/pelmora/mirrowen/Mirrowen;";
}  // namespace

extern "C" {

// Many calls of each kind in one native frame, found and missing; how many
// answered wrong. Each round reaches the stand-ins three times.
JNIEXPORT jint JNICALL Java_com_pelmora_test_BridgeProbe_loop(JNIEnv* env, jclass, jint rounds, jstring language) {
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
    const std::string expected = engine::Jni::jstringToString(env, language);
    int wrong = 0;
    for (int i = 0; i < rounds; ++i) {
        wrong += bridge.callStaticString(kHelper, "getCurrentLanguage", "()Ljava/lang/String;") != expected;
        wrong += !bridge.callStaticVoid(kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::to_string(i)});
        wrong += !bridge.callStaticObject(kActivity, "hideMore", kSelf);
        wrong += bridge.callStaticVoid(kActivity, "noSuchMethod", "()V");
        wrong += bridge.callStaticVoid("com/pelmora/engine/NoSuchClass", "noSuchMethod", "()V");
    }
    return wrong;
}

}  // extern "C"
