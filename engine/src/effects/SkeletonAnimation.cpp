/*
 * Plays skeletal animations from shared, constant data, keeping each node's own pose in a
 * SkeletonState. update advances the track clocks and moves on to queued animations; applyTracks
 * then rebuilds the pose, with bones restarting from setup and tracks written over it in index
 * order, and updateWorld turns the local poses into matrices. draw uses that result to place a
 * quad for each visible slot. Attachments and slot colors don't restart, so they keep what a
 * timeline last set until the slots are put back to setup.
 */
#include "engine/effects/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "effects/SkeletonCache.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextureCache.h"
#include "engine/effects/SkeletonData.h"

namespace engine {

namespace {
constexpr int kMaxTracks = 8;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// animation indexes the data's animation list, -1 meaning none. A negative time is a start delay
// still running.
struct TrackEntry {
    int animation = -1;
    bool loop = false;
    float time = 0;
    float delay = 0;  // queued entries: start time on the previous one's clock
};

struct Track {
    TrackEntry current;
    std::deque<TrackEntry> queue;
};

float lerp(float a, float b, float f) { return a + (b - a) * f; }

// Index of the last key at or before t, -1 before the first; `f` is the
// fraction towards the next key.
template <class Key>
int sample(const std::vector<Key>& keys, float t, float& f) {
    f = 0;
    if (keys.empty() || t < keys.front().time) return -1;
    // Keys must be sorted by time. With keys at 0, 1 and 3, t = 2 finds the key at 3 as next, so i
    // = 1 and f = (2 - 1) / (3 - 1) = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    int i = static_cast<int>(next - keys.begin()) - 1;
    // next is later than t and key i is not, so the divisor is above zero even when keys share a
    // time.
    if (next != keys.end()) f = (t - keys[static_cast<size_t>(i)].time) / (next->time - keys[static_cast<size_t>(i)].time);
    return i;
}

// Scales along the local axes first, then rotates by degrees, then offsets. Rotation 90 with sx =
// 2 gives a = 0 and b = 2: the local x axis points along y at double length.
AffineTransform placement(float x, float y, float rotation, float sx, float sy) {
    float r = rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
    AffineTransform t;
    t.a = c * sx;
    t.b = s * sx;
    t.c = -s * sy;
    t.d = c * sy;
    t.tx = x;
    t.ty = y;
    return t;
}

}  // namespace

// bones and world run parallel to the data's bones, attachments and colors to its slots;
// createWithData gives them their sizes.
struct SkeletonState {
    std::vector<BonePose> bones;
    std::vector<AffineTransform> world;
    std::vector<std::string> attachments;
    std::vector<Color4F> colors;
    std::vector<Track> tracks = std::vector<Track>(kMaxTracks);
    std::vector<Texture2D*> pages;
    bool pagesLoaded = false;
};

namespace {
void poseBonesAtSetup(const SkeletonData& data, SkeletonState& s) {
    for (size_t i = 0; i < data.bones.size() && i < s.bones.size(); ++i) {
        const SkeletonBone& b = data.bones[i];
        s.bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
}
}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), state_(std::make_unique<SkeletonState>()) {}

SkeletonAnimation::~SkeletonAnimation() {
    for (Texture2D* t : state_->pages) {
        if (t) t->release();
    }
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale) {
    return createWithData(SkeletonCache::instance().load(jsonFile, atlasFile, scale));
}

SkeletonAnimation* SkeletonAnimation::createFromText(const std::string& json, const std::string& atlas, float scale,
                                                     bool logErrors) {
    auto data = std::make_shared<SkeletonData>();
    if (!parseSkeleton(json, *data)) {
        if (logErrors) log("SkeletonAnimation: not a valid skeleton");
        // Empty data rather than null: isValid is then false, and update and draw do nothing.
        return createWithData(std::make_shared<SkeletonData>());
    }
    // parseAtlas has to stand before logErrors, or it wouldn't run with logging off. A bad atlas
    // doesn't reject the skeleton; attachments without a region are drawn as plain rectangles.
    if (!atlas.empty() && !parseAtlas(atlas, *data) && logErrors) log("SkeletonAnimation: not a valid atlas");
    // Scaling comes before createWithData, which takes the data as const and poses the bones from
    // it.
    if (std::isfinite(scale) && scale > 0) data->scale(scale);
    return createWithData(std::move(data));
}

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    auto* node = new SkeletonAnimation(std::move(data));
    node->autorelease();
    SkeletonState& s = *node->state_;
    s.bones.resize(node->data_->bones.size());
    s.world.resize(node->data_->bones.size());
    s.attachments.resize(node->data_->slots.size());
    s.colors.resize(node->data_->slots.size());
    node->setToSetupPose();
    return node;
}

