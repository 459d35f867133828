#pragma once
// Static calls into the app's Java side by class path, method name and JNI
// signature. A method that can't be found is skipped (false). The real bridge
// (JniBridge, engine/jni/) talks to the Java VM and is installed by the
// library-load hook; a process without it has a bridge on which every method
// is missing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct JavaCall {
    std::string classPath, method, signature;
    std::vector<std::string> args;
    bool found = false;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // The bridge in use: the one installed, else the one without a Java VM.
    static JavaBridge& instance();
    // Null restores the bridge without a Java VM. The caller keeps ownership.
    static void setInstance(JavaBridge* bridge);

    // String arguments are converted to Java strings. Results of object calls
    // are released and ignored.
    virtual bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                                const std::vector<std::string>& args = {}) = 0;
    virtual bool callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                                  const std::vector<std::string>& args = {}) = 0;
    // A method returning a Java string; nullopt when it can't be called.
    virtual std::optional<std::string> callStaticString(const std::string& cls, const std::string& method,
                                                        const std::string& sig) = 0;

    // Sees every call made through any bridge (trace).
    static void setObserver(std::function<void(const JavaCall&)> observer);
    static bool hasObserver();
    static void notify(const JavaCall& call);

protected:
    enum class Returns { Void, Object, String };
    // True when `sig` takes exactly `stringArgs` strings and returns the kind
    // asked for; otherwise logs one line (such a call is skipped).
    static bool signatureFits(const std::string& cls, const std::string& method, const std::string& sig,
                              size_t stringArgs, Returns returns);
};

// Records the calls; methods listed as present succeed, every other is missing.
// A string method is present once added or given a result ("" when only added).
class RecordingJavaBridge : public JavaBridge {
public:
    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const std::vector<std::string>& args = {}) override;
    bool callStaticObject(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<std::string>& args = {}) override;
    std::optional<std::string> callStaticString(const std::string& cls, const std::string& method,
                                                const std::string& sig) override;
    void addMethod(const std::string& cls, const std::string& method, const std::string& sig);
    void setStringResult(const std::string& cls, const std::string& method, const std::string& value);
    std::vector<JavaCall> calls;

private:
    bool present(const std::string& cls, const std::string& method, const std::string& sig) const;
    std::vector<std::string> present_;
    std::vector<std::pair<std::string, std::string>> strings_;
};

}  // namespace engine
