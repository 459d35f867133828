/*
 * Answers the engine's calls into Java without Java. Each call is passed to notify with a flag
 * that tells whether it was handled, and only the device language query gets a value back.
 */
#include "HostJavaBridge.h"

#include <cctype>

#include "demoClass.h"

// Takes at most two leading letters and lowercases them: "EN_us" gives "en". Null, or a name such
// as "C" with a single letter, gives an empty string.
std::string HostJavaBridge::languageFromLocale(const char* lang) {
    std::string code;
    if (!lang) return code;
    for (const char* p = lang; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 2; ++p) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return code.size() == 2 ? code : std::string();
}

bool HostJavaBridge::callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                                    const std::vector<std::string>& args) {
    notify({cls, method, sig, args, false});
    return false;
}

bool HostJavaBridge::callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                                      const std::vector<std::string>& args) {
    notify({cls, method, sig, args, false});
    return false;
}

std::optional<std::string> HostJavaBridge::callStaticString(const std::string& cls, const std::string& method,
                                                            const std::string& sig) {
    // All three must match; the same method with another signature gets nullopt.
    bool language = cls == kEngineHelperClass && method == kDeviceLanguageMethod && sig == kStringResultSig;
    notify({cls, method, sig, {}, language});
    if (language) return language_;
    return std::nullopt;
}
