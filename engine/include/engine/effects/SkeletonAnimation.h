#pragma once
// A skeletal animation read from a JSON skeleton and a text atlas: bones, slots,
// a default skin of region attachments, and rotate, translate, scale,
// attachment and colour timelines. A missing or broken file gives an empty node
// and one log line. Files are read and parsed once, then shared by every node
// made from them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

struct SkeletonData;
struct SkeletonState;

class SkeletonAnimation : public Node {
public:
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale = 1.0f);
    // From the texts themselves (no files); an invalid skeleton gives an empty node.
    static SkeletonAnimation* createFromText(const std::string& json, const std::string& atlas, float scale = 1.0f,
                                             bool logErrors = true);
    // Parsers (for tests and fuzzing); false when the text is not valid, with
    // the reason in `error` when the text is refused for its size.
    static bool parseSkeleton(const std::string& json, SkeletonData& out, std::string* error = nullptr);
    static bool parseAtlas(const std::string& text, SkeletonData& out, std::string* error = nullptr);
    ~SkeletonAnimation() override;

    bool isValid() const;
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> animationNames() const;
    // Returns false when the animation does not exist (nothing changes).
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    std::string getCurrentAnimation(int track = 0) const;
    float getTrackTime(int track = 0) const;
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    void setToSetupPose();
    void setSlotsToSetupPose();
    void setBonesToSetupPose();

    // Read back for tests: a bone's local rotation, position and scale, a slot's
    // attachment name and colour.
    float boneRotation(const std::string& bone) const;
    Vec2 bonePosition(const std::string& bone) const;
    Vec2 boneScale(const std::string& bone) const;
    std::string slotAttachment(const std::string& slot) const;
    Color4F slotColor(const std::string& slot) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

private:
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);
    void applyTracks();
    void updateWorld();
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<SkeletonState> state_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
