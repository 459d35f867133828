// Natives of com.pelmora.test.StoreProbe: the engine's settings store, as the
// native library uses it when a Java VM loads it, driven from Java.
#include <jni.h>

#include <climits>
#include <string>

#include "engine/jni/Jni.h"
#include "engine/services/UserDefault.h"

namespace {
engine::UserDefault& store() { return engine::UserDefault::instance(); }

std::string text(JNIEnv* env, jstring s) { return engine::Jni::jstringToString(env, s); }

// Values the native side writes and expects, spelled here in C++ and in StoreDriver in Java.
const std::string kNonAscii = "caf\xc3\xa9 \xd0\xba\xd0\xbe\xd1\x82 \xe7\x8c\xab \xf0\x9f\x90\x88";
const std::string kWithNul("a\0b", 3);
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_pelmora_test_StoreProbe_readInt(JNIEnv* env, jclass, jstring key, jint def) {
    return store().getIntegerForKey(text(env, key), def);
}

JNIEXPORT jstring JNICALL Java_com_pelmora_test_StoreProbe_readString(JNIEnv* env, jclass, jstring key, jstring def) {
    return engine::Jni::newString(env, store().getStringForKey(text(env, key), text(env, def)));
}

JNIEXPORT void JNICALL Java_com_pelmora_test_StoreProbe_writeString(JNIEnv* env, jclass, jstring key, jstring value) {
    store().setStringForKey(text(env, key), text(env, value));
}

// Writes the edge values under "native.*" and flushes. "native.bad" is not
// UTF-8, so it can't become Java text: it is logged and not stored.
JNIEXPORT jboolean JNICALL Java_com_pelmora_test_StoreProbe_writeSamples(JNIEnv*, jclass) {
    store().setIntegerForKey("native.min", INT_MIN);
    store().setIntegerForKey("native.max", INT_MAX);
    store().setFloatForKey("native.ratio", 0.93f);
    store().setFloatForKey("native.tiny", 1e-40f);
    store().setBoolForKey("native.yes", true);
    store().setStringForKey("native.empty", "");
    store().setStringForKey("native.text", kNonAscii);
    store().setStringForKey("native.nul", kWithNul);
    store().setStringForKey(kNonAscii, "key");
    store().setStringForKey("native.bad", "\xc3\x28");
    return store().flush();
}

// How many of the edge values Java wrote under "java.*" read back differently.
JNIEXPORT jint JNICALL Java_com_pelmora_test_StoreProbe_checkSamples(JNIEnv*, jclass) {
    int wrong = 0;
    wrong += store().getIntegerForKey("java.min", 0) != INT_MIN;
    wrong += store().getIntegerForKey("java.max", 0) != INT_MAX;
    wrong += store().getFloatForKey("java.ratio", 0) != 0.93f;
    wrong += store().getFloatForKey("java.tiny", 0) != 1e-40f;
    wrong += !store().getBoolForKey("java.yes", false);
    wrong += store().getStringForKey("java.empty", "missing") != "";
    wrong += store().getStringForKey("java.text") != kNonAscii;
    wrong += store().getStringForKey("java.nul") != kWithNul;
    wrong += !store().hasKey("java.empty");
    wrong += store().hasKey("java.none");
    wrong += store().getIntegerForKey("java.text", 7) != 7;  // another type reads as the default
    return wrong;
}

// Reads `key` as `type` ('b', 'i', 'f', 's', or 'h' for hasKey), then writes
// `value` under it as that type (as text for 'h'); true when the read failed.
JNIEXPORT jboolean JNICALL Java_com_pelmora_test_StoreProbe_readThenWrite(JNIEnv* env, jclass, jchar type, jstring key,
                                                                          jstring value) {
    const std::string k = text(env, key), v = text(env, value);
    switch (type) {
        case 'b':
            store().getBoolForKey(k);
            store().setBoolForKey(k, v == "true");
            break;
        case 'i':
            store().getIntegerForKey(k);
            store().setIntegerForKey(k, std::stoi(v));
            break;
        case 'f':
            store().getFloatForKey(k);
            store().setFloatForKey(k, std::stof(v));
            break;
        case 'h':
            store().hasKey(k);
            store().setStringForKey(k, v);
            break;
        default:
            store().getStringForKey(k);
            store().setStringForKey(k, v);
            break;
    }
    return store().readFailed(k);
}

// Many reads and writes in one native frame; how many read back wrong.
JNIEXPORT jint JNICALL Java_com_pelmora_test_StoreProbe_loop(JNIEnv*, jclass, jint rounds) {
    int wrong = 0;
    for (int i = 0; i < rounds; ++i) {
        store().setIntegerForKey("loop.int", i);
        store().setFloatForKey("loop.float", static_cast<float>(i) / 8);
        store().setBoolForKey("loop.bool", i % 2 == 0);
        store().setStringForKey("loop.text", std::to_string(i));
        wrong += store().getIntegerForKey("loop.int", -1) != i;
        wrong += store().getFloatForKey("loop.float", -1) != static_cast<float>(i) / 8;
        wrong += store().getBoolForKey("loop.bool", i % 2 != 0) != (i % 2 == 0);
        wrong += store().getStringForKey("loop.text", "") != std::to_string(i);
        wrong += !store().hasKey("loop.int");
        if (i % 1000 == 0) wrong += !store().flush();
    }
    return wrong;
}

}  // extern "C"
