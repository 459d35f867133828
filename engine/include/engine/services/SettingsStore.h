#pragma once
// Where the settings live: a file on the desktop, the Java helper's preferences
// when a Java VM loaded the library. Missing keys read as the caller's default,
// and so do reads that fail (readFailed tells the two apart).
#include <string>
#include <variant>

namespace engine {

using SettingsValue = std::variant<bool, int, float, std::string>;

// A value as text: "true"/"false", decimal, shortest float that reads back the same, the string.
std::string settingsValueText(const SettingsValue& value);

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool getBoolForKey(const std::string& key, bool def) = 0;
    virtual int getIntegerForKey(const std::string& key, int def) = 0;
    virtual float getFloatForKey(const std::string& key, float def) = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& def) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setFloatForKey(const std::string& key, float value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    // Makes the writes so far survive the process; false (and a log line) when it could not.
    virtual bool flush() = 0;
    // True when the last read of `key` failed: the caller got its default,
    // though a value may be stored. A backend whose reads can't fail keeps this.
    virtual bool readFailed(const std::string& key) const {
        (void)key;
        return false;
    }
};

}  // namespace engine
