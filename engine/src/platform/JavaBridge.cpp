#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
JavaBridge*& installed() {
    static JavaBridge* bridge = nullptr;
    return bridge;
}

std::function<void(const JavaCall&)>& observer() {
    static std::function<void(const JavaCall&)> o;
    return o;
}

// The bridge of a process that no Java VM loaded: every method is missing.
class NoVmBridge : public JavaBridge {
public:
    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<std::string>& args) override {
        return skip(cls, method, sig, args);
    }
    bool callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<std::string>& args) override {
        return skip(cls, method, sig, args);
    }
    std::optional<std::string> callStaticString(const std::string& cls, const std::string& method,
                                                const std::string& sig) override {
        static const std::vector<std::string> noArgs;
        skip(cls, method, sig, noArgs);
        return std::nullopt;
    }

private:
    static bool skip(const std::string& cls, const std::string& method, const std::string& sig,
                     const std::vector<std::string>& args) {
        if (hasObserver()) notify(JavaCall{cls, method, sig, args, false});
        return false;
    }
};

constexpr std::string_view kString = "Ljava/lang/String;";

// One field type at `pos`; false when malformed.
bool skipType(std::string_view sig, size_t& pos) {
    while (pos < sig.size() && sig[pos] == '[') ++pos;
    // Brackets with no element type after them, as in "[[", end up here.
    if (pos >= sig.size()) return false;
    char c = sig[pos];
    if (c == 'L') {
        size_t end = sig.find(';', pos);
        if (end == std::string_view::npos || end == pos + 1) return false;
        pos = end + 1;
        return true;
    }
    if (std::string_view("ZBCSIJFD").find(c) == std::string_view::npos) return false;
    ++pos;
    return true;
}
}  // namespace

JavaBridge& JavaBridge::instance() {
    static NoVmBridge none;
    return installed() ? *installed() : none;
}

void JavaBridge::setInstance(JavaBridge* bridge) { installed() = bridge; }

void JavaBridge::setObserver(std::function<void(const JavaCall&)> o) { observer() = std::move(o); }

bool JavaBridge::hasObserver() { return static_cast<bool>(observer()); }

void JavaBridge::notify(const JavaCall& call) {
    if (observer()) observer()(call);
}

bool JavaBridge::signatureFits(const std::string& cls, const std::string& method, const std::string& sig,
                               size_t stringArgs, Returns returns) {
    std::string_view s(sig);
    bool fits = !s.empty() && s[0] == '(';
    size_t pos = 1;
    size_t params = 0;
    while (fits && pos < s.size() && s[pos] != ')') {
        size_t start = pos;
        // "[Ljava/lang/String;" is consumed as one type but differs from kString, so an array
        // parameter is refused just as "I" is.
        fits = skipType(s, pos) && s.substr(start, pos - start) == kString;
        ++params;
    }
    // A signature with no ')' runs to the end of the text and fails here, before substr(pos + 1)
    // takes the return type.
    fits = fits && pos < s.size() && params == stringArgs;
    if (fits) {
        std::string_view ret = s.substr(pos + 1);
        size_t end = 0;
        switch (returns) {
            case Returns::Void: fits = ret == "V"; break;
            case Returns::String: fits = ret == kString; break;
            case Returns::Object:
                // end must reach the last character: "Ljava/lang/String;V" is refused because of
                // its tail.
                fits = !ret.empty() && (ret[0] == 'L' || ret[0] == '[') && skipType(ret, end) && end == ret.size();
                break;
        }
    }
    if (!fits) {
        log("JavaBridge: %s.%s%s does not fit a call with %zu string argument(s); skipped", cls.c_str(),
            method.c_str(), sig.c_str(), stringArgs);
    }
    return fits;
}

}  // namespace engine
