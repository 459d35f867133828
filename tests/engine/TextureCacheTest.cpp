// Pictures: real sizes and pixels from PNG files, placeholders for missing or
// broken ones, and dropping unused textures.
#include <png.h>

#include <cstring>
#include <fstream>

#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

class TextureCacheTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        TextureCache::instance().setSearchPaths({(tempDir() / "missing_dir").string(), tempDir().string()});
    }
    // A w x h PNG: the left half red, the right half transparent blue.
    void writePng(const std::string& name, int w, int h) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                bool left = x < w / 2;
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
                p[3] = left ? 255 : 0;
            }
        }
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        ASSERT_TRUE(png_image_write_to_file(&image, (tempDir() / name).c_str(), 0, rgba.data(), 0, nullptr));
    }
};

TEST_F(TextureCacheTest, RealPictureGivesItsSizeAndPixels) {
    writePng("two.png", 6, 4);
    Sprite* s = Sprite::create("two.png");
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    Texture2D* t = s->getTexture();
    EXPECT_FALSE(t->isPlaceholder());
    const std::vector<uint8_t>& px = t->pixels();
    ASSERT_EQ(px.size(), 6u * 4 * 4);
    EXPECT_THAT(std::vector<uint8_t>(px.begin(), px.begin() + 4), testing::ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<uint8_t>(px.end() - 4, px.end()), testing::ElementsAre(0, 0, 255, 0));
    EXPECT_FALSE(findLog("two.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesALoggedPlaceholder) {
    setPictureSize("known_size.png", Size(120, 30));
    std::ofstream(tempDir() / "broken.png") << "not a picture";
    struct Case {
        const char* file;
        Size size;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"nowhere.png", Size(64, 64), "texture missing: nowhere.png (placeholder 64x64)"},
        {"known_size.png", Size(120, 30), "texture missing: known_size.png (placeholder 120x30)"},
        {"broken.png", Size(64, 64), "texture unreadable: broken.png (placeholder 64x64)"},
        {"", Size(64, 64), "texture missing:  (placeholder 64x64)"},
    };
    for (const Case& c : cases) {
        Sprite* a = Sprite::create(c.file);
        Sprite* b = Sprite::create(c.file);
        EXPECT_EQ(a->getContentSize(), c.size) << c.file;
        EXPECT_EQ(b->getTexture(), a->getTexture()) << c.file;
        EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(countLog(c.line), 1) << "one line per name: " << c.file;
        // Drawing code may still ask for pixels: opaque white.
        const std::vector<uint8_t>& px = a->getTexture()->pixels();
        EXPECT_EQ(px.size(), static_cast<size_t>(c.size.width * c.size.height * 4));
        EXPECT_EQ(px.front(), 255);
    }
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyWhatNoNodeUses) {
    writePng("used.png", 2, 2);
    writePng("swapped.png", 2, 2);
    Scene* scene = run(Scene::create());
    Sprite* s = Sprite::create("swapped.png");
    scene->addChild(s);
    scene->addChild(Sprite::create("used.png"));
    s->setTexture("other.png");
    TextureCache& cache = TextureCache::instance();
    EXPECT_EQ(cache.textureCount(), 3u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_EQ(cache.textureForKey("swapped.png"), nullptr);
    EXPECT_NE(cache.textureForKey("used.png"), nullptr);
    // Loaded again from the file the next time.
    s->setTexture("swapped.png");
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    // Textures still held by a sprite outlive removeAllTextures.
    cache.removeAllTextures();
    EXPECT_EQ(s->getTexture()->getName(), "swapped.png");
}

TEST(PngHeaderTest, ReadsSizeAndRejectsOtherFiles) {
    int w = 0, h = 0;
    EXPECT_FALSE(readPngSize("/nonexistent/file.png", w, h));
    std::string fixture = harness::Session::fixturesDir() + "/services/two_tone.png";
    if (std::filesystem::exists(fixture)) {
        EXPECT_TRUE(readPngSize(fixture, w, h));
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
    }
}

}  // namespace
