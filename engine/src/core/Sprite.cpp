/*
 * Draws one texture at the node's content size and holds one reference to it. Loading by file name
 * goes through TextureCache into the pointer form of setTexture, which swaps references and
 * resizes the node. Without a texture the sprite draws nothing.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Renderer.h"
#include "engine/core/TextureCache.h"

namespace engine {

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->autorelease();
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().addImage(file)); }

void Sprite::setTexture(Texture2D* texture) {
    // Retain comes before release, so setting the texture already held can't drop its last
    // reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

const std::string& Sprite::getTextureName() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string none;
    return texture_ ? texture_->getName() : none;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    renderer.drawTexture(texture_, toWorld, contentSize_,
                         Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(opacity_)), flipX_, flipY_);
}

}  // namespace engine
