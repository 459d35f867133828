#pragma once
// Set-up data of a skeletal animation, as read from its JSON skeleton and its
// text atlas.
//
// Skeleton (y up, angles in degrees counter-clockwise, numbers optional):
//   { "bones": [ {"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 40,
//                 "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "eye", "bone": "head", "attachment": "eye_open", "color": "ffffffff"} ],
//     "skins": { "default": { "eye": { "eye_open": {"x": 0, "y": 0, "rotation": 0, "scaleX": 1,
//                "scaleY": 1, "width": 20, "height": 10, "path": "region name (default: the key)"} } } },
//     "animations": { "blink": {
//         "bones": { "head": { "rotate": [ {"time": 0, "angle": 0} ],
//                              "translate": [ {"time": 0, "x": 0, "y": 0} ],
//                              "scale": [ {"time": 0, "x": 1, "y": 1} ] } },
//         "slots": { "eye": { "attachment": [ {"time": 0.1, "name": null} ],
//                             "color": [ {"time": 0, "color": "ffffffff"} ] } } } } }
// Rotate keys add to the set-up angle, translate keys to the set-up position,
// scale keys multiply the set-up scale; values between keys are linear.
//
// Atlas: blocks separated by blank lines; a block starts with the page's
// picture file, then "size: w, h" and other page lines; each region is a name
// line followed by "xy: x, y" and "size: w, h" (pixels, origin top left).
//
// A skeleton with more bones, slots, attachments, animations or keys than the
// limits below, or an atlas page over the picture limit, is refused.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

struct SkeletonBone {
    std::string name;
    int parent = -1;  // always an earlier bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: none
    Color4F color;
};

// A region of the atlas drawn centred on (x, y) in its bone's space.
struct SkeletonRegionAttachment {
    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct SkeletonBoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    struct Key {
        float time;
        float x, y;  // rotate: x is the angle
    };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<Key> keys;  // sorted by time
};

struct SkeletonAttachmentTimeline {
    struct Key {
        float time;
        std::string name;  // empty: no attachment
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct SkeletonColorTimeline {
    struct Key {
        float time;
        Color4F color;
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // time of the last key
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonAttachmentTimeline> attachments;
    std::vector<SkeletonColorTimeline> colors;
};

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
};

struct SkeletonData {
    static constexpr size_t kMaxBones = 1000;
    static constexpr size_t kMaxSlots = 1000;
    static constexpr size_t kMaxAttachments = 10000;  // in the skin, all slots together
    static constexpr size_t kMaxAnimations = 1000;
    static constexpr size_t kMaxKeys = 200000;  // all timelines of all animations together

    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<std::map<std::string, SkeletonRegionAttachment>> skin;  // default skin, per slot
    std::vector<SkeletonAnimationData> animations;
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // Positions by name, filled by the parsers (the first of two same names).
    std::unordered_map<std::string, int> boneIndex, slotIndex, animationIndex, regionIndex;

    // Index by name, -1 when absent.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findAnimation(const std::string& name) const;
    int findRegion(const std::string& name) const;
    // Multiplies the set-up and keyed positions and the attachments' sizes.
    void scale(float factor);
};

}  // namespace engine
