#include "engine/jni/JniBridge.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/jni/Jni.h"
#include "jni/LocalRef.h"

namespace engine {
namespace {
enum class Kind { Void, Object, String };

// The call's parts, borrowed: a call made every frame copies no strings.
struct CallView {
    const std::string& classPath;
    const std::string& method;
    const std::string& signature;
    const std::vector<std::string>& args;
    bool found = false;
};

void notifyCall(const CallView& call) {
    if (JavaBridge::hasObserver())
        JavaBridge::notify(JavaCall{call.classPath, call.method, call.signature, call.args, call.found});
}

// Looks the method up and calls it; `fits` checks the signature against the call.
// Sets call.found when the method was found. False when skipped or thrown.
template <class Fits>
bool callStatic(CallView& call, Kind kind, Fits fits, std::string* text = nullptr) {
    JNIEnv* env = Jni::getEnv();
    if (!env) return false;
    jclass found = env->FindClass(call.classPath.c_str());
    LocalRef<jclass> cls(env, found);
    if (Jni::clearException(env) || !found) return false;
    jmethodID id = env->GetStaticMethodID(found, call.method.c_str(), call.signature.c_str());
    if (Jni::clearException(env) || !id) return false;
    if (!fits()) return false;
    call.found = true;

    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> args(call.args.size());
    strings.reserve(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        jstring s = Jni::newString(env, call.args[i]);
        if (!s) {
            log("JavaBridge: could not make a Java string for %s.%s", call.classPath.c_str(), call.method.c_str());
            return false;
        }
        strings.emplace_back(env, s);
        args[i].l = s;
    }
    const jvalue* a = args.empty() ? nullptr : args.data();
    bool threw = false;
    if (kind == Kind::Void) {
        env->CallStaticVoidMethodA(found, id, a);
        threw = Jni::clearException(env);
    } else {
        jobject r = env->CallStaticObjectMethodA(found, id, a);
        threw = Jni::clearException(env);
        LocalRef result(env, r);
        if (!threw && text && r) *text = Jni::jstringToString(env, static_cast<jstring>(r));
    }
    if (threw) {
        log("JavaBridge: %s.%s threw an exception", call.classPath.c_str(), call.method.c_str());
        return false;
    }
    return true;
}
}  // namespace

bool JniBridge::callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                               const std::vector<std::string>& args) {
    CallView call{cls, method, sig, args};
    bool ok = callStatic(call, Kind::Void, [&] { return signatureFits(cls, method, sig, args.size(), Returns::Void); });
    notifyCall(call);
    return ok;
}

bool JniBridge::callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                                 const std::vector<std::string>& args) {
    CallView call{cls, method, sig, args};
    bool ok =
        callStatic(call, Kind::Object, [&] { return signatureFits(cls, method, sig, args.size(), Returns::Object); });
    notifyCall(call);
    return ok;
}

std::optional<std::string> JniBridge::callStaticString(const std::string& cls, const std::string& method,
                                                       const std::string& sig) {
    static const std::vector<std::string> noArgs;
    CallView call{cls, method, sig, noArgs};
    std::string text;
    bool ok = callStatic(
        call, Kind::String, [&] { return signatureFits(cls, method, sig, 0, Returns::String); }, &text);
    notifyCall(call);
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace engine
