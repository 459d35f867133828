#include "effects/SkeletonCache.h"

#include <cmath>

#include "core/ResourceFile.h"
#include "engine/core/Log.h"
#include "engine/effects/SkeletonAnimation.h"

namespace engine {
namespace {
// Far above any real skeleton or atlas of region attachments.
constexpr size_t kMaxSkeletonBytes = 4 << 20;
// 4 MiB for a skeleton and 1 MiB for an atlas.
constexpr size_t kMaxAtlasBytes = 1 << 20;

// Parsers give a reason only for some failures, so an empty one adds no brackets to the message.
std::string because(const std::string& why) { return why.empty() ? std::string() : " (" + why + ")"; }
}  // namespace

SkeletonCache& SkeletonCache::instance() {
    static SkeletonCache* cache = new SkeletonCache;
    return *cache;
}

std::shared_ptr<const SkeletonData> SkeletonCache::load(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    // Must come before the key is built: NaN has no order, which would break the map's lookups.
    // Scales of 0 or -1 thus share the entry of scale 1.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    auto key = std::make_tuple(jsonFile, atlasFile, scale);
    auto it = skeletons_.find(key);
    if (it != skeletons_.end()) return it->second;

    auto data = std::make_shared<SkeletonData>();
    std::string json, atlas, why;
    if (readResourceFile("SkeletonAnimation", jsonFile, json, kMaxSkeletonBytes)) {
        // On failure data is left untouched and so empty, and the atlas isn't read at all.
        if (!SkeletonAnimation::parseSkeleton(json, *data, &why)) {
            log("SkeletonAnimation: %s is not a valid skeleton%s", jsonFile.c_str(), because(why).c_str());
        } else if (readResourceFile("SkeletonAnimation", atlasFile, atlas, kMaxAtlasBytes) &&
                   !SkeletonAnimation::parseAtlas(atlas, *data, &why)) {
            log("SkeletonAnimation: %s is not a valid atlas%s", atlasFile.c_str(), because(why).c_str());
        }
        data->scale(scale);
    }
    return skeletons_.emplace(std::move(key), std::move(data)).first->second;
}

}  // namespace engine
