#pragma once
// Settings kept by the Java side: every read and write is a static call of the
// engine's Java helper class, through the VM that Jni keeps:
//   boolean getBoolForKey(String key, boolean def)     (Ljava/lang/String;Z)Z
//   int getIntegerForKey(String key, int def)          (Ljava/lang/String;I)I
//   float getFloatForKey(String key, float def)        (Ljava/lang/String;F)F
//   String getStringForKey(String key, String def)     (Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;
//   void setBoolForKey(String key, boolean value)      (Ljava/lang/String;Z)V
//   void setIntegerForKey(String key, int value)       (Ljava/lang/String;I)V
//   void setFloatForKey(String key, float value)       (Ljava/lang/String;F)V
//   void setStringForKey(String key, String value)     (Ljava/lang/String;Ljava/lang/String;)V
//   boolean hasKey(String key)                         (Ljava/lang/String;)Z
//   boolean flushSettings()                            ()Z   false: not saved
// A missing class or method is logged once (one line for all of them) and a
// method that throws, or a getStringForKey that returns null, is logged at its
// first failure; both answer the caller's default and writes to them are
// dropped. A read that fails so is remembered for its key (readFailed) until a
// read of that key succeeds. No local reference outlives a call.
#include <jni.h>

#include <set>
#include <string>

#include "engine/services/SettingsStore.h"

namespace engine {

class JavaSettingsStore : public SettingsStore {
public:
    // Looks the class (a JNI path such as "com/pelmora/engine/GameHelper") and its methods up.
    explicit JavaSettingsStore(std::string helperClass);
    ~JavaSettingsStore() override;
    JavaSettingsStore(const JavaSettingsStore&) = delete;
    JavaSettingsStore& operator=(const JavaSettingsStore&) = delete;

    bool getBoolForKey(const std::string& key, bool def) override;
    int getIntegerForKey(const std::string& key, int def) override;
    float getFloatForKey(const std::string& key, float def) override;
    std::string getStringForKey(const std::string& key, const std::string& def) override;
    void setBoolForKey(const std::string& key, bool value) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setFloatForKey(const std::string& key, float value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) override;
    bool flush() override;
    bool readFailed(const std::string& key) const override { return unreadable_.count(key) != 0; }

private:
    enum Method { GetBool, GetInt, GetFloat, GetString, SetBool, SetInt, SetFloat, SetString, HasKey, Flush, kMethods };

    void lookUp();
    // Calls `invoke(env, key)` with the key as a Java string; false when the
    // method is missing, a string can't be made or the call threw.
    template <class Invoke>
    bool call(Method m, const std::string& key, Invoke invoke);
    // A value of the type R that `callA` returns; `def` when the call fails.
    template <class R, class V>
    R get(Method m, const std::string& key, V def, R (JNIEnv::*callA)(jclass, jmethodID, const jvalue*));
    template <class V>
    void put(Method m, const std::string& key, V value);
    void failed(Method m, const char* why);
    // Notes whether the read of `key` reached the Java side; passes `ok` on.
    bool read(const std::string& key, bool ok);

    std::string className_;
    jclass class_ = nullptr;  // global reference
    jmethodID ids_[kMethods] = {};
    bool warned_[kMethods] = {};
    std::set<std::string> unreadable_;  // keys whose last read failed
};

}  // namespace engine
