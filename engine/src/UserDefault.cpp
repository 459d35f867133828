/*
 * Keeps typed settings in a map in memory and saves them as a checked text file. setFilePath
 * chooses the file and loads it at once: load reads the bytes, and parse accepts them as a whole
 * or not at all. The setters change the map and tell the observer, if there is one, but nothing
 * reaches the disk until flush, which turns the map into text with serialize and swaps the new
 * file in. serialize and parse have to change together, or saved files stop loading.
 */
#include "engine/UserDefault.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/Log.h"

// File format, one entry per line, every line ending in '\n':
//   salon-settings 1
//   <type> <key> <value>      type b (0/1), i (decimal), f (shortest float), s (text)
//   end <entries> <fnv-1a 64 of every byte before this line, 16 hex digits>
// Keys and string values escape bytes <= 0x20, 0x7f and '%' as %XX.

namespace engine {
namespace {
constexpr std::string_view kHeader = "salon-settings 1";

uint64_t fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Bytes from 0x80 up count as plain, so UTF-8 text is stored unescaped.
bool plain(unsigned char c) { return c > 0x20 && c != 0x7f && c != '%'; }

// Spaces separate the fields and newlines the entries, so neither may appear raw in a key or
// string. "50% off" becomes "50%25%20off".
std::string escape(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits have to be there: a "%" or "%4" at the end is rejected. "%41" gives 4 *
            // 16 + 1 = 65, the letter A.
            if (i + 2 >= s.size()) return false;
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plain(c)) {
            out += static_cast<char>(c);
        } else {
            // escape never writes such a byte raw, so finding one means that the text was damaged
            // or edited.
            return false;
        }
    }
    return true;
}

std::string floatText(float f) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes "0.1". That always fits in 32 bytes.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "12x" fails, as does a number that does not fit in T.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The observer gets readable text, not the file form: booleans are words and strings are not
// escaped.
std::string observedText(const UserDefault::Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&v)) return floatText(*f);
    return std::get<std::string>(v);
}

bool parseEntry(std::string_view line, std::map<std::string, UserDefault::Value>& values) {
    // The shortest possible line has 3 characters: a type, a space, an empty key, a space and an
    // empty value. For "s name Ann%20Lee" the second space is at 6, so the key is "name" and the
    // value "Ann Lee".
    if (line.size() < 3 || line[1] != ' ') return false;
    size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) return false;
    std::string key;
    if (!unescape(line.substr(2, keyEnd - 2), key)) return false;
    std::string_view text = line.substr(keyEnd + 1);
    UserDefault::Value value;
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
    // emplace does not overwrite, so a key that appears twice makes the line bad. That also keeps
    // values.size() equal to the number of entry lines, which parseEnd relies on.
    return values.emplace(std::move(key), std::move(value)).second;
}

bool parseEnd(std::string_view line, size_t entries, uint64_t hash) {
    // "end <entries> <hash>"
    std::string_view rest = line.substr(4);
    size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    size_t count = 0;
    uint64_t stored = 0;
    std::string_view hashText = rest.substr(space + 1);
    if (!parseNumber(rest.substr(0, space), count) || hashText.size() != 16) return false;
    auto r = std::from_chars(hashText.data(), hashText.data() + hashText.size(), stored, 16);
    if (r.ec != std::errc() || r.ptr != hashText.data() + hashText.size()) return false;
    return count == entries && stored == hash;
}

