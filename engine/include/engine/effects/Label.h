#pragma once
// A line of text with a font size and a colour.
#include <string>

#include "engine/core/Node.h"

namespace engine {

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    Label() = default;

private:
    void updateSize();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
};

}  // namespace engine