bool SkeletonAnimation::isValid() const { return !data_->bones.empty(); }

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return data_->findAnimation(name) >= 0; }

std::vector<std::string> SkeletonAnimation::animationNames() const {
    std::vector<std::string> names;
    for (const SkeletonAnimationData& a : data_->animations) names.push_back(a.name);
    return names;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    int index = data_->findAnimation(name);
    if (track < 0 || track >= kMaxTracks || index < 0) {
        log("SkeletonAnimation: no animation %s on track %d", name.c_str(), track);
        return false;
    }
    Track& t = state_->tracks[static_cast<size_t>(track)];
    // Replaces the running animation without a blend; the bones follow at the next update.
    t.current = {index, loop, 0, 0};
    t.queue.clear();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    int index = data_->findAnimation(name);
    if (track < 0 || track >= kMaxTracks || index < 0) {
        log("SkeletonAnimation: no animation %s on track %d", name.c_str(), track);
        return false;
    }
    if (!std::isfinite(delay)) delay = 0;
    Track& t = state_->tracks[static_cast<size_t>(track)];
    if (t.current.animation < 0) {
        // On an idle track the delay becomes a negative clock: delay 0.5 starts at -0.5, and
        // applyTracks skips the track until the clock reaches 0. A negative delay counts as 0
        // here.
        t.current = {index, loop, -std::max(0.0f, delay), 0};
    } else {
        t.queue.push_back({index, loop, 0, delay});
    }
    return true;
}

std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    if (track < 0 || track >= kMaxTracks) return {};
    // Also names an animation that is still waiting out its delay or has finished, since current
    // is replaced but not cleared.
    int index = state_->tracks[static_cast<size_t>(track)].current.animation;
    return index < 0 ? std::string() : data_->animations[static_cast<size_t>(index)].name;
}

float SkeletonAnimation::getTrackTime(int track) const {
    if (track < 0 || track >= kMaxTracks) return 0;
    return state_->tracks[static_cast<size_t>(track)].current.time;
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    // This sets local values only, so the matrices have to be rebuilt after it.
    poseBonesAtSetup(*data_, *state_);
    updateWorld();
}

// Needs no updateWorld, as attachments and colors don't enter the bone matrices.
void SkeletonAnimation::setSlotsToSetupPose() {
    SkeletonState& s = *state_;
    for (size_t i = 0; i < data_->slots.size() && i < s.attachments.size(); ++i) {
        s.attachments[i] = data_->slots[i].attachment;
        s.colors[i] = data_->slots[i].color;
    }
}

float SkeletonAnimation::boneRotation(const std::string& bone) const {
    int i = data_->findBone(bone);
    return i < 0 ? 0 : state_->bones[static_cast<size_t>(i)].rotation;
}

Vec2 SkeletonAnimation::bonePosition(const std::string& bone) const {
    int i = data_->findBone(bone);
    if (i < 0) return {};
    const BonePose& p = state_->bones[static_cast<size_t>(i)];
    return {p.x, p.y};
}

Vec2 SkeletonAnimation::boneScale(const std::string& bone) const {
    int i = data_->findBone(bone);
    if (i < 0) return {1, 1};
    const BonePose& p = state_->bones[static_cast<size_t>(i)];
    return {p.scaleX, p.scaleY};
}

std::string SkeletonAnimation::slotAttachment(const std::string& slot) const {
    int i = data_->findSlot(slot);
    return i < 0 ? std::string() : state_->attachments[static_cast<size_t>(i)];
}

