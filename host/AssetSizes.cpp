/*
 * Turns a text table into a map from picture name to size, style and colour. load reads the file
 * and hands its text to parse, which walks each line with a cursor; apply and find then work from
 * the map. Later loads add to the same map, and the first entry for a name wins.
 */
#include "AssetSizes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/TextureCache.h"

namespace {

const std::map<std::string, AssetSizes::Style>& styleWords() {
    using S = AssetSizes::Style;
    static const std::map<std::string, S> words = {
        {"box", S::Box}, {"plain", S::Plain}, {"frame", S::Frame}, {"veil", S::Veil}, {"dot", S::Dot}, {"shade", S::Shade}, {"clear", S::Clear}};
    return words;
}

// Accepts digits only, so signs and decimals fail. Five digits cap the value at 99999, which atoi
// can hold in an int, and the last test refuses zero.
bool dimension(const std::string& word, int& out) {
    if (word.empty() || word.size() > 5) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(word.c_str());
    return out > 0;
}

bool colour(const std::string& word, AssetSizes::Entry& e) {
    if (word.size() != 7 || word[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i) {
        // The cast matters because isxdigit is undefined for negative char values. Checking each
        // digit first means strtoul reads all six.
        if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return false;
    }
    unsigned long v = std::strtoul(word.c_str() + 1, nullptr, 16);
    e.hasColor = true;
    // The casts keep the low eight bits: #1A2B3C gives r 0x1A, g 0x2B and b 0x3C.
    e.r = static_cast<uint8_t>(v >> 16);
    e.g = static_cast<uint8_t>(v >> 8);
    e.b = static_cast<uint8_t>(v);
    return true;
}

// Start of the next word at or after `at`, and its end.
bool nextWord(const std::string& line, size_t& at, std::string& word) {
    size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) return false;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    word = line.substr(start, end - start);
    // The cursor stays at the word's start, so callers add the word's length to step past it, or
    // take the rest of the line from here when the word begins the name.
    at = start;
    return true;
}

}  // namespace

void AssetSizes::parse(const std::string& text, std::vector<std::string>& errors) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline strips only the newline, so a CRLF file would otherwise leave a carriage return
        // at the end of the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        auto bad = [&](const char* why) { errors.push_back(std::to_string(number) + ": " + why + ": " + line); };

        Entry e;
        size_t at = 0;
        std::string word;
        if (!nextWord(line, at, word) || !dimension(word, e.width)) {
            bad("width expected");
            continue;
        }
        at += word.size();
        if (!nextWord(line, at, word) || !dimension(word, e.height)) {
            bad("height expected");
            continue;
        }
        if (!engine::pictureSizeAllowed(e.width, e.height)) {
            bad("picture over the size limit");
            continue;
        }
        at += word.size();
        // Options, then the name (names never start with '#').
        bool badColour = false;
        // Options come in any order, and a later one replaces an earlier one of its kind. The
        // first other word begins the name: "40 30 dot #FF0000 my pic.png" gives Dot, red and "my
        // pic.png".
        while (nextWord(line, at, word)) {
            auto style = styleWords().find(word);
            if (style != styleWords().end()) {
                e.style = style->second;
            } else if (word[0] == '#') {
                // Only noted here, so a line with several bad colours is reported once.
                if (!colour(word, e)) badColour = true;
            } else {
                break;
            }
            at += word.size();
        }
        if (badColour) {
            bad("colour #RRGGBB expected");
            continue;
        }
        size_t end = line.find_last_not_of(" \t");
        // After the break the cursor is still on the name, so this finds the same word again. It
        // fails when the line ended with its options.
        if (!nextWord(line, at, word) || end < at) {
            bad("picture name expected");
            continue;
        }
        // Runs to the last non-blank character, so spaces inside a name stay and trailing ones go.
        std::string name = line.substr(at, end + 1 - at);
        // emplace leaves the earlier entry untouched when the name is already there.
        if (!entries_.emplace(name, e).second) bad("listed twice");
    }
}

bool AssetSizes::load(const std::string& path) {
    std::string text, why;
    switch (engine::readWholeFile(path, text, kMaxFileBytes, &why)) {
        case engine::FileRead::Ok:
            break;
        case engine::FileRead::Missing:
            return false;
        default:
            std::fprintf(stderr, "salon: %s: %s; no stand-in sizes\n", path.c_str(), why.c_str());
            return false;
    }
    std::vector<std::string> errors;
    parse(text, errors);
    // The error text starts with the line number, so this prints path:3: reason: line.
    for (const std::string& e : errors) std::fprintf(stderr, "salon: %s:%s\n", path.c_str(), e.c_str());
    return true;
}

void AssetSizes::apply(engine::TextureCache& cache) const {
    for (const auto& [name, e] : entries_) {
        cache.setPlaceholderSize(name, engine::Size(static_cast<float>(e.width), static_cast<float>(e.height)));
    }
}

// Null when the name is not listed. The pointer stays valid while more tables are parsed, since a
// map does not move its entries on insertion.
const AssetSizes::Entry* AssetSizes::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}
