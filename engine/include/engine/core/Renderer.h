#pragma once
// What a frame draws through. Transforms map a node's content space (origin at
// the lower-left of its content rectangle) to design space (768 by 1024, y up).
#include <cstdint>
#include <string>

#include "engine/core/Types.h"

namespace engine {

class Texture2D;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& designSize) { (void)designSize; }
    virtual void endFrame() {}
    // A picture filling the content rectangle (0, 0, size).
    virtual void drawTexture(Texture2D* texture, const AffineTransform& toWorld, const Size& size,
                             const Color4B& color, bool flipX, bool flipY) {
        (void)texture; (void)toWorld; (void)size; (void)color; (void)flipX; (void)flipY;
    }
    virtual void drawRect(const AffineTransform& toWorld, const Size& size, const Color4B& color) {
        (void)toWorld; (void)size; (void)color;
    }
    // RGBA pixels, rows top to bottom; `version` changes whenever they change.
    virtual void drawPixels(const void* owner, const uint8_t* rgba, int width, int height, unsigned version,
                            const AffineTransform& toWorld, const Size& size, const Color4B& color) {
        (void)owner; (void)rgba; (void)width; (void)height; (void)version; (void)toWorld; (void)size; (void)color;
    }
    virtual void drawText(const std::string& text, float fontSize, const AffineTransform& toWorld,
                          const Size& size, const Color4B& color) {
        (void)text; (void)fontSize; (void)toWorld; (void)size; (void)color;
    }
    // Clip to a rectangle in design space; nested clips intersect.
    virtual void pushClip(const Rect& designRect) { (void)designRect; }
    virtual void popClip() {}
    // The graphics state was lost (surface recreated).
    virtual void invalidate() {}
};

}  // namespace engine
