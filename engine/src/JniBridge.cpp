/*
 * Calls static Java methods from C++ and reports each call to JavaBridge's observer. The three
 * public methods wrap their arguments in a CallView, hand it to callStatic with a signature check,
 * and then pass the same view to notifyCall whether or not the call worked. callStatic fills in
 * call.found on the way, so notifyCall has to come second. A Java exception is cleared here and
 * comes back as false or nullopt.
 */
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/Jni.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Deletes one local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    // The source gives up its reference so that only one of the two objects deletes it;
    // std::vector<LocalRef> needs this constructor.
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), ref_(o.ref_) { o.ref_ = nullptr; }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// Clears a pending exception; true when there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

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
    LocalRef cls(env, found);
    // cleared runs first even when the class is null: a failed FindClass leaves an exception
    // pending, and GetStaticMethodID must not run with one.
    if (cleared(env) || !found) return false;
    jmethodID id = env->GetStaticMethodID(found, call.method.c_str(), call.signature.c_str());
    if (cleared(env) || !id) return false;
    // The A-style calls read the jvalue array as the signature dictates, so a mismatch has to stop
    // here. It also leaves call.found false.
    if (!fits()) return false;
    call.found = true;

    // Owns the argument strings until the Java call has returned. A native thread may not return
    // to Java for a long time, so its local references would pile up without this.
    std::vector<LocalRef> strings;
    std::vector<jvalue> args(call.args.size());
    strings.reserve(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        jstring s = env->NewStringUTF(call.args[i].c_str());
        if (cleared(env) || !s) {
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
        threw = cleared(env);
    } else {
        jobject r = env->CallStaticObjectMethodA(found, id, a);
        threw = cleared(env);
        LocalRef result(env, r);
        // A Java null leaves text untouched and still counts as success, so callStaticString then
        // returns an empty string, not nullopt.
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
