/*
 * Lays out labels in a test scene and checks that the measured size follows the text, the line
 * count and the font size, then draws a frame and checks the text call it yields. Sizes are
 * compared with one another, not with fixed figures, so the checks do not depend on exact font
 * metrics.
 */
#include "ServiceTestSupport.h"

using namespace engine;

namespace {

class LabelTest : public servicetest::ServiceFixture {};

TEST_F(LabelTest, KeepsItsTextAndSizesItFromTheFont) {
    auto* label = add(Label::create("Hello", "Arial", 20));
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontName(), "Arial");
    Size five = label->getContentSize();
    EXPECT_GT(five.width, 0);
    EXPECT_GT(five.height, 0);

    label->setString("Hello, world");
    EXPECT_GT(label->getContentSize().width, five.width);
    EXPECT_EQ(label->getContentSize().height, five.height);
    label->setString("Hello\nworld");
    EXPECT_GT(label->getContentSize().height, five.height);
    // The left string is five bytes in UTF-8 but three characters, so it must come out as wide as
    // abc.
    EXPECT_EQ(Label::create("\xc3\xa9t\xc3\xa9", "Arial", 20)->getContentSize().width,
              Label::create("abc", "Arial", 20)->getContentSize().width)
        << "characters, not bytes";
    EXPECT_GT(Label::create("Hello", "Arial", 40)->getContentSize().width, five.width);
}

TEST_F(LabelTest, HandsItsTextToTheRenderer) {
    auto* label = add(Label::create("Score", "Arial", 24));
    label->setPosition(100, 100);
    label->setColor(Color3B(10, 20, 30));
    auto texts = draw().of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Score");
    EXPECT_EQ(texts[0].color, Color4B(10, 20, 30, 255));
    // Half the size, mapped to the world, is the middle of the text; it lands on (100, 100)
    // because a label is placed by its centre.
    Vec2 centre = texts[0].toWorld.apply({texts[0].size.width / 2, texts[0].size.height / 2});
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);
}

}  // namespace
