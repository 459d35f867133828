#pragma once
// The Java side on the desktop: there is no Java VM, so every call is skipped as
// a missing method would be (and shows in the trace), except the device
// language, which comes from the system locale.
#include <string>

#include "engine/platform/JavaBridge.h"

class HostJavaBridge : public engine::JavaBridge {
public:
    // `language`: two-letter code, e.g. from LANG ("fr_FR.UTF-8" gives "fr").
    explicit HostJavaBridge(std::string language) : language_(std::move(language)) {}
    static std::string languageFromLocale(const char* lang);

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<std::string>& args = {}) override;
    bool callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<std::string>& args = {}) override;
    std::optional<std::string> callStaticString(const std::string& cls, const std::string& method,
                                                const std::string& sig) override;

private:
    std::string language_;
};
