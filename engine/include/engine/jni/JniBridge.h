#pragma once
// The real Java bridge, through the Java VM that Jni keeps; the native
// library's load hook installs it (JavaBridge::setInstance). Pending Java
// exceptions are cleared and every local reference is deleted.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class JniBridge : public JavaBridge {
public:
    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<std::string>& args = {}) override;
    bool callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<std::string>& args = {}) override;
    std::optional<std::string> callStaticString(const std::string& cls, const std::string& method,
                                                const std::string& sig) override;
};

}  // namespace engine
