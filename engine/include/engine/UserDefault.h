#pragma once
// Persistent key-value store in one file. Missing keys read as the caller's
// default. Flushes are atomic (new file, sync, rename); a missing, empty,
// truncated or corrupt file logs one line and starts from defaults.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
public:
    static UserDefault& instance();

    // A value stored under another type reads as the default too.
    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    // Writes the file; false (and a log line) when it could not be written.
    bool flush();

    // Chooses the file and loads it (defaults when it is missing or broken).
    // Until a file is chosen the values live in memory only and flush fails.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }
    // The user's data folder's default file: $XDG_DATA_HOME (or ~/.local/share)/salon/settings.txt.
    static std::string defaultFilePath();

    using Value = std::variant<bool, int, float, std::string>;
    const std::map<std::string, Value>& values() const { return values_; }
    // Sees every write: key and value as text ("true"/"false", decimal, shortest float).
    void setObserver(std::function<void(const std::string& key, const std::string& value)> o) { observer_ = std::move(o); }
    void reset();  // forget the file and the values

    // Parses the file format; false when it is not a valid store (`error` then
    // says why: "empty", "truncated", "corrupt (...)"). `out` is left as it was on failure.
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string* error = nullptr);
    static std::string serialize(const std::map<std::string, Value>& values);

private:
    void set(const std::string& key, Value v);
    void load();
    std::map<std::string, Value> values_;
    std::string path_;
    std::function<void(const std::string&, const std::string&)> observer_;
    bool warnedNoFile_ = false;
};

}  // namespace engine
