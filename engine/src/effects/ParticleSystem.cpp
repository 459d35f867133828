/*
 * Reads particle definitions from XML property lists and runs emitters from them. parsePlist()
 * collects the key and value pairs, fills a config and cuts it to the limits; create() gets that
 * config through ParticleCache, and initWithConfig() copies it into the system. Each update() then
 * emits, moves and removes particles, and draw() turns each survivor into a square. The limits
 * matter throughout, since they bound the number of particles and the work of a frame.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "effects/ParticleCache.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {

// Past these a frame's work has no bound; emitters asking for more are cut down.
constexpr int kParticleLimit = 10000;
constexpr float kRateLimit = 10000;  // particles a second
constexpr float kLifeLimit = 1000;   // seconds
constexpr float kSizeLimit = 1024;   // points
constexpr float kPi = 3.14159265358979f;

using Values = std::map<std::string, std::string>;

// Returns false and leaves `out` alone when the key is missing, the text doesn't begin with a
// number, or the number isn't finite, so the caller's default stays. Characters after the number
// are ignored: "12px" reads as 12.
bool number(const Values& values, const char* key, float& out) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const char* text = it->second.c_str();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v)) return false;
    // Also keeps the value within int range for the cast of maxParticles in parsePlist().
    v = std::clamp(v, -1e9, 1e9);
    out = static_cast<float>(v);
    return true;
}

// Each channel is read by itself, so one that is missing keeps its default.
void readColor(const Values& values, const std::string& prefix, Color4F& out) {
    const std::pair<const char*, float*> channels[] = {
        {"Red", &out.r}, {"Green", &out.g}, {"Blue", &out.b}, {"Alpha", &out.a}};
    for (const auto& [name, channel] : channels) number(values, (prefix + name).c_str(), *channel);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Cuts `v` to [lo, hi] (NaN to lo), with a log line naming `source` when given.
template <class T>
void cutToRange(T& v, T lo, T hi, const char* key, const std::string& source) {
    // NaN fails both comparisons and so doesn't return here; `v > hi` is false for it too, which
    // picks `lo`.
    if (v >= lo && v <= hi) return;
    const T cut = v > hi ? hi : lo;
    if (!source.empty()) {
        log("ParticleSystem: %s: %s %g out of range, using %g", source.c_str(), key, static_cast<double>(v),
            static_cast<double>(cut));
    }
    v = cut;
}

}  // namespace

// Cuts the config in place; an empty `source` does it silently. Running it again on a config
// already cut changes nothing, so parsePlist() and initWithConfig() can both call it.
void ParticleSystem::clampConfig(ParticleConfig& c, const std::string& source) {
    cutToRange(c.maxParticles, 0, kParticleLimit, "maxParticles", source);
    cutToRange(c.emissionRate, 0.0f, kRateLimit, "emissionRate", source);
    cutToRange(c.life, 0.0f, kLifeLimit, "particleLifespan", source);
    cutToRange(c.lifeVar, -kLifeLimit, kLifeLimit, "particleLifespanVariance", source);
    const std::pair<const char*, float*> sizes[] = {{"startParticleSize", &c.startSize},
                                                    {"startParticleSizeVariance", &c.startSizeVar},
                                                    {"finishParticleSize", &c.endSize},
                                                    {"finishParticleSizeVariance", &c.endSizeVar}};
    // Negative sizes are let through because emit() gives a finish size of -1 a meaning of its
    // own.
    for (const auto& [key, size] : sizes) cutToRange(*size, -kSizeLimit, kSizeLimit, key, source);
    // Without a rate of its own an emitter refills its maximum once a life.
    if (c.emissionRate == 0 && c.life > 0 && static_cast<float>(c.maxParticles) / c.life > kRateLimit) {
        if (!source.empty()) {
            log("ParticleSystem: %s: maxParticles / particleLifespan %g a second out of range, using %g",
                source.c_str(), static_cast<double>(static_cast<float>(c.maxParticles) / c.life),
                static_cast<double>(kRateLimit));
        }
        // 10000 particles with a life of 0.5 would need 20000 a second. Storing the limit as the
        // emitter's own rate makes emissionPerSecond() use it instead of the division.
        c.emissionRate = kRateLimit;
    }
}

bool ParticleSystem::parsePlist(const std::string& xml, ParticleConfig& out, const std::string& source) {
    // Reset first, so a failed parse leaves a default config and nothing from an earlier use.
    out = ParticleConfig{};
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;

    Values values;
    // Keys and values are siblings, so each key is paired with the next element after it; text and
    // comments in between are skipped.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A key followed by another key, or by nothing, has no value. Skipping it keeps the later
        // pairs aligned.
        if (!value || std::strcmp(value.name(), "key") == 0) continue;
        const char* kind = value.name();
        // Booleans are carried by the element's name, not its text, so they are turned into
        // numbers that number() can read.
        const char* text = std::strcmp(kind, "true") == 0 ? "1" : std::strcmp(kind, "false") == 0 ? "0" : value.child_value();
        // If a key occurs twice, the last value wins.
        values[key.child_value()] = text;
    }

    ParticleConfig c;
    auto tex = values.find("textureFileName");
    if (tex != values.end()) c.textureFile = tex->second;
    number(values, "duration", c.duration);
    float maxParticles = 0;
    // The fraction is dropped: 99.9 gives 99. clampConfig() below brings the result into range.
    if (number(values, "maxParticles", maxParticles)) c.maxParticles = static_cast<int>(maxParticles);
    const std::pair<const char*, float*> fields[] = {
        {"emissionRate", &c.emissionRate},
        {"particleLifespan", &c.life},
        {"particleLifespanVariance", &c.lifeVar},
        {"angle", &c.angle},
        {"angleVariance", &c.angleVar},
        {"speed", &c.speed},
        {"speedVariance", &c.speedVar},
        {"gravityx", &c.gravity.x},
        {"gravityy", &c.gravity.y},
        {"sourcePositionVariancex", &c.sourcePositionVar.x},
        {"sourcePositionVariancey", &c.sourcePositionVar.y},
        {"startParticleSize", &c.startSize},
        {"startParticleSizeVariance", &c.startSizeVar},
        {"finishParticleSize", &c.endSize},
        {"finishParticleSizeVariance", &c.endSizeVar},
    };
    for (const auto& [key, field] : fields) number(values, key, *field);
    const std::pair<const char*, Color4F*> colors[] = {
        {"startColor", &c.startColor},
        {"startColorVariance", &c.startColorVar},
        {"finishColor", &c.endColor},
        {"finishColorVariance", &c.endColorVar},
    };
    for (const auto& [prefix, color] : colors) readColor(values, prefix, *color);
    float positionType = 0;
    if (number(values, "positionType", positionType)) {
        // Values other than 1 and 2 keep the default position type.
        if (positionType == 1) c.positionType = PositionType::Relative;
        if (positionType == 2) c.positionType = PositionType::Grouped;
    }
    clampConfig(c, source);
    c.valid = true;
    out = c;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = createWithConfig(ParticleCache::instance().configFor(plistFile));
    // Kept so that the setters can name the file when they log a cut value.
    system->file_ = plistFile;
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    system->initWithConfig(config);
    system->autorelease();
    return system;
}

// Returns whether the config was valid, but sets the system up either way. The copy is clamped
// again because createWithConfig() takes configs that needn't have come from parsePlist().
bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    config_ = config;
    clampConfig(config_);
    if (!config_.textureFile.empty()) {
        texture_ = TextureCache::instance().addImage(config_.textureFile);
        // The system's own reference, so removeUnusedTextures() can't drop the picture while it is
        // in use; the destructor releases it.
        if (texture_) texture_->retain();
    }
    // Room for the full count, so emitting doesn't reallocate unless setTotalParticles() raises
    // the maximum later.
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    return config_.valid;
}

// Lowering the maximum removes no living particle; update() just emits none until the count falls
// below it.
void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = n;
    cutToRange(config_.maxParticles, 0, kParticleLimit, "maxParticles", file_);
}

void ParticleSystem::setEmissionRate(float r) {
    config_.emissionRate = r;
    cutToRange(config_.emissionRate, 0.0f, kRateLimit, "emissionRate", file_);
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Starts over with an empty system, whereas stopSystem() only ends emission and lets living
// particles finish.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Adds one particle with randomly varied values. The number and order of the random draws decide
// what a given generator state produces, so moving a draw changes the effects that follow.
void ParticleSystem::emit() {
    // Maps the generator's range onto -1 to 1, so a variance spreads evenly to both sides of its
    // base value.
    auto random11 = [this] {
        return static_cast<float>(rng_() - std::minstd_rand::min()) /
                   static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min()) * 2.0f - 1.0f;
    };
    const ParticleConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    p.pos = {c.sourcePositionVar.x * random11(), c.sourcePositionVar.y * random11()};
    if (c.positionType == PositionType::Free) {
        // Records where the node was at birth, in world space here and in the parent's space for
        // Relative. draw() uses it to undo the node's later movement; Grouped particles follow the
        // node and need none.
        p.startPos = convertToWorldSpace(Vec2(0, 0));
    } else if (c.positionType == PositionType::Relative) {
        p.startPos = position_;
    }

    auto varied = [&random11](const Color4F& base, const Color4F& var) {
        // Braced: the channels draw their random numbers in r, g, b, a order.
        return Color4F{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // A finish size of -1 means the particle keeps its start size. That case makes no random draw.
    float endSize = c.endSize == -1 ? startSize : std::max(0.0f, c.endSize + c.endSizeVar * random11());
    // Avoids dividing by zero below. A particle with no life is removed in the same update() that
    // emitted it.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    // Changes per second, so the end color is reached as life runs out: from 1 to 0 over 2 seconds
    // is -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    // The config holds degrees, while cos and sin take radians.
    float angle = (c.angle + c.angleVar * random11()) * kPi / 180.0f;
    float speed = c.speed + c.speedVar * random11();
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    particles_.push_back(p);
}

// The emitter's own rate wins; otherwise 100 particles with a life of 2 seconds give 50 a second,
// and with no life the rate is 0. The limit is applied again because setTotalParticles() can raise
// the quotient after clampConfig() has run.
float ParticleSystem::emissionPerSecond() const {
    const float rate = config_.emissionRate > 0 ? config_.emissionRate
                       : config_.life > 0       ? static_cast<float>(config_.maxParticles) / config_.life
                                                : 0.0f;
    return std::min(rate, kRateLimit);
}

// Emission comes before movement, so new particles are also aged and moved by the whole `dt`.
// Removal of a finished emitter comes last.
void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    const int limit = config_.maxParticles;  // kept within kParticleLimit
    if (active_) {
        const float rate = emissionPerSecond();
        if (rate > 0) {
            float interval = 1.0f / rate;
            // Time isn't saved up while the system is full, which would otherwise release a burst
            // once places came free.
            if (getParticleCount() < limit) emitCounter_ += dt;
            // At 10 a second the interval is 0.1, so a step of 0.25 from zero emits two particles
            // and carries about 0.05 into the next frame.
            while (getParticleCount() < limit && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // A negative duration never ends. A duration of 0 stops after the first update, which may
        // still emit.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            // Gravity changes the velocity first, and the position then moves with the new
            // velocity.
            p.dir += config_.gravity * dt;
            p.pos += p.dir * dt;
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest but doesn't keep
            // their order. `i` stays put so that the moved particle is updated too.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }

    // An emitter that can hold no particle (a missing or broken file) is done at once.
    const bool finished = !active_ || limit == 0;
    if (finished && particles_.empty() && autoRemove_ && getParent()) {
        // Needed before the removal, which could otherwise release the last reference while this
        // method is still running.
        retain();
        autorelease();  // lives to the end of the frame
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (particles_.empty()) return;
    // The node's present origin, taken in the same space as startPos so that the two can be
    // subtracted.
    Vec2 current;
    if (config_.positionType == PositionType::Free) {
        current = convertToWorldSpace(Vec2(0, 0));
    } else if (config_.positionType == PositionType::Relative) {
        current = position_;
    }
    auto channel = [](float v, float scale) {
        // Clamped because variances and time steps can carry a channel outside 0 to 1, which the
        // cast couldn't hold.
        return static_cast<uint8_t>(std::lround(clamp01(v) * scale));
    };
    for (const Particle& p : particles_) {
        Vec2 at = p.pos;
        // Takes back the node's movement since birth: born at x 100 with the node now at 130, the
        // particle shifts by -30 and stays where it was.
        if (config_.positionType != PositionType::Grouped) at -= current - p.startPos;
        // The square is drawn from its corner, so half the size is subtracted to center it on the
        // particle.
        AffineTransform quad = AffineTransform::translation(at.x - p.size / 2, at.y - p.size / 2).then(toWorld);
        // The node's color tints the particle's, and opacity scales its alpha: 0.5 at opacity 200
        // gives 100.
        Color4B color{channel(p.color.r * color_.r / 255.0f, 255), channel(p.color.g * color_.g / 255.0f, 255),
                      channel(p.color.b * color_.b / 255.0f, 255), channel(p.color.a, static_cast<float>(opacity_))};
        if (texture_) {
            renderer.drawTexture(texture_, quad, Size(p.size, p.size), color, false, false);
        } else {
            renderer.drawRect(quad, Size(p.size, p.size), color);
        }
    }
}

}  // namespace engine
