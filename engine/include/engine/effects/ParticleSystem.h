#pragma once
// A particle emitter read from a property-list file. It simulates on the engine
// tick and never removes itself unless asked. A missing or broken file gives an
// empty, harmless emitter and one log line. Each file is read once; values out
// of their sane range (particle count, emission rate, life, size) are cut to
// it with a log line.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"

namespace engine {

enum class PositionType { Free, Relative, Grouped };

struct ParticleConfig {
    std::string textureFile;
    float duration = -1;  // -1: endless
    int maxParticles = 0;
    float emissionRate = 0;  // per second; 0 means maxParticles / life
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    Vec2 sourcePositionVar;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    PositionType positionType = PositionType::Free;
    bool valid = false;
};

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Parses a property list; false (config invalid) when it is not one. Values
    // out of range are cut, each with a log line naming `source` when it is given.
    static bool parsePlist(const std::string& xml, ParticleConfig& out, const std::string& source = {});
    // Cuts the values of `c` to their ranges; logs each cut when `source` is given.
    static void clampConfig(ParticleConfig& c, const std::string& source = {});
    ~ParticleSystem() override;

    const std::string& getFile() const { return file_; }
    const ParticleConfig& getConfig() const { return config_; }
    void setDuration(float d) { config_.duration = d; }
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
    const Color4F& getStartColor() const { return config_.startColor; }
    void setPositionType(PositionType t) { config_.positionType = t; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    void setEmissionRate(float r);
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }

    // Starts emitting again from the beginning.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    struct Particle {
        Vec2 pos, dir;
        Vec2 startPos;
        float size, deltaSize;
        Color4F color, deltaColor;
        float timeToLive;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config);

private:
    void emit();
    float emissionPerSecond() const;
    ParticleConfig config_;
    std::string file_;
    Texture2D* texture_ = nullptr;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    std::minstd_rand rng_{12345};
};

using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
