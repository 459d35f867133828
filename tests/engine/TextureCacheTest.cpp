// Pictures: real sizes and pixels from PNG files, placeholders for missing,
// broken or oversized ones, and dropping unused textures.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

class TextureCacheTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        // The first folder doesn't exist, so each picture found also shows that the search goes on
        // past a missing folder.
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
        // libpng's simple API wants the structure zeroed and its version set before use. In the
        // write call below, a row stride of 0 means that the rows are packed.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        ASSERT_TRUE(png_image_write_to_file(&image, (tempDir() / name).c_str(), 0, rgba.data(), 0, nullptr));
    }
    // A PNG that is only a header saying w x h, a few bytes of body and its end.
    void writePngHeader(const std::string& name, uint32_t w, uint32_t h) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [](std::string& out, uint32_t v) {
            // PNG numbers have their highest byte first: 4097 is written as 00 00 10 01.
            for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
        };
        auto chunk = [&](const char* type, const std::string& data) {
            be32(png, static_cast<uint32_t>(data.size()));
            // The checksum covers the type and the data but not the length, so those two are
            // joined first and the length is written separately.
            std::string body = type + data;
            png += body;
            be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
        };
        std::string ihdr;
        be32(ihdr, w);
        be32(ihdr, h);
        // The length is given because the literal holds zero bytes; without it the string would
        // end at the first one. The same goes for the body bytes below.
        ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
        chunk("IHDR", ihdr);
        chunk("IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
        chunk("IEND", "");
        std::ofstream(tempDir() / name, std::ios::binary) << png;
    }
    std::string readBytes(const std::string& name) {
        std::ifstream in(tempDir() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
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
    // The first pixel is opaque red and the last is fully transparent blue. The blue must survive
    // its alpha of 0: premultiplied pixels would read 0, 0, 0, 0 there.
    EXPECT_THAT(std::vector<uint8_t>(px.begin(), px.begin() + 4), testing::ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<uint8_t>(px.end() - 4, px.end()), testing::ElementsAre(0, 0, 255, 0));
    EXPECT_FALSE(findLog("two.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesALoggedPlaceholder) {
    // A size registered for a name is used when its file can't be; other names fall back to 64 x
    // 64.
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
        // A second request must return the same placeholder from the cache and not log again.
        Sprite* b = Sprite::create(c.file);
        EXPECT_EQ(a->getContentSize(), c.size) << c.file;
        EXPECT_EQ(b->getTexture(), a->getTexture()) << c.file;
        EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(countLog(c.line), 1) << "one line per name: " << c.file;
        // Drawing code may still ask for pixels: opaque white.
        const std::vector<uint8_t>& px = a->getTexture()->pixels();
        // Four bytes a pixel, so 64 x 64 gives 16384.
        EXPECT_EQ(px.size(), static_cast<size_t>(c.size.width * c.size.height * 4));
        EXPECT_EQ(px.front(), 255);
    }
}

// Refused from the header alone: nothing near the header's size is allocated.
TEST_F(TextureCacheTest, PictureOverTheSizeLimitGivesALoggedPlaceholder) {
    setPictureSize("wide.png", Size(300, 200));
    struct Case {
        const char* file;
        uint32_t w, h;
        Size size;
        const char* line;
    };
    // The sizes also probe the arithmetic. 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, and
    // the last row's product needs 62 bits. 4097 x 4096 is just 4096 pixels over. The strip has
    // only 70000 pixels, so its refusal shows that the length of a side is limited as well as the
    // area.
    const std::vector<Case> cases = {
        {"huge.png", 65536, 65536, Size(64, 64),
         "texture too big: huge.png (65536x65536 pixels, limit 16777216; placeholder 64x64)"},
        {"wide.png", 30000, 30000, Size(300, 200),
         "texture too big: wide.png (30000x30000 pixels, limit 16777216; placeholder 300x200)"},
        {"area.png", 4097, 4096, Size(64, 64), "texture too big: area.png (4097x4096 pixels"},
        {"strip.png", 70000, 1, Size(64, 64), "texture too big: strip.png (70000x1 pixels"},
        {"max.png", 0x7fffffff, 0x7fffffff, Size(64, 64), "texture too big: max.png (2147483647x2147483647"},
    };
    for (const Case& c : cases) {
        writePngHeader(c.file, c.w, c.h);
        Sprite* a = Sprite::create(c.file);
        Sprite::create(c.file);
        EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(a->getContentSize(), c.size) << c.file;
        EXPECT_EQ(a->getTexture()->pixels().size(), static_cast<size_t>(c.size.width * c.size.height * 4)) << c.file;
        EXPECT_EQ(countLog(c.line), 1) << c.file;
        // Counts by name alone, so a further line of another kind about the same file would fail,
        // even after its pixels were asked for.
        EXPECT_EQ(countLog(c.file), 1) << c.file;
    }
    // The limit itself is a real picture.
    writePngHeader("limit.png", 4096, 4096);
    // 4096 x 4096 is exactly 16777216 pixels. The body is only a stub, and this passes because the
    // header is enough until pixels() is called; asking for pixels here would turn it into a
    // placeholder.
    Texture2D* limit = TextureCache::instance().addImage("limit.png");
    EXPECT_FALSE(limit->isPlaceholder());
    EXPECT_EQ(limit->getContentSize(), Size(4096, 4096));
}

// A good header with a broken body: the header's size, white pixels, one log
// line however often the picture is dropped and loaded again.
TEST_F(TextureCacheTest, PictureWithABrokenBodyBecomesALoggedPlaceholderOnce) {
    writePng("good.png", 6, 4);
    const std::string good = readBytes("good.png");
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string flipped = good;
    // Skips the four letters of the chunk type and two data bytes, then changes the third. An
    // exclusive or with a value other than zero always changes the byte, so the body no longer
    // matches its checksum.
    flipped[idat + 6] = static_cast<char>(flipped[idat + 6] ^ 0x55);
    std::ofstream(tempDir() / "flipped.png", std::ios::binary) << flipped;
    // Keeps the whole header and two bytes of image data, then stops.
    std::ofstream(tempDir() / "cut.png", std::ios::binary) << good.substr(0, idat + 6);

    TextureCache& cache = TextureCache::instance();
    for (const char* file : {"flipped.png", "cut.png"}) {
        SCOPED_TRACE(file);
        for (int load = 0; load < 3; ++load) {
            Texture2D* t = cache.addImage(file);
            EXPECT_EQ(t->getContentSize(), Size(6, 4));
            // Pixels must be asked for before the placeholder checks below: decoding happens here,
            // and its failure is what marks the texture and empties its path.
            const std::vector<uint8_t>& px = t->pixels();
            ASSERT_EQ(px.size(), 6u * 4 * 4);
            EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 255; }));
            EXPECT_TRUE(t->isPlaceholder());
            EXPECT_TRUE(t->getPath().empty());
            // No node holds the texture, so it is dropped and the next round loads it anew. t must
            // not be used after this.
            cache.removeUnusedTextures();
        }
        EXPECT_EQ(countLog(std::string("texture unreadable: ") + file + " (placeholder 6x4)"), 1);
    }
    EXPECT_FALSE(cache.addImage("good.png")->isPlaceholder());
    // The second byte is green, which is 0 in a red pixel but 255 in a white placeholder, so this
    // tells a real decode from a failed one.
    EXPECT_EQ(cache.addImage("good.png")->pixels()[1], 0) << "decoded: red, not white";
    EXPECT_FALSE(findLog("good.png"));
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyWhatNoNodeUses) {
    writePng("used.png", 2, 2);
    writePng("swapped.png", 2, 2);
    Scene* scene = run(Scene::create());
    Sprite* s = Sprite::create("swapped.png");
    scene->addChild(s);
    scene->addChild(Sprite::create("used.png"));
    // Replaces the sprite's picture, which leaves "swapped.png" in the cache with no user.
    // "other.png" has no file, but its placeholder counts as an entry too, making three.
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
    // The cache has let go of everything by now, so the sprite's own hold must keep the texture
    // alive.
    EXPECT_EQ(s->getTexture()->getName(), "swapped.png");
}

TEST(PngHeaderTest, ReadsSizeAndRejectsOtherFiles) {
    int w = 0, h = 0;
    EXPECT_FALSE(readPngSize("/nonexistent/file.png", w, h));
    std::string fixture = harness::Session::fixturesDir() + "/services/two_tone.png";
    // The size checks run only where the fixture picture is present; the check on a missing file
    // runs regardless.
    if (std::filesystem::exists(fixture)) {
        EXPECT_TRUE(readPngSize(fixture, w, h));
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
    }
}

}  // namespace
