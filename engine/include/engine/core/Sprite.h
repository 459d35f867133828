#pragma once
// A picture node. Its position is its anchor point (default (0.5, 0.5)) and its
// content size is its picture's size.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* create();  // no picture, size 0
    bool initWithFile(const std::string& file);
    ~Sprite() override;

    // Changes the picture and takes its size.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // File name of the current picture, empty when none.
    const std::string& getTextureName() const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    Sprite();

private:
    Texture2D* texture_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
