#include "engine/jni/JavaSettingsStore.h"

#include "jni/LocalRef.h"
#include "engine/core/Log.h"
#include "engine/jni/Jni.h"

namespace engine {
namespace {
struct MethodName {
    const char* name;
    const char* signature;
};

// In the order of JavaSettingsStore::Method.
constexpr MethodName kMethodNames[] = {
    {"getBoolForKey", "(Ljava/lang/String;Z)Z"},
    {"getIntegerForKey", "(Ljava/lang/String;I)I"},
    {"getFloatForKey", "(Ljava/lang/String;F)F"},
    {"getStringForKey", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
    {"setBoolForKey", "(Ljava/lang/String;Z)V"},
    {"setIntegerForKey", "(Ljava/lang/String;I)V"},
    {"setFloatForKey", "(Ljava/lang/String;F)V"},
    {"setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"hasKey", "(Ljava/lang/String;)Z"},
    {"flushSettings", "()Z"},
};

// The key and the call's other argument, as the JNI calls taking a jvalue array want them.
struct KeyAnd {
    explicit KeyAnd(jstring key) { args[0].l = key; }
    KeyAnd(jstring key, bool v) : KeyAnd(key) { args[1].z = v ? JNI_TRUE : JNI_FALSE; }
    KeyAnd(jstring key, int v) : KeyAnd(key) { args[1].i = v; }
    KeyAnd(jstring key, float v) : KeyAnd(key) { args[1].f = v; }
    KeyAnd(jstring key, jstring v) : KeyAnd(key) { args[1].l = v; }
    jvalue args[2] = {};
};

constexpr const char* kUsingDefaults = "settings read as defaults and are not saved";
}  // namespace

JavaSettingsStore::JavaSettingsStore(std::string helperClass) : className_(std::move(helperClass)) { lookUp(); }

JavaSettingsStore::~JavaSettingsStore() {
    JNIEnv* env = Jni::getEnv();
    if (env && class_) env->DeleteGlobalRef(class_);
}

void JavaSettingsStore::lookUp() {
    JNIEnv* env = Jni::getEnv();
    if (!env) {
        log("UserDefault: no Java VM; %s", kUsingDefaults);
        return;
    }
    LocalRef<jclass> cls(env, env->FindClass(className_.c_str()));
    if (Jni::clearException(env) || !cls.get()) {
        log("UserDefault: Java class %s not found; %s", className_.c_str(), kUsingDefaults);
        return;
    }
    class_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    std::string missing;
    int found = 0;
    for (int m = 0; m < kMethods; ++m) {
        ids_[m] = env->GetStaticMethodID(class_, kMethodNames[m].name, kMethodNames[m].signature);
        if (Jni::clearException(env) || !ids_[m]) {
            ids_[m] = nullptr;
            missing += format("%s %s%s", missing.empty() ? "" : ",", kMethodNames[m].name, kMethodNames[m].signature);
        } else {
            ++found;
        }
    }
    if (found == 0) {
        log("UserDefault: Java class %s has no settings methods; %s", className_.c_str(), kUsingDefaults);
    } else if (!missing.empty()) {
        log("UserDefault: Java class %s lacks%s; those %s", className_.c_str(), missing.c_str(), kUsingDefaults);
    }
}

void JavaSettingsStore::failed(Method m, const char* why) {
    if (warned_[m]) return;
    warned_[m] = true;
    const bool reads = m <= GetString || m == HasKey;
    log("UserDefault: %s.%s %s; %s (logged once)", className_.c_str(), kMethodNames[m].name, why,
        reads ? "the caller's default is used" : "the value is not saved");
}

bool JavaSettingsStore::read(const std::string& key, bool ok) {
    if (ok) {
        unreadable_.erase(key);
    } else {
        unreadable_.insert(key);
    }
    return ok;
}

template <class Invoke>
bool JavaSettingsStore::call(Method m, const std::string& key, Invoke invoke) {
    if (!ids_[m]) return false;
    JNIEnv* env = Jni::getEnv();
    if (!env) return false;
    LocalRef<jstring> jkey(env, Jni::newString(env, key));
    if (!jkey.get()) {
        failed(m, "was given a key that is not UTF-8 text");
        return false;
    }
    if (!invoke(env, jkey.get())) {
        failed(m, "was given a value that is not UTF-8 text");
        return false;
    }
    if (Jni::clearException(env)) {
        failed(m, "threw an exception");
        return false;
    }
    return true;
}

template <class R, class V>
R JavaSettingsStore::get(Method m, const std::string& key, V def, R (JNIEnv::*callA)(jclass, jmethodID, const jvalue*)) {
    R result{};
    bool ok = call(m, key, [&](JNIEnv* env, jstring k) {
        result = (env->*callA)(class_, ids_[m], KeyAnd(k, def).args);
        return true;
    });
    return read(key, ok) ? result : static_cast<R>(def);
}

template <class V>
void JavaSettingsStore::put(Method m, const std::string& key, V value) {
    call(m, key, [&](JNIEnv* env, jstring k) {
        env->CallStaticVoidMethodA(class_, ids_[m], KeyAnd(k, value).args);
        return true;
    });
}

bool JavaSettingsStore::getBoolForKey(const std::string& key, bool def) {
    return get(GetBool, key, def, &JNIEnv::CallStaticBooleanMethodA) != JNI_FALSE;
}

int JavaSettingsStore::getIntegerForKey(const std::string& key, int def) {
    return get(GetInt, key, def, &JNIEnv::CallStaticIntMethodA);
}

float JavaSettingsStore::getFloatForKey(const std::string& key, float def) {
    return get(GetFloat, key, def, &JNIEnv::CallStaticFloatMethodA);
}

std::string JavaSettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    std::string result = def;
    bool answered = false;
    bool ok = call(GetString, key, [&](JNIEnv* env, jstring k) {
        LocalRef<jstring> jdef(env, Jni::newString(env, def));
        if (!jdef.get()) return false;
        jobject r = env->CallStaticObjectMethodA(class_, ids_[GetString], KeyAnd(k, jdef.get()).args);
        LocalRef<jstring> text(env, static_cast<jstring>(r));
        if (env->ExceptionCheck() || !text.get()) return true;  // call() logs a throw
        result = Jni::jstringToString(env, text.get());
        answered = true;
        return true;
    });
    if (ok && !answered) failed(GetString, "returned null");
    read(key, answered);
    return result;
}

void JavaSettingsStore::setBoolForKey(const std::string& key, bool value) { put(SetBool, key, value); }

void JavaSettingsStore::setIntegerForKey(const std::string& key, int value) { put(SetInt, key, value); }

void JavaSettingsStore::setFloatForKey(const std::string& key, float value) { put(SetFloat, key, value); }

void JavaSettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    call(SetString, key, [&](JNIEnv* env, jstring k) {
        LocalRef<jstring> text(env, Jni::newString(env, value));
        if (!text.get()) return false;
        env->CallStaticVoidMethodA(class_, ids_[SetString], KeyAnd(k, text.get()).args);
        return true;
    });
}

bool JavaSettingsStore::hasKey(const std::string& key) {
    jboolean result = JNI_FALSE;
    bool ok = call(HasKey, key, [&](JNIEnv* env, jstring k) {
        result = env->CallStaticBooleanMethodA(class_, ids_[HasKey], KeyAnd(k).args);
        return true;
    });
    return read(key, ok) && result != JNI_FALSE;
}

bool JavaSettingsStore::flush() {
    JNIEnv* env = Jni::getEnv();
    if (!ids_[Flush] || !env) return false;
    jboolean saved = env->CallStaticBooleanMethodA(class_, ids_[Flush], nullptr);
    if (Jni::clearException(env)) {
        failed(Flush, "threw an exception");
        return false;
    }
    if (!saved) log("UserDefault: %s.%s could not save the settings", className_.c_str(), kMethodNames[Flush].name);
    return saved != JNI_FALSE;
}

}  // namespace engine