Color4F SkeletonAnimation::slotColor(const std::string& slot) const {
    int i = data_->findSlot(slot);
    return i < 0 ? Color4F() : state_->colors[static_cast<size_t>(i)];
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (!isValid()) return;
    float step = dt * timeScale_;
    // A negative, NaN or infinite step counts as no time, so it can't turn a clock back or spoil
    // it.
    if (!std::isfinite(step) || step < 0) step = 0;
    for (Track& t : state_->tracks) {
        if (t.current.animation < 0) continue;
        t.current.time += step;
        while (!t.queue.empty()) {
            const TrackEntry& next = t.queue.front();
            float duration = data_->animations[static_cast<size_t>(t.current.animation)].duration;
            // A positive delay counts from the start of the current animation, zero or less from
            // its end: duration 2 with delay -0.5 starts the next one at 1.5. Looping isn't
            // consulted, so a queued entry also ends a looping one.
            float startAt = next.delay > 0 ? next.delay : duration + next.delay;
            if (t.current.time < startAt) break;
            // The excess carries over: clock 2.25 against start 2 begins the next at 0.25. The
            // loop then checks again, so one long step can pass several short entries.
            float over = t.current.time - startAt;
            t.current = {next.animation, next.loop, over, 0};
            t.queue.pop_front();
        }
    }
    applyTracks();
}

void SkeletonAnimation::applyTracks() {
    SkeletonState& s = *state_;
    // Starting from setup keeps a bone from holding the value of an animation that no longer
    // drives it.
    poseBonesAtSetup(*data_, s);
    // Where two tracks drive the same property, the higher one overwrites the lower; nothing is
    // mixed.
    for (const Track& track : s.tracks) {
        if (track.current.animation < 0 || track.current.time < 0) continue;
        const SkeletonAnimationData& anim = data_->animations[static_cast<size_t>(track.current.animation)];
        float t = track.current.time;
        if (track.current.loop && anim.duration > 0) {
            // With duration 2 and clock 5, a loop samples at 1, while a single run holds its end
            // at 2. A zero duration takes the other branch, as fmod by zero gives NaN.
            t = std::fmod(t, anim.duration);
        } else {
            t = std::min(t, anim.duration);
        }
        float f = 0;
        for (const SkeletonBoneTimeline& tl : anim.bones) {
            int k = sample(tl.keys, t, f);
            if (k < 0) {  // before the first key: its value
                k = 0;
                f = 0;
            }
            const auto& a = tl.keys[static_cast<size_t>(k)];
            // f is above 0 only when a next key exists, so k + 1 stays in range.
            const auto& b = f > 0 ? tl.keys[static_cast<size_t>(k) + 1] : a;
            float x = lerp(a.x, b.x, f), y = lerp(a.y, b.y, f);
            const SkeletonBone& setup = data_->bones[static_cast<size_t>(tl.bone)];
            BonePose& pose = s.bones[static_cast<size_t>(tl.bone)];
            switch (tl.kind) {
                case SkeletonBoneTimeline::Kind::Rotate:
                    // Rotation and translation keys are offsets added to setup, while scale keys
                    // are factors: setup scale 2 with a key of 1.5 gives 3. Rotation uses only x.
                    pose.rotation = setup.rotation + x;
                    break;
                case SkeletonBoneTimeline::Kind::Translate:
                    pose.x = setup.x + x;
                    pose.y = setup.y + y;
                    break;
                case SkeletonBoneTimeline::Kind::Scale:
                    pose.scaleX = setup.scaleX * x;
                    pose.scaleY = setup.scaleY * y;
                    break;
            }
        }
        for (const SkeletonAttachmentTimeline& tl : anim.attachments) {
            int k = sample(tl.keys, t, f);
            // Attachments switch in steps; before the first key the slot keeps what it had.
            if (k >= 0) s.attachments[static_cast<size_t>(tl.slot)] = tl.keys[static_cast<size_t>(k)].name;
        }
        for (const SkeletonColorTimeline& tl : anim.colors) {
            int k = sample(tl.keys, t, f);
            if (k < 0) {
                k = 0;
                f = 0;
            }
            const Color4F& a = tl.keys[static_cast<size_t>(k)].color;
            const Color4F& b = f > 0 ? tl.keys[static_cast<size_t>(k) + 1].color : a;
            s.colors[static_cast<size_t>(tl.slot)] = {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f),
                                                      lerp(a.a, b.a, f)};
        }
    }
    updateWorld();
}