// The stored value of `key`, or `def` when there is none of type T.
template <class T>
T valueOr(const std::map<std::string, UserDefault::Value>& values, const std::string& key, const T& def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    // There is no conversion between types: a value saved as an int and read as a float gives def.
    auto v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal can interrupt write before any byte is written, and the same part is then
            // tried again. A short write just moves done forward.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

UserDefault& UserDefault::instance() {
    // Deliberately not deleted, so destructors of other static objects can still use the store at
    // exit.
    static UserDefault* store = new UserDefault;
    return *store;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    return valueOr(values_, key, def);
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    return valueOr(values_, key, def);
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    return valueOr(values_, key, def);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    return valueOr(values_, key, def);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void UserDefault::set(const std::string& key, Value v) {
    // The text is made before v is moved from, and only if someone is listening. The observer runs
    // after the map is updated, so reading the key inside it gives the new value.
    std::string text = observer_ ? observedText(v) : std::string();
    values_[key] = std::move(v);
    if (observer_) observer_(key, text);
}

bool UserDefault::flush() {
    if (path_.empty()) {
        if (!warnedNoFile_) log("UserDefault: no settings file chosen; settings are not saved");
        warnedNoFile_ = true;
        return false;
    }
    const std::string text = serialize(values_);
    // Writing goes to a file in the same folder, because rename replaces the target in one step
    // only within one file system. Until then the old settings stay intact, whatever fails.
    const std::string tmp = path_ + ".tmp";
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    // A bare file name has no parent path, and the folder is needed again below for its sync.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows at the open below

    auto fail = [&](const char* step) {
        // Reads errno, so it must be called straight after the failing step. Callers that close
        // the descriptor first save errno and put it back, as close may change it.
        log("UserDefault: could not save %s (%s: %s)", path_.c_str(), step, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    if (!writeAll(fd, text)) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("write");
    }
    // The data has to be on disk before the rename, or a power cut could leave the new name
    // pointing at an incomplete file.
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("sync");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename");
    // The rename itself is durable once the folder is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void UserDefault::setFilePath(const std::string& path) {
    path_ = path;
    // parse leaves the map alone when it fails, so without this the settings of the previous file
    // would survive a failed load.
    values_.clear();
    warnedNoFile_ = false;
    load();
}

void UserDefault::load() {
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            log("UserDefault: no settings file at %s; starting from defaults", path_.c_str());
        } else {
            log("UserDefault: cannot read %s (%s); starting from defaults", path_.c_str(), std::strerror(errno));
        }
        return;
    }
    std::string text;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // Interrupted before any data arrived, so the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("UserDefault: cannot read %s (%s); starting from defaults", path_.c_str(), std::strerror(errno));
            ::close(fd);
            return;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    std::string error;
    if (!parse(text, values_, &error)) {
        log("UserDefault: settings file %s is %s; starting from defaults", path_.c_str(), error.c_str());
    }
}

std::string UserDefault::defaultFilePath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules call for an absolute path, so a relative value is ignored and HOME is tried
    // next, then the user's password entry, then the working directory. With HOME set to /home/me
    // the result is /home/me/.local/share/salon/settings.txt.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = std::string(pw->pw_dir) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/salon/settings.txt";
}

void UserDefault::reset() {
    values_.clear();
    path_.clear();
    warnedNoFile_ = false;
}

bool UserDefault::parse(const std::string& text, std::map<std::string, Value>& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (text.empty()) return fail("empty");
    // Entries are collected here and moved to out only after the end line matches, so a damaged
    // file never yields half its settings.
    std::map<std::string, Value> values;
    size_t pos = 0;
    for (size_t lineNo = 1;; ++lineNo) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) return fail("truncated");
        std::string_view line(text.data() + pos, nl - pos);
        if (lineNo == 1) {
            if (line != kHeader) return fail("corrupt (unknown header)");
        } else if (line.starts_with("end ")) {
            // pos is the start of the end line, so the hash covers all that comes before it. With
            // the header (17 bytes with its newline) and "b music 1" (10 bytes), it covers the
            // first 27 bytes and the count must be 1.
            if (!parseEnd(line, values.size(), fnv1a(std::string_view(text.data(), pos)))) {
                return fail("corrupt (end line does not match)");
            }
            if (nl + 1 != text.size()) return fail("corrupt (data after the end line)");
            break;
        } else if (!parseEntry(line, values)) {
            return fail("corrupt (bad line " + std::to_string(lineNo) + ")");
        }
        pos = nl + 1;
        // The text stopped after a complete line but before an end line, which is how a file cut
        // between entries is noticed.
        if (pos == text.size()) return fail("truncated");
    }
    out = std::move(values);
    return true;
}

std::string UserDefault::serialize(const std::map<std::string, Value>& values) {
    std::string text(kHeader);
    text += '\n';
    // The map is sorted by key, so equal settings give the same text.
    for (const auto& [key, value] : values) {
        if (auto b = std::get_if<bool>(&value)) {
            text += "b ";
            text += escape(key);
            text += *b ? " 1" : " 0";
        } else if (auto i = std::get_if<int>(&value)) {
            text += "i ";
            text += escape(key);
            text += ' ';
            text += std::to_string(*i);
        } else if (auto f = std::get_if<float>(&value)) {
            text += "f ";
            text += escape(key);
            text += ' ';
            text += floatText(*f);
        } else {
            text += "s ";
            text += escape(key);
            text += ' ';
            text += escape(std::get<std::string>(value));
        }
        text += '\n';
    }
    char end[64];
    // The hash is taken before the end line is added, matching what parse checks. At most 20
    // digits of count and 16 of hash fit easily into 64 bytes.
    std::snprintf(end, sizeof end, "end %zu %016" PRIx64 "\n", values.size(), fnv1a(text));
    text += end;
    return text;
}

}  // namespace engine
