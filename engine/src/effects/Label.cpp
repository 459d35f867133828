/*
 * Draws text in a box whose size is estimated from character and line counts, without a font.
 * create() sets the font size before the text, because setString() computes the box from both.
 */
#include "engine/effects/Label.h"

#include <algorithm>

#include "engine/core/Renderer.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new Label();
    label->fontName_ = fontName;
    // Zero, negative and NaN sizes all fall back to 12.
    label->fontSize_ = fontSize > 0 ? fontSize : 12;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setString(text);
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

// Headless estimate: about 0.6 em per character, 1.2 em per line.
void Label::updateSize() {
    // Empty text still counts as one line. "ab\ncde" at size 10 has 3 columns and 2 lines, so 18
    // by 24.
    int lines = 1, column = 0, widest = 0;
    for (unsigned char ch : text_) {
        if (ch == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((ch & 0xC0) != 0x80) widest = std::max(widest, ++column);  // UTF-8 lead bytes only
    }
    setContentSize(Size(0.6f * fontSize_ * static_cast<float>(widest), 1.2f * fontSize_ * static_cast<float>(lines)));
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (text_.empty()) return;
    // Clamped before the cast, so 300 becomes 255 and doesn't wrap to 44.
    Color4B color{color_.r, color_.g, color_.b, static_cast<uint8_t>(std::clamp(opacity_, 0, 255))};
    renderer.drawText(text_, fontSize_, toWorld, contentSize_, color);
}

}  // namespace engine
