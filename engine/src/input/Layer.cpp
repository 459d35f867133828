#include "engine/input/Layer.h"

#include "engine/core/Renderer.h"
#include "engine/core/WinSize.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
}

Layer::~Layer() {
    if (TouchDispatcher* t = TouchDispatcher::instanceIfExists()) t->removeDelegate(this);
    if (KeypadDispatcher* k = KeypadDispatcher::instanceIfExists()) k->removeDelegate(this);
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

bool Layer::init() {
    setContentSize(winSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = &TouchDispatcher::instance();
    if (touchMode_ == TouchMode::OneByOne) {
        d->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        d->addStandardDelegate(this, 0);
    }
}

void Layer::unregisterFromTouchDispatcher() {
    TouchDispatcher::instance().removeDelegate(this);
    touchesDropped();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

// Sets one registration setting; a registered layer registers again with it.
template <class T>
void Layer::changeRegistration(T& setting, T value) {
    if (setting == value) return;
    setting = value;
    if (touchEnabled_ && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) { changeRegistration(touchMode_, mode); }

void Layer::setTouchPriority(int priority) { changeRegistration(touchPriority_, priority); }

void Layer::setSwallowsTouches(bool swallow) { changeRegistration(swallowsTouches_, swallow); }

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* k = &KeypadDispatcher::instance();
    if (enabled) {
        k->addDelegate(this);
    } else {
        k->removeDelegate(this);
    }
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

// Colour layer ----------------------------------------------------------------

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    l->initWithColor(color, width, height);
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    renderer.drawRect(toWorld, contentSize_,
                      Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity_)));
}

}  // namespace engine
