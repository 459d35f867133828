/*
 * Turns skeleton JSON and atlas text into the tables of SkeletonData. parseSkeleton reads bones,
 * slots, skin and animations in that order, because each step turns names into indexes of the
 * tables filled before it. parseAtlas is a line-by-line state machine for pages and their regions.
 * Both build their results in locals and move them out only on success, each touching its own
 * members, so they can fill one SkeletonData in either order. Structural errors in bones or slots
 * fail the parse, while bad numbers and unknown names in skins and timelines are replaced or
 * skipped.
 */
#include "engine/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/SkeletonAnimation.h"

namespace engine {
namespace {

using nlohmann::json;

// Linear search that gives the first match, or -1. The index stays meaningful only as long as the
// table is not reordered.
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Null when the key is absent or the value is not an object, so callers can probe without checking
// types first. A key holding JSON null does count as present. The pointer refers into the parsed
// tree and is valid only while that tree lives.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float number(const json& object, const char* key, float fallback) {
    const json* v = member(object, key);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    // Keeps infinities and NaN out of the skeleton, and the clamp below limits the rest: 1e12
    // becomes 1e9. A number written as a string gets the fallback as well.
    if (!std::isfinite(d)) return fallback;
    return static_cast<float>(std::clamp(d, -1e9, 1e9));
}

// Empty when absent or not a string.
std::string text(const json& object, const char* key) {
    const json* v = member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbbaa"; anything else is white.
Color4F color(const json& object, const char* key) {
    std::string s = text(object, key);
    if (s.size() != 8) return {};
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        // Two digits make one channel: "ff8000ff" gives 255, 128, 0 and 255, so red is 1, green
        // about 0.502, blue 0 and alpha 1.
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// Puts the keys in time order and stretches duration to the last one. The sort is stable, so keys
// with equal times keep their order from the file. The same duration is passed for each timeline
// of an animation, so it ends up as the latest key time of them all: timelines ending at 0.5 and
// 1.2 give 1.2.
template <class Key>
void sortKeys(std::vector<Key>& keys, float& duration) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (!keys.empty()) duration = std::max(duration, keys.back().time);
}

// A skeleton needs at least one bone, and each bone needs a name that is not taken yet. Reading
// stops at the first bad entry, which leaves d half filled; parseSkeleton then throws d away.
bool readBones(const json& root, SkeletonData& d) {
    const json* bones = member(root, "bones");
    if (!bones || !bones->is_array() || bones->empty()) return false;
    for (const json& b : *bones) {
        SkeletonBone bone;
        bone.name = text(b, "name");
        if (bone.name.empty() || d.findBone(bone.name) >= 0) return false;
        if (const json* parent = member(b, "parent")) {
            if (!parent->is_string()) return false;
            // Only bones already pushed can be found, so a parent has to come before its children
            // in the file. That keeps bone.parent below the bone's own index, which rules out
            // cycles and lets code walk the table front to back with parents done first.
            bone.parent = d.findBone(parent->get<std::string>());
            if (bone.parent < 0) return false;
        }
        bone.x = number(b, "x", 0);
        bone.y = number(b, "y", 0);
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        d.bones.push_back(bone);
    }
    return true;
}

// Slots are optional, but a slot that is listed must have a unique name and a known bone. The
// bones have to be read before this. The attachment name is stored as it is, without a check
// against the skin.
bool readSlots(const json& root, SkeletonData& d) {
    const json* slots = member(root, "slots");
    if (!slots) return true;
    if (!slots->is_array()) return false;
    for (const json& s : *slots) {
        SkeletonSlot slot;
        slot.name = text(s, "name");
        slot.bone = d.findBone(text(s, "bone"));
        if (slot.name.empty() || slot.bone < 0 || d.findSlot(slot.name) >= 0) return false;
        slot.attachment = text(s, "attachment");
        slot.color = color(s, "color");
        d.slots.push_back(slot);
    }
    return true;
}

void readSkin(const json& root, SkeletonData& d) {
    // One map per slot, made even when the file has no default skin, so d.skin can be indexed by
    // any slot index.
    d.skin.assign(d.slots.size(), {});
    const json* skins = member(root, "skins");
    const json* skin = skins ? member(*skins, "default") : nullptr;
    if (!skin || !skin->is_object()) return;
    for (auto slot = skin->begin(); slot != skin->end(); ++slot) {
        int index = d.findSlot(slot.key());
        // An entry for an unknown slot is passed over and does not fail the parse.
        if (index < 0 || !slot->is_object()) continue;
        for (auto att = slot->begin(); att != slot->end(); ++att) {
            const json& a = *att;
            if (!a.is_object()) continue;
            SkeletonRegionAttachment region;
            region.path = text(a, "path");
            // The attachment's key doubles as its path unless the file gives another one. The map
            // below is still keyed by att.key(), the name that slots and timelines use.
            if (region.path.empty()) region.path = att.key();
            region.x = number(a, "x", 0);
            region.y = number(a, "y", 0);
            region.rotation = number(a, "rotation", 0);
            region.scaleX = number(a, "scaleX", 1);
            region.scaleY = number(a, "scaleY", 1);
            region.width = number(a, "width", 0);
            region.height = number(a, "height", 0);
            d.skin[static_cast<size_t>(index)][att.key()] = region;
        }
    }
}

void readBoneTimelines(const json& bones, const SkeletonData& d, SkeletonAnimationData& anim) {
    // Each row names a JSON list, the timeline kind, the two value keys and the value for a
    // missing one. Scale falls back to 1 because 0 would collapse the bone; the other kinds fall
    // back to 0, meaning no change.
    static const struct {
        const char* name;
        SkeletonBoneTimeline::Kind kind;
        const char* x;
        const char* y;
        float fallback;
    } kinds[] = {{"rotate", SkeletonBoneTimeline::Kind::Rotate, "angle", "", 0},
                 {"translate", SkeletonBoneTimeline::Kind::Translate, "x", "y", 0},
                 {"scale", SkeletonBoneTimeline::Kind::Scale, "x", "y", 1}};
    if (!bones.is_object()) return;
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = d.findBone(b.key());
        if (bone < 0) continue;
        for (const auto& kind : kinds) {
            const json* keys = member(*b, kind.name);
            if (!keys || !keys->is_array()) continue;
            SkeletonBoneTimeline timeline;
            timeline.bone = bone;
            timeline.kind = kind.kind;
            for (const json& k : *keys) {
                // Negative times are moved to 0, so no key lies before the start of the animation.
                timeline.keys.push_back({std::max(0.0f, number(k, "time", 0)), number(k, kind.x, kind.fallback),
                                         number(k, kind.y, kind.fallback)});
            }
            sortKeys(timeline.keys, anim.duration);
            // Timelines without keys are dropped, so code that plays a stored one can rely on a
            // first and a last key.
            if (!timeline.keys.empty()) anim.bones.push_back(std::move(timeline));
        }
    }
}

// Works like readBoneTimelines, with up to two timelines for a slot: one for attachment changes
// and one for colours. Unknown slots are skipped.
void readSlotTimelines(const json& slots, const SkeletonData& d, SkeletonAnimationData& anim) {
    if (!slots.is_object()) return;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = d.findSlot(s.key());
        if (slot < 0) continue;
        if (const json* keys = member(*s, "attachment"); keys && keys->is_array()) {
            SkeletonAttachmentTimeline timeline;
            timeline.slot = slot;
            // A key whose name is missing or JSON null gets an empty attachment name.
            for (const json& k : *keys) timeline.keys.push_back({std::max(0.0f, number(k, "time", 0)), text(k, "name")});
            sortKeys(timeline.keys, anim.duration);
            if (!timeline.keys.empty()) anim.attachments.push_back(std::move(timeline));
        }
        if (const json* keys = member(*s, "color"); keys && keys->is_array()) {
            SkeletonColorTimeline timeline;
            timeline.slot = slot;
            for (const json& k : *keys) timeline.keys.push_back({std::max(0.0f, number(k, "time", 0)), color(k, "color")});
            sortKeys(timeline.keys, anim.duration);
            if (!timeline.keys.empty()) anim.colors.push_back(std::move(timeline));
        }
    }
}

