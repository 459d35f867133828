#pragma once
// A bar progress timer around a sprite. The percentage is clamped to 0..100 and
// read back exactly as stored.
#include "engine/actions/ActionInterval.h"
#include "engine/core/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    void setType(ProgressTimerType t) { type_ = t; }
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    void setBarChangeRate(const Vec2& r) { barChangeRate_ = r; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    void setOpacity(int opacity) override;
    void setColor(const Color3B& c) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    // The visible part of the sprite, in content space.
    Rect visibleRect() const;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    float from_ = 0, to_ = 0;
};

// From the percentage the timer has when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float to);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* clone() const override;
};

}  // namespace engine
