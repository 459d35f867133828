/*
 * Holds the Java VM pointer and gives the calling thread a JNIEnv for it. getEnv asks the VM first
 * and attaches the thread only when it is detached, leaving a thread_local Attachment to detach it
 * when the thread ends. setJavaVM has to run before that, or getEnv returns null.
 */
#include "engine/Jni.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {
namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that the bridge attached, when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        // Once g_vm has been changed or cleared, the detach is skipped, because the old VM may be
        // gone.
        if (vm && vm == g_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;
}  // namespace

void Jni::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* Jni::getJavaVM() { return g_vm.load(); }

JNIEnv* Jni::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (r == JNI_OK) return env;
    if (r != JNI_EDETACHED) {
        log("Jni: GetEnv failed (%d)", static_cast<int>(r));
        return nullptr;
    }
#ifdef __ANDROID__
    r = vm->AttachCurrentThread(&env, nullptr);
#else
    r = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (r != JNI_OK || !env) {
        log("Jni: could not attach the thread to the Java VM (%d)", static_cast<int>(r));
        return nullptr;
    }
    // Set only after an attach made here, so a thread that was already attached is left as it was.
    t_attachment.vm = vm;
    return env;
}

std::string Jni::jstringToString(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace engine
