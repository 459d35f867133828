#pragma once
// The persistent key-value store. Missing keys read as the caller's default.
// The values live in a backend: a file on the desktop (FileSettingsStore), the
// Java helper's preferences when a Java VM loaded the library
// (JavaSettingsStore). Until one is chosen they live in memory only and flush fails.
// A read that fails also answers the default, but it is not a missing key: the
// key is not written (logged once) until a read of it succeeds, so a value
// worked out from the default never replaces what is stored.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/SettingsFormat.h"
#include "engine/services/SettingsStore.h"

namespace engine {

class FileSettingsStore;

class UserDefault {
public:
    UserDefault();
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    // True when the last read of `key` failed (the default came back, but a
    // value may be stored), false for a value read or a key truly missing.
    bool readFailed(const std::string& key) const { return store_->readFailed(key); }
    // Saves the values; false (and a log line) when they could not be saved.
    bool flush();

    // Uses the backend given (null: memory only). Values of the old one are not carried over.
    void setStore(std::unique_ptr<SettingsStore> store);
    // A file backend at `path`, loaded now; it serves until the next setStore.
    FileSettingsStore& setFilePath(const std::string& path);
    // True while `store` is the backend in use.
    bool uses(const SettingsStore* store) const { return store_.get() == store; }

    // Sees every write: key and value as text ("true"/"false", decimal, shortest float).
    void setObserver(std::function<void(const std::string& key, const std::string& value)> o) { observer_ = std::move(o); }
    void reset();  // memory only, no values

    // The settings file's format.
    using Value = SettingsValue;
    static bool parse(const std::string& text, SettingsFormat::Values& out, std::string* error = nullptr) {
        return SettingsFormat::parse(text, out, error);
    }

private:
    void observe(const std::string& key, const SettingsValue& value);
    // False (logged once) for a key whose last read failed.
    bool writable(const std::string& key);
    std::unique_ptr<SettingsStore> store_;
    bool droppedWriteLogged_ = false;
    std::function<void(const std::string&, const std::string&)> observer_;
};

}  // namespace engine
