#pragma once
// A layer: placed by its lower-left corner, window-sized, scaled and rotated
// about its centre. It receives touches and the return key when switched on.
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Touches reach the layer only while it is in the running scene and
    // switched on; nothing is replayed when it is switched on.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // AllAtOnce (default): standard multi-touch handler. OneByOne: targeted
    // single-touch handler with a priority (lower first) and a swallow flag.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Return key.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}

    // Standard handlers receive the whole set of changed touches.
    virtual void ccTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void ccTouchesCancelled(const TouchSet& touches) { ccTouchesEnded(touches); }
    // Targeted handlers: return true from began to claim the touch.
    virtual bool ccTouchBegan(Touch* touch) { (void)touch; return false; }
    virtual void ccTouchMoved(Touch* touch) { (void)touch; }
    virtual void ccTouchEnded(Touch* touch) { (void)touch; }
    virtual void ccTouchCancelled(Touch* touch) { ccTouchEnded(touch); }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    // Registers by the touch mode; subclasses may register differently.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();
    // The layer left the dispatcher: the fingers it holds get no end call.
    virtual void touchesDropped() {}

private:
    template <class T>
    void changeRegistration(T& setting, T value);

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
};

}  // namespace engine