// Only an "animations" value of the wrong type fails. An animation with no usable timeline is
// still added, so findAnimation can find it by name.
bool readAnimations(const json& root, SkeletonData& d) {
    const json* animations = member(root, "animations");
    if (!animations) return true;
    if (!animations->is_object()) return false;
    for (auto a = animations->begin(); a != animations->end(); ++a) {
        SkeletonAnimationData anim;
        anim.name = a.key();
        if (const json* bones = member(*a, "bones")) readBoneTimelines(*bones, d, anim);
        if (const json* slots = member(*a, "slots")) readSlotTimelines(*slots, d, anim);
        d.animations.push_back(std::move(anim));
    }
    return true;
}

std::string trim(const std::string& s) {
    // Carriage returns are stripped too, so atlas text with Windows line ends parses the same way.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "a, b" with both in 0..65535.
bool pair(const std::string& value, int& a, int& b) {
    // For "2, 130" the first strtol stops at the comma with 2, the second skips the blank and
    // reads 130, and only blanks may follow. a and b are written only when the whole text is good.
    const char* p = value.c_str();
    char* end = nullptr;
    long first = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != ',') return false;
    ++p;
    long second = std::strtol(p, &end, 10);
    if (end == p || trim(end).size() != 0) return false;
    // strtol returns the largest or smallest long on overflow, so numbers that are too long are
    // turned down here as well.
    if (first < 0 || second < 0 || first > 65535 || second > 65535) return false;
    a = static_cast<int>(first);
    b = static_cast<int>(second);
    return true;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }
