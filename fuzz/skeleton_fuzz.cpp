// Feeds arbitrary bytes to the skeleton and atlas readers: the part before the
// first NUL byte is the skeleton, the rest the atlas. A skeleton that reads is
// posed through each of its animations.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/effects/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string json = input.substr(0, split);
    std::string atlas = split == std::string::npos ? std::string() : input.substr(split + 1);

    engine::SkeletonData parsed;
    engine::SkeletonAnimation::parseAtlas(input, parsed);
    if (!engine::SkeletonAnimation::parseSkeleton(json, parsed)) return 0;

    engine::SkeletonAnimation* node = engine::SkeletonAnimation::createFromText(json, atlas, 1.0f, false);
    for (const std::string& name : node->animationNames()) {
        node->setAnimation(0, name, true);
        node->addAnimation(1, name, false, 0.1f);
        for (int frame = 0; frame < 4; ++frame) node->update(0.3f);
    }
    node->setToSetupPose();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
