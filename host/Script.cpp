/*
 * Parses a script into events, one line at a time. Each line loses its comment, its first word is
 * looked up in the verb table, and the remaining words must be numbers that match the verb's count
 * and limits. The first bad line ends the parse. Events from earlier lines are then still in the
 * output vector, which is appended to and not cleared.
 */
#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// arity is the exact count of numbers that must follow the verb.
struct Verb {
    ScriptEvent::Kind kind;
    size_t arity;
};

const std::map<std::string, Verb>& verbs() {
    using K = ScriptEvent::Kind;
    static const std::map<std::string, Verb> v = {
        {"wait", {K::Wait, 1}},        {"down", {K::Down, 2}},      {"move", {K::Move, 2}},
        {"up", {K::Up, 2}},            {"tap", {K::Tap, 2}},        {"drag", {K::Drag, 6}},
        {"back", {K::Back, 0}},        {"background", {K::Background, 0}}, {"foreground", {K::Foreground, 0}},
        {"surface", {K::Surface, 2}},
    };
    return v;
}

constexpr double kLongestWait = 24 * 3600;
constexpr size_t kShownChars = 40;

// A word as an error message shows it: its first characters, unprintable
// ones as '?'.
std::string shown(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShownChars; ++i) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (word.size() > kShownChars) out += "...";
    return "'" + out + "'";
}

// The whole word is the number: nothing after it, not even a NUL.
bool number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // Infinity and NaN are refused here. The range checks in parseScript depend on that, as every
    // comparison with NaN is false and would let it through.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++lineNo;
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string verb;
        // Reading by words also swallows the carriage return of a Windows line ending.
        if (!(words >> verb)) continue;
        auto it = verbs().find(verb);
        if (it == verbs().end()) {
            error = {lineNo, "unknown event " + shown(verb)};
            return false;
        }
        ScriptEvent e{it->second.kind, {}, lineNo};
        std::string w;
        while (words >> w) {
            double v;
            if (!number(w, v)) {
                error = {lineNo, shown(w) + " is not a number"};
                return false;
            }
            e.args.push_back(v);
        }
        // Must come before the range checks, which index args by position. "tap 10" stops here
        // with "tap takes 2 numbers, got 1".
        if (e.args.size() != it->second.arity) {
            error = {lineNo, verb + " takes " + std::to_string(it->second.arity) + " numbers, got " +
                                 std::to_string(e.args.size())};
            return false;
        }
        bool bad = false;
        if (e.kind == ScriptEvent::Kind::Wait) bad = e.args[0] < 0 || e.args[0] > kLongestWait;
        // For a drag, args 0 to 3 are the two points, 4 is the step count and 5 the seconds.
        if (e.kind == ScriptEvent::Kind::Drag)
            bad = e.args[4] < 1 || e.args[4] > 100000 || e.args[5] < 0 || e.args[5] > kLongestWait;
        if (e.kind == ScriptEvent::Kind::Surface) bad = e.args[0] < 1 || e.args[1] < 1 || e.args[0] > 16384 || e.args[1] > 16384;
        if (bad) {
            error = {lineNo, verb + ": value out of range"};
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}