int SkeletonData::findAnimation(const std::string& name) const { return indexByName(animations, name); }
int SkeletonData::findRegion(const std::string& name) const { return indexByName(regions, name); }

bool SkeletonAnimation::parseSkeleton(const std::string& jsonText, SkeletonData& out) {
    SkeletonData d;
    try {
        // The false turns off parse exceptions, so malformed text comes back as a discarded value.
        // The catch below covers what the later steps may throw.
        json root = json::parse(jsonText, nullptr, false);
        if (root.is_discarded() || !root.is_object()) return false;
        if (!readBones(root, d) || !readSlots(root, d)) return false;
        readSkin(root, d);
        if (!readAnimations(root, d)) return false;
    } catch (const std::exception&) {
        return false;
    }
    // Moved member by member, because assigning all of d would wipe the pages and regions that
    // parseAtlas may have put in out.
    out.bones = std::move(d.bones);
    out.slots = std::move(d.slots);
    out.skin = std::move(d.skin);
    out.animations = std::move(d.animations);
    return true;
}

// A line without a colon is a name: a page's at the start or after a blank line, otherwise a
// region's. Lines with a colon set a property of whatever was named last. So "hero.png", "size:
// 512,512", "head", "xy: 2, 130" give one 512 by 512 page and a region "head" on page 0 at x 2, y
// 130.
bool SkeletonAnimation::parseAtlas(const std::string& atlasText, SkeletonData& out) {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    bool expectPage = true;
    bool inRegion = false;
    size_t start = 0;
    // With <= the last line is handled even without a newline. start then becomes size + 1, which
    // ends the loop.
    while (start <= atlasText.size()) {
        size_t end = atlasText.find('\n', start);
        if (end == std::string::npos) end = atlasText.size();
        std::string line = trim(atlasText.substr(start, end - start));
        start = end + 1;
        if (line.empty()) {
            expectPage = true;
            inRegion = false;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                pages.push_back({line, 0, 0});
                expectPage = false;
                inRegion = false;
            } else {
                AtlasRegion region;
                region.name = line;
                // The newest page owns the region. expectPage is false here only after a page was
                // pushed, so the index is at least 0.
                region.page = static_cast<int>(pages.size()) - 1;
                regions.push_back(region);
                inRegion = true;
            }
            continue;
        }
        if (expectPage) return false;  // a property outside any page
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        // Properties with other keys are ignored, both for regions and for pages. inRegion is set
        // only right after a region is pushed, so regions.back() is valid.
        if (inRegion) {
            AtlasRegion& region = regions.back();
            if (key == "xy" && !pair(value, region.x, region.y)) return false;
            if (key == "size" && !pair(value, region.width, region.height)) return false;
            if (key == "rotate") region.rotate = value == "true" || value == "90";
        } else if (key == "size" && !pair(value, pages.back().width, pages.back().height)) {
            return false;
        }
    }
    if (pages.empty()) return false;
    out.pages = std::move(pages);
    out.regions = std::move(regions);
    return true;
}

}  // namespace engine
