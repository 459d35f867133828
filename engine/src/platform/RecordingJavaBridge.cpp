/*
 * Stands in for the Java side without a VM: it records calls and answers from tables filled
 * beforehand. addMethod() and setStringResult() say what exists, and a call to anything else is
 * recorded as not found. Each call is checked with the same signatureFits() as a real one, stored
 * in calls, and only then passed to the observer, which can therefore already see it there.
 */
#include "engine/platform/JavaBridge.h"

#include <algorithm>

namespace engine {
namespace {
std::string methodKey(const std::string& cls, const std::string& method, const std::string& sig) {
    // The separator keeps the parts distinct: without it, "a" + "bc" and "ab" + "c" would give the
    // same key.
    return cls + '\n' + method + '\n' + sig;
}
}  // namespace

bool RecordingJavaBridge::callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                                         const std::vector<std::string>& args) {
    JavaCall call{cls, method, sig, args, false};
    // The order matters: signatureFits() logs a mismatch, and it runs only for a method that was
    // registered.
    call.found = present(cls, method, sig) && signatureFits(cls, method, sig, args.size(), Returns::Void);
    calls.push_back(call);
    notify(call);
    return call.found;
}

bool RecordingJavaBridge::callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                                           const std::vector<std::string>& args) {
    JavaCall call{cls, method, sig, args, false};
    call.found = present(cls, method, sig) && signatureFits(cls, method, sig, args.size(), Returns::Object);
    calls.push_back(call);
    notify(call);
    return call.found;
}

std::optional<std::string> RecordingJavaBridge::callStaticString(const std::string& cls, const std::string& method,
                                                                 const std::string& sig) {
    // The search leaves out sig, so a prepared result answers whichever signature the caller uses,
    // provided it passes signatureFits() below.
    auto result = std::find_if(strings_.begin(), strings_.end(),
                               [&](const auto& s) { return s.first == methodKey(cls, method, ""); });
    JavaCall call{cls, method, sig, {}, false};
    // A prepared result is enough by itself to make the method exist for string calls; the void
    // and object calls need addMethod().
    call.found = (result != strings_.end() || present(cls, method, sig)) &&
                 signatureFits(cls, method, sig, 0, Returns::String);
    calls.push_back(call);
    notify(call);
    if (!call.found) return std::nullopt;
    // A method that was registered without a prepared result answers with an empty string.
    return result != strings_.end() ? result->second : std::string();
}

void RecordingJavaBridge::addMethod(const std::string& cls, const std::string& method, const std::string& sig) {
    // Adding the same method twice is harmless, as present() only looks for a match.
    present_.push_back(methodKey(cls, method, sig));
}

void RecordingJavaBridge::setStringResult(const std::string& cls, const std::string& method, const std::string& value) {
    std::string key = methodKey(cls, method, "");
    for (auto& s : strings_) {
        // A later value replaces the earlier one, so each method has one entry.
        if (s.first == key) {
            s.second = value;
            return;
        }
    }
    strings_.emplace_back(key, value);
}

bool RecordingJavaBridge::present(const std::string& cls, const std::string& method, const std::string& sig) const {
    return std::find(present_.begin(), present_.end(), methodKey(cls, method, sig)) != present_.end();
}

}  // namespace engine
