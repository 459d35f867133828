#pragma once
// A settings backend in memory whose reads of some kinds fail, as a Java store
// whose method throws: such a read answers the caller's default and readFailed
// says so until a read of that key succeeds.
//
//   auto store = std::make_unique<harness::FailingSettingsStore>();
//   store->values["levelNoSeq"] = 4;
//   store->failing = {harness::FailingSettingsStore::Int};
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/services/SettingsStore.h"

namespace harness {

class FailingSettingsStore : public engine::SettingsStore {
public:
    enum Read { Bool, Int, Float, String, Has };

    std::map<std::string, engine::SettingsValue> values;
    std::set<Read> failing;
    int flushes = 0;

    bool getBoolForKey(const std::string& key, bool def) override { return get(Bool, key, def); }
    int getIntegerForKey(const std::string& key, int def) override { return get(Int, key, def); }
    float getFloatForKey(const std::string& key, float def) override { return get(Float, key, def); }
    std::string getStringForKey(const std::string& key, const std::string& def) override {
        return get(String, key, def);
    }
    void setBoolForKey(const std::string& key, bool value) override { values[key] = value; }
    void setIntegerForKey(const std::string& key, int value) override { values[key] = value; }
    void setFloatForKey(const std::string& key, float value) override { values[key] = value; }
    void setStringForKey(const std::string& key, const std::string& value) override { values[key] = value; }
    bool hasKey(const std::string& key) override { return reads(Has, key) && values.count(key) != 0; }
    bool flush() override {
        ++flushes;
        return true;
    }
    bool readFailed(const std::string& key) const override { return unreadable_.count(key) != 0; }

private:
    bool reads(Read kind, const std::string& key) {
        if (failing.count(kind)) {
            unreadable_.insert(key);
            return false;
        }
        unreadable_.erase(key);
        return true;
    }
    template <class T>
    T get(Read kind, const std::string& key, T def) {
        if (!reads(kind, key)) return def;
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : def;
    }
    std::set<std::string> unreadable_;
};

}  // namespace harness
