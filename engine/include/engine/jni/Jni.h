#pragma once
// The Java VM kept for the bridge, and the thread's environment.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

class Jni {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Attaches the calling thread when needed (detached again when the thread
    // ends); null without a VM.
    static JNIEnv* getEnv();
    // Clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env);
    // UTF-8 text of a Java string; an unpaired surrogate becomes U+FFFD.
    static std::string jstringToString(JNIEnv* env, jstring s);
    // A new Java string (a local reference) holding UTF-8 text exactly, NUL bytes
    // and characters beyond U+FFFF included. Null, with no exception pending,
    // when the text is not valid UTF-8 or the VM can't make the string.
    static jstring newString(JNIEnv* env, std::string_view utf8);
};

}  // namespace engine