void SkeletonAnimation::updateWorld() {
    SkeletonState& s = *state_;
    for (size_t i = 0; i < data_->bones.size() && i < s.bones.size(); ++i) {
        const BonePose& p = s.bones[i];
        AffineTransform local = placement(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        int parent = data_->bones[i].parent;
        // Parents must come before their children in the data, or a child would use the parent's
        // matrix from the previous pass.
        s.world[i] = parent < 0 ? local : local.then(s.world[static_cast<size_t>(parent)]);
    }
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!isValid()) return;
    SkeletonState& s = *state_;
    if (!s.pagesLoaded) {
        s.pagesLoaded = true;
        for (const AtlasPage& page : data_->pages) {
            Texture2D* t = TextureCache::instance().addImage(page.file);
            if (t) t->retain();
            // A null is stored too, so that region->page still matches the index. The reference
            // taken above keeps a page alive if the cache lets go of it.
            s.pages.push_back(t);
        }
    }
    // The clamp keeps out-of-range colors within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const std::string& name = s.attachments[i];
        if (name.empty()) continue;
        const auto& skin = data_->skin[i];
        auto it = skin.find(name);
        if (it == skin.end()) continue;
        const SkeletonRegionAttachment& a = it->second;
        const Color4F& c = s.colors[i];
        Color4B color{byte(c.r * color_.r / 255.0f), byte(c.g * color_.g / 255.0f), byte(c.b * color_.b / 255.0f),
                      byte(c.a * static_cast<float>(std::clamp(opacity_, 0, 255)) / 255.0f)};
        // Written as !(x > 0) so that a NaN size is skipped too.
        if (color.a == 0 || !(a.width > 0) || !(a.height > 0)) continue;

        // Steps apply in reading order: center the quad on the origin, place it relative to its
        // bone, go from bone to skeleton, then from skeleton to world.
        const AffineTransform quad = AffineTransform::translation(-a.width / 2, -a.height / 2)
                                         .then(placement(a.x, a.y, a.rotation, a.scaleX, a.scaleY))
                                         .then(s.world[static_cast<size_t>(data_->slots[i].bone)])
                                         .then(toWorld);
        const Size size(a.width, a.height);
        int r = data_->findRegion(a.path);
        const AtlasRegion* region = r < 0 ? nullptr : &data_->regions[static_cast<size_t>(r)];
        Texture2D* page = region && region->page >= 0 && static_cast<size_t>(region->page) < s.pages.size()
                              ? s.pages[static_cast<size_t>(region->page)]
                              : nullptr;
        // region is set whenever page is, so it can be read here. The zero-size tests also protect
        // the divisions below.
        if (!page || page->isPlaceholder() || region->width == 0 || region->height == 0) {
            renderer.drawRect(quad, size, color);
            continue;
        }
        // The whole page, placed so that the region fills the quad, clipped to it.
        const float sx = a.width / static_cast<float>(region->width);
        const float sy = a.height / static_cast<float>(region->height);
        const float pageW = page->getContentSize().width, pageH = page->getContentSize().height;
        // Region y counts from the top of the page, the quad's from the bottom: page height 256
        // with y 20 and height 30 leaves 206 below.
        const float bottom = pageH - static_cast<float>(region->y + region->height);
        renderer.pushClip(quad.applyRect(Rect(0, 0, a.width, a.height)));
        renderer.drawTexture(page,
                             AffineTransform::translation(-static_cast<float>(region->x) * sx, -bottom * sy).then(quad),
                             Size(pageW * sx, pageH * sy), color, false, false);
        renderer.popClip();
    }
}

}  // namespace engine
