#pragma once
// The settings file's text, one entry per line, every line ending in '\n':
//   salon-settings 1
//   <type> <key> <value>      type b (0/1), i (decimal), f (shortest float), s (text)
//   end <entries> <fnv-1a 64 of every byte before this line, 16 hex digits>
// Keys and string values escape bytes <= 0x20, 0x7f and '%' as %XX.
#include <map>
#include <string>

#include "engine/services/SettingsStore.h"

namespace engine {

class SettingsFormat {
public:
    using Values = std::map<std::string, SettingsValue>;

    // False when `text` is not a valid store (`error` then says why: "empty",
    // "truncated", "corrupt (...)"). `out` is left as it was on failure.
    static bool parse(const std::string& text, Values& out, std::string* error = nullptr);
    static std::string serialize(const Values& values);
};

}  // namespace engine
