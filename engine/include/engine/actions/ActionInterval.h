#pragma once
// Timed actions. Position actions stack: moves and jumps add their increments to
// the node's current position, so two of them running at once add up.
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace engine {

class Texture2D;

// Moves along a path from where the node is at the start. Whatever else moved
// the node since the last frame (another move, a jump) is kept, so position
// actions add up.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The place at progress t before the others' moves are added; to_ at t = 1.
    virtual Vec2 pathAt(float t) const = 0;

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 to_;     // start_ + delta_, reached exactly at the end
    Vec2 drift_;  // what others moved the node by meanwhile
};

class MoveBy : public PathAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    FiniteTimeAction* clone() const override;

protected:
    Vec2 pathAt(float t) const override;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* clone() const override;

private:
    Vec2 end_;
};

class JumpBy : public PathAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    FiniteTimeAction* clone() const override;

protected:
    Vec2 pathAt(float t) const override;

    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* clone() const override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* clone() const override;

private:
    float byX_ = 1, byY_ = 1;
};

// Straight to the target angle: no shortest-way wrap (1440 is four turns).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    float start_ = 0, end_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float delta);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* clone() const override;

private:
    float delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, int opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

protected:
    int start_ = 0, end_ = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FiniteTimeAction* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FiniteTimeAction* clone() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    Color3B start_, end_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    FiniteTimeAction* clone() const override;
};

// Runs its actions one after another; each starts when its turn comes.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;  // cumulative end times
    int current_ = -1;
    bool lastDone_ = false;  // an instant last action has run
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned total_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

// Frames of a frame animation: picture files, each shown `delayPerUnit` seconds.
// The frames' pictures are loaded at creation and held while the animation
// lives, so the texture cache does not drop them between frames.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& frames, float delayPerUnit);
    ~Animation() override;
    const std::vector<std::string>& getFrames() const { return frames_; }
    // The picture of frame `index` (never null for a frame of the animation).
    Texture2D* getTexture(size_t index) const { return index < textures_.size() ? textures_[index] : nullptr; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    std::vector<std::string> frames_;
    std::vector<Texture2D*> textures_;  // retained, one per frame
    float delay_ = 0;
    bool restore_ = false;
};

// Swaps a sprite's picture through the frames; keeps the last frame unless the
// animation restores the original.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* clone() const override;

private:
    Animation* animation_ = nullptr;
    int shown_ = -1;
    std::string original_;
};

}  // namespace engine
