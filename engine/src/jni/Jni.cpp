#include "engine/jni/Jni.h"

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that the bridge attached, when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm && vm == g_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// UTF-16 of strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u16string> utf16(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // Bytes that follow the lead byte; 4 marks a byte no character starts with.
        const size_t extra = c < 0x80 ? 0 : c < 0xc2 ? 4 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : c < 0xf5 ? 3 : 4;
        if (extra == 4 || i + extra >= in.size()) return std::nullopt;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(in[i + k]);
            if ((t & 0xc0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (t & 0x3f);
        }
        static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000)) return std::nullopt;
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xd800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}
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
    t_attachment.vm = vm;
    return env;
}

bool Jni::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string Jni::jstringToString(JNIEnv* env, jstring s) {
    if (!env || !s) return {};
    const jsize length = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        const bool high = cp >= 0xd800 && cp < 0xdc00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000) {
            cp = 0x10000 + ((cp - 0xd800) << 10) + (units[++i] - 0xdc00);
        } else if (cp >= 0xd800 && cp < 0xe000) {
            cp = 0xfffd;
        }
        appendUtf8(out, cp);
    }
    return out;
}

jstring Jni::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    std::optional<std::u16string> units = utf16(utf8);
    if (!units || units->size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units->data()), static_cast<jsize>(units->size()));
    return clearException(env) ? nullptr : s;
}

}  // namespace engine
