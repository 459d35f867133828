#pragma once
// Skeletons by file names and scale, each read and parsed once. Each problem
// with the files is logged once; a skeleton that can't be read or parsed gives
// empty data, an atlas that can't gives a skeleton without regions.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/effects/SkeletonData.h"

namespace engine {

class SkeletonCache {
public:
    static SkeletonCache& instance();

    std::shared_ptr<const SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    void reset() { skeletons_.clear(); }

private:
    std::map<std::tuple<std::string, std::string, float>, std::shared_ptr<const SkeletonData>> skeletons_;
};

}  // namespace engine
