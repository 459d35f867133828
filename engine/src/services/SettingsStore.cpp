/*
 * Turns a setting of any type into text, used for saved numbers and for reporting changes.
 */
#include "engine/services/SettingsStore.h"

#include <charconv>

namespace engine {

std::string settingsValueText(const SettingsValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) {
        char buf[32];
        // Gives the shortest text that reads back as the same float, whatever the locale: 0.1f
        // becomes "0.1". It writes no terminator, so r.ptr marks the end.
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    return std::get<std::string>(value);
}

}  // namespace engine
