#pragma once
// A canvas of RGBA pixels shown as a picture. Between begin and end, sprites are
// stamped into it through their world transform with alpha blending. One stamp
// allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }
    void clear(float r, float g, float b, float a);
    // Draws `sprite` (its picture, scale, rotation, colour and opacity) at its
    // place in its parent's space, as if the canvas covered the parent from
    // (0, 0); transforms above the parent (a scaled scene) don't apply.
    void stamp(Sprite* sprite);
    unsigned stampCount() const { return stamps_; }

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    // Rows top to bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixel at design point (x, y) with y up.
    Color4B pixelAt(int x, int y) const;
    unsigned version() const { return version_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    RenderTexture() = default;

private:
    void stampAxisAligned(Texture2D* texture, const AffineTransform& toSprite, const Size& size, int x0, int x1,
                          int y0, int y1, const Color3B& tint, int opacity, bool flipX, bool flipY);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    // Texel column / row of each canvas column / row for an axis-aligned stamp
    // (-1 outside the picture); sized once with the canvas.
    std::vector<int> columnTexel_, rowTexel_;
    bool drawing_ = false;
    unsigned version_ = 0;
    unsigned stamps_ = 0;
};

}  // namespace engine
