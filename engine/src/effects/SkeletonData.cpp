/*
 * Turns skeleton JSON and atlas text into SkeletonData. Both parsers build into local objects and
 * move them to the output only on success, so refused text changes nothing there. Bones are read
 * first, then slots, skin and animations, because each stage looks up names that earlier ones
 * indexed. Limits on counts are checked along the way through Reader, which also carries the
 * reason for a refusal. The checks made here let SkeletonAnimation index bones, slots and keys
 * without testing them again.
 */
#include "engine/effects/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/effects/SkeletonAnimation.h"
#include "core/HexDigit.h"

namespace engine {
namespace {

using nlohmann::json;

int indexOf(const std::unordered_map<std::string, int>& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// Appends `item` and indexes it by name; false when the name was taken.
template <class T>
bool addNamed(std::vector<T>& items, std::unordered_map<std::string, int>& index, T item) {
    // The index is taken before the push, so it equals the item's position; a rejected item
    // changes neither container.
    if (!index.emplace(item.name, static_cast<int>(items.size())).second) return false;
    items.push_back(std::move(item));
    return true;
}

// The skeleton being read, what it has used of the limits, and why it was refused.
struct Reader {
    SkeletonData& d;
    std::string error;
    // Running totals over the whole skeleton, not per slot or timeline.
    size_t attachments = 0;
    size_t keys = 0;

    // False, with the reason, once `count` passes `limit`.
    bool within(size_t count, size_t limit, const char* what) {
        if (count <= limit) return true;
        error = format("more than %zu %s", limit, what);
        return false;
    }
};

// Returns null for a non-object too, so lookups can be chained without checking types. The pointer
// refers into the parsed document and is valid only while that lives.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float number(const json& object, const char* key, float fallback) {
    const json* v = member(object, key);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    if (!std::isfinite(d)) return fallback;
    // The clamp keeps a huge double from going out of range in the cast to float.
    return static_cast<float>(std::clamp(d, -1e9, 1e9));
}

// Empty when absent or not a string.
std::string text(const json& object, const char* key) {
    const json* v = member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// "rrggbbaa"; anything else is white.
Color4F color(const json& object, const char* key) {
    std::string s = text(object, key);
    if (s.size() != 8) return {};
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        // "ff8000ff" gives 1, 128 / 255 = 0.502, 0 and 1.
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

template <class Key>
void sortKeys(std::vector<Key>& keys, float& duration) {
    // sample searches by halves and needs this order. Being stable, the sort leaves keys with
    // equal times in file order, so the last one written wins.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // The duration grows to the latest key of any timeline in the animation.
    if (!keys.empty()) duration = std::max(duration, keys.back().time);
}

bool readBones(const json& root, Reader& r) {
    SkeletonData& d = r.d;
    const json* bones = member(root, "bones");
    if (!bones || !bones->is_array() || bones->empty()) return false;
    if (!r.within(bones->size(), SkeletonData::kMaxBones, "bones")) return false;
    for (const json& b : *bones) {
        SkeletonBone bone;
        bone.name = text(b, "name");
        if (bone.name.empty()) return false;
        if (const json* parent = member(b, "parent")) {
            if (!parent->is_string()) return false;
            // Finds only bones added so far, so a parent must be listed before its children. That
            // rules out cycles and lets updateWorld work in a single pass.
            bone.parent = d.findBone(parent->get<std::string>());
            if (bone.parent < 0) return false;
        }
        bone.x = number(b, "x", 0);
        bone.y = number(b, "y", 0);
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        if (!addNamed(d.bones, d.boneIndex, std::move(bone))) return false;
    }
    return true;
}

bool readSlots(const json& root, Reader& r) {
    SkeletonData& d = r.d;
    const json* slots = member(root, "slots");
    // Slots are optional, but a slot that is present must have a name and a known bone, since draw
    // uses the bone index unchecked.
    if (!slots) return true;
    if (!slots->is_array()) return false;
    if (!r.within(slots->size(), SkeletonData::kMaxSlots, "slots")) return false;
    for (const json& s : *slots) {
        SkeletonSlot slot;
        slot.name = text(s, "name");
        slot.bone = d.findBone(text(s, "bone"));
        if (slot.name.empty() || slot.bone < 0) return false;
        slot.attachment = text(s, "attachment");
        slot.color = color(s, "color");
        if (!addNamed(d.slots, d.slotIndex, std::move(slot))) return false;
    }
    return true;
}

bool readSkin(const json& root, Reader& r) {
    SkeletonData& d = r.d;
    // Done even when there is no skin, because draw looks up skin by slot index and needs an entry
    // for each slot.
    d.skin.assign(d.slots.size(), {});
    const json* skins = member(root, "skins");
    const json* skin = skins ? member(*skins, "default") : nullptr;
    if (!skin || !skin->is_object()) return true;
    for (auto slot = skin->begin(); slot != skin->end(); ++slot) {
        int index = d.findSlot(slot.key());
        // Unknown slots are passed over, not treated as errors.
        if (index < 0 || !slot->is_object()) continue;
        for (auto att = slot->begin(); att != slot->end(); ++att) {
            const json& a = *att;
            if (!a.is_object()) continue;
            if (!r.within(++r.attachments, SkeletonData::kMaxAttachments, "attachments")) return false;
            SkeletonRegionAttachment region;
            region.path = text(a, "path");
            // The path names the atlas region; without one, the attachment's own name serves.
            if (region.path.empty()) region.path = att.key();
            region.x = number(a, "x", 0);
            region.y = number(a, "y", 0);
            region.rotation = number(a, "rotation", 0);
            region.scaleX = number(a, "scaleX", 1);
            region.scaleY = number(a, "scaleY", 1);
            // Without a width or height the attachment gets 0, and draw skips it.
            region.width = number(a, "width", 0);
            region.height = number(a, "height", 0);
            d.skin[static_cast<size_t>(index)][att.key()] = region;
        }
    }
    return true;
}

// Reads the keys of one timeline with `key` and sorts them; false past the key limit.
template <class Timeline, class ReadKey>
bool readKeys(const json& keys, Reader& r, Timeline& timeline, float& duration, ReadKey key) {
    // The total grows across all timelines of all animations and is checked before any of these
    // keys is stored.
    if (!r.within(r.keys += keys.size(), SkeletonData::kMaxKeys, "keys")) return false;
    // Negative times become 0.
    for (const json& k : keys) timeline.keys.push_back(key(k, std::max(0.0f, number(k, "time", 0))));
    sortKeys(timeline.keys, duration);
    return true;
}

bool readBoneTimelines(const json& bones, Reader& r, SkeletonAnimationData& anim) {
    // The fallback is the value that leaves the setup pose as it is: 0 where applyTracks adds, 1
    // where it multiplies. Rotation uses x alone, so its second name is empty.
    static const struct {
        const char* name;
        SkeletonBoneTimeline::Kind kind;
        const char* x;
        const char* y;
        float fallback;
    } kinds[] = {{"rotate", SkeletonBoneTimeline::Kind::Rotate, "angle", "", 0},
                 {"translate", SkeletonBoneTimeline::Kind::Translate, "x", "y", 0},
                 {"scale", SkeletonBoneTimeline::Kind::Scale, "x", "y", 1}};
    if (!bones.is_object()) return true;
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = r.d.findBone(b.key());
        if (bone < 0) continue;
        for (const auto& kind : kinds) {
            const json* keys = member(*b, kind.name);
            if (!keys || !keys->is_array()) continue;
            SkeletonBoneTimeline timeline;
            timeline.bone = bone;
            timeline.kind = kind.kind;
            auto key = [&kind](const json& k, float time) {
                return SkeletonBoneTimeline::Key{time, number(k, kind.x, kind.fallback), number(k, kind.y, kind.fallback)};
            };
            if (!readKeys(*keys, r, timeline, anim.duration, key)) return false;
            // Empty timelines are dropped because applyTracks reads the first key without
            // checking.
            if (!timeline.keys.empty()) anim.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

bool readSlotTimelines(const json& slots, Reader& r, SkeletonAnimationData& anim) {
    if (!slots.is_object()) return true;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = r.d.findSlot(s.key());
        if (slot < 0) continue;
        if (const json* keys = member(*s, "attachment"); keys && keys->is_array()) {
            SkeletonAttachmentTimeline timeline;
            timeline.slot = slot;
            // A key without a name stores an empty one, which hides the slot from that time on.
            auto key = [](const json& k, float time) { return SkeletonAttachmentTimeline::Key{time, text(k, "name")}; };
            if (!readKeys(*keys, r, timeline, anim.duration, key)) return false;
            if (!timeline.keys.empty()) anim.attachments.push_back(std::move(timeline));
        }
        if (const json* keys = member(*s, "color"); keys && keys->is_array()) {
            SkeletonColorTimeline timeline;
            timeline.slot = slot;
            auto key = [](const json& k, float time) { return SkeletonColorTimeline::Key{time, color(k, "color")}; };
            if (!readKeys(*keys, r, timeline, anim.duration, key)) return false;
            if (!timeline.keys.empty()) anim.colors.push_back(std::move(timeline));
        }
    }
    return true;
}

bool readAnimations(const json& root, Reader& r) {
    SkeletonData& d = r.d;
    const json* animations = member(root, "animations");
    if (!animations) return true;
    if (!animations->is_object()) return false;
    if (!r.within(animations->size(), SkeletonData::kMaxAnimations, "animations")) return false;
    for (auto a = animations->begin(); a != animations->end(); ++a) {
        SkeletonAnimationData anim;
        anim.name = a.key();
        // Unknown bones or slots inside are skipped, so false here means the key limit was passed,
        // and the whole skeleton is refused.
        if (const json* bones = member(*a, "bones"); bones && !readBoneTimelines(*bones, r, anim)) return false;
        if (const json* slots = member(*a, "slots"); slots && !readSlotTimelines(*slots, r, anim)) return false;
        addNamed(d.animations, d.animationIndex, std::move(anim));
    }
    return true;
}

// Stripping the carriage return lets text with Windows line ends parse the same way.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "a, b" with both in 0..65535.
bool pair(const std::string& value, int& a, int& b) {
    const char* p = value.c_str();
    char* end = nullptr;
    long first = std::strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != ',') return false;
    ++p;
    long second = std::strtol(p, &end, 10);
    // Nothing but blanks may follow the second number, so "12, 34x" is refused.
    if (end == p || trim(end).size() != 0) return false;
    // Numbers too long for strtol come back as the largest or smallest long and are refused here
    // as well.
    if (first < 0 || second < 0 || first > 65535 || second > 65535) return false;
    a = static_cast<int>(first);
    b = static_cast<int>(second);
    return true;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexOf(boneIndex, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexOf(slotIndex, name); }
int SkeletonData::findAnimation(const std::string& name) const { return indexOf(animationIndex, name); }
int SkeletonData::findRegion(const std::string& name) const { return indexOf(regionIndex, name); }

// Changes lengths only: with factor 0.5 a bone at x 40 moves to 20, while angles and scale values
// stay. Atlas regions remain in page pixels. Calling it twice multiplies the factors, so it
// belongs once after parsing.
void SkeletonData::scale(float factor) {
    if (factor == 1) return;
    for (SkeletonBone& b : bones) {
        b.x *= factor;
        b.y *= factor;
    }
    for (auto& slot : skin) {
        for (auto& [name, a] : slot) {
            a.x *= factor;
            a.y *= factor;
            a.width *= factor;
            a.height *= factor;
        }
    }
    for (SkeletonAnimationData& anim : animations) {
        for (SkeletonBoneTimeline& t : anim.bones) {
            // Rotation and scale keys are ratios or degrees, not lengths.
            if (t.kind != SkeletonBoneTimeline::Kind::Translate) continue;
            for (auto& k : t.keys) {
                k.x *= factor;
                k.y *= factor;
            }
        }
    }
}

bool SkeletonAnimation::parseSkeleton(const std::string& jsonText, SkeletonData& out, std::string* error) {
    SkeletonData d;
    Reader r{d, {}};
    bool ok = false;
    try {
        // With exceptions turned off, bad JSON comes back as a discarded value; the catch covers
        // errors thrown while the values are read.
        json root = json::parse(jsonText, nullptr, false);
        // The order matters: slots look up bones, the skin needs the slot count, and animations
        // look up both.
        ok = !root.is_discarded() && root.is_object() && readBones(root, r) && readSlots(root, r) &&
             readSkin(root, r) && readAnimations(root, r);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        if (error) *error = r.error;
        return false;
    }
    // Pages and regions aren't touched, as they belong to parseAtlas.
    out.bones = std::move(d.bones);
    out.slots = std::move(d.slots);
    out.skin = std::move(d.skin);
    out.animations = std::move(d.animations);
    out.boneIndex = std::move(d.boneIndex);
    out.slotIndex = std::move(d.slotIndex);
    out.animationIndex = std::move(d.animationIndex);
    return true;
}

bool SkeletonAnimation::parseAtlas(const std::string& atlasText, SkeletonData& out, std::string* error) {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;
    // A blank line ends a page, so the next line without a colon names a new page; further such
    // lines name regions of that page.
    bool expectPage = true;
    bool inRegion = false;
    size_t start = 0;
    // The last line may lack a newline: end then becomes the text's size and start moves one past
    // it, which ends the loop.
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
                // Can't be -1: expectPage turns false only after a page has been added.
                region.page = static_cast<int>(pages.size()) - 1;
                regions.push_back(region);
                inRegion = true;
            }
            continue;
        }
        if (expectPage) return false;  // a property outside any page
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        // The same key means different things by position: "size" after a region name is the
        // region's, before the first one the page's. Keys not tested here are ignored.
        if (inRegion) {
            AtlasRegion& region = regions.back();
            if (key == "xy" && !pair(value, region.x, region.y)) return false;
            if (key == "size" && !pair(value, region.width, region.height)) return false;
            if (key == "rotate") region.rotate = value == "true" || value == "90";
        } else if (key == "size") {
            AtlasPage& page = pages.back();
            if (!pair(value, page.width, page.height)) return false;
            // Widened first, because 65535 * 65535 doesn't fit in a 32-bit int.
            if (static_cast<long long>(page.width) * page.height > kMaxPicturePixels) {
                if (error) *error = format("page %s over the picture limit", page.file.c_str());
                return false;
            }
        }
    }
    if (pages.empty()) return false;
    std::unordered_map<std::string, int> index;
    // emplace keeps the first entry, so of several regions with one name the first is found.
    for (size_t i = 0; i < regions.size(); ++i) index.emplace(regions[i].name, static_cast<int>(i));
    out.pages = std::move(pages);
    out.regions = std::move(regions);
    out.regionIndex = std::move(index);
    return true;
}

}  // namespace engine
