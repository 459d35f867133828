#pragma once
// The Java VM kept for the bridge, and the thread's environment.
#include <jni.h>

#include <string>

namespace engine {

class Jni {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Attaches the calling thread when needed (detached again when the thread
    // ends); null without a VM.
    static JNIEnv* getEnv();
    static std::string jstringToString(JNIEnv* env, jstring s);
};

}  // namespace engine
