/*
 * Converts a settings map to line-based text and back. The text is a header, one "type key value"
 * line per entry, and an end line with the entry count and a hash of everything before it. Keys
 * and strings are percent-escaped, so a space or newline inside them can't pass for a separator.
 * Parsing builds its own map and hands it over only when the whole text checks out, so a failed
 * parse leaves the caller's values alone.
 */
#include "engine/services/SettingsFormat.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "core/HexDigit.h"

namespace engine {
namespace {
constexpr std::string_view kHeader = "salon-settings 1";

uint64_t fnv1a(std::string_view s) {
    // Saved files carry this hash, so changing either constant makes existing files fail to parse.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// True for bytes written as they are. Bytes from 0x80 up count as plain, so UTF-8 text stays
// readable. unescape() applies the same test and refuses a raw byte that escape() would have
// encoded.
bool plain(unsigned char c) { return c > 0x20 && c != 0x7f && c != '%'; }

std::string escape(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High digit first: a newline becomes %0A and '%' itself becomes %25.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must be there: "%4" fails because 0 + 2 reaches its size of 2, while
            // "%41" passes and gives 'A'.
            if (i + 2 >= s.size()) return false;
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole text, so "12x" is refused; a value out of range for T comes
    // back as an error in ec.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseEntry(std::string_view line, SettingsFormat::Values& values) {
    if (line.size() < 3 || line[1] != ' ') return false;
    // In "i lives 3" the search from index 2 finds the space at 7, so the key is the 5 characters
    // from 2 and the value starts at 8. An empty key is allowed and puts the space at 2.
    size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) return false;
    std::string key;
    if (!unescape(line.substr(2, keyEnd - 2), key)) return false;
    std::string_view text = line.substr(keyEnd + 1);
    SettingsValue value;
    switch (line[0]) {
        case 'b':
            if (text != "0" && text != "1") return false;
            value = text == "1";
            break;
        case 'i': {
            int i = 0;
            if (!parseNumber(text, i)) return false;
            value = i;
            break;
        }
        case 'f': {
            float f = 0;
            if (!parseNumber(text, f)) return false;
            value = f;
            break;
        }
        case 's': {
            std::string s;
            if (!unescape(text, s)) return false;
            value = std::move(s);
            break;
        }
        default:
            return false;
    }
    // A key listed twice makes emplace report false, which fails the whole parse.
    return values.emplace(std::move(key), std::move(value)).second;
}

// The caller has already matched "end ", so skipping 4 characters stays in range.
bool parseEnd(std::string_view line, size_t entries, uint64_t hash) {
    // "end <entries> <hash>"
    std::string_view rest = line.substr(4);
    size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    size_t count = 0;
    uint64_t stored = 0;
    std::string_view hashText = rest.substr(space + 1);
    // The writer pads the hash to 16 digits, and from_chars would accept fewer, so the length is
    // checked here.
    if (!parseNumber(rest.substr(0, space), count) || hashText.size() != 16) return false;
    auto r = std::from_chars(hashText.data(), hashText.data() + hashText.size(), stored, 16);
    if (r.ec != std::errc() || r.ptr != hashText.data() + hashText.size()) return false;
    return count == entries && stored == hash;
}

}  // namespace

bool SettingsFormat::parse(const std::string& text, Values& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (text.empty()) return fail("empty");
    Values values;
    size_t pos = 0;
    for (size_t lineNo = 1;; ++lineNo) {
        size_t nl = text.find('\n', pos);
        // The last line needs its newline too, so a text cut off inside the end line counts as
        // truncated.
        if (nl == std::string::npos) return fail("truncated");
        std::string_view line(text.data() + pos, nl - pos);
        if (lineNo == 1) {
            if (line != kHeader) return fail("corrupt (unknown header)");
        } else if (line.starts_with("end ")) {
            // The hash covers the bytes up to the start of this line, the same span serialize()
            // hashes before it appends the end line. An entry can't be taken for an end line,
            // since its second character is a space.
            if (!parseEnd(line, values.size(), fnv1a(std::string_view(text.data(), pos)))) {
                return fail("corrupt (end line does not match)");
            }
            if (nl + 1 != text.size()) return fail("corrupt (data after the end line)");
            break;
        } else if (!parseEntry(line, values)) {
            return fail("corrupt (bad line " + std::to_string(lineNo) + ")");
        }
        pos = nl + 1;
        // The text ran out before an end line appeared.
        if (pos == text.size()) return fail("truncated");
    }
    out = std::move(values);
    return true;
}

std::string SettingsFormat::serialize(const Values& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        static const char types[] = {'b', 'i', 'f', 's'};
        // The letters are picked by the variant's index, so they must stay in the order of
        // SettingsValue's alternatives.
        text += types[value.index()];
        text += ' ';
        text += escape(key);
        text += ' ';
        if (auto b = std::get_if<bool>(&value)) {
            // Written as digits because parseEntry() takes only "0" or "1", not the "true" and
            // "false" of settingsValueText().
            text += *b ? '1' : '0';
        } else if (auto s = std::get_if<std::string>(&value)) {
            text += escape(*s);
        } else {
            text += settingsValueText(value);
        }
        text += '\n';
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %016" PRIx64 "\n", values.size(), fnv1a(text));
    text += end;
    return text;
}

}  // namespace engine
