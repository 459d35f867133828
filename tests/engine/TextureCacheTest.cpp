// Pictures: real sizes and pixels from PNG files, placeholders for missing,
// broken, oversized or unreadable ones, and dropping unused textures.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

// Ends the test program if a read blocks, so that a regression fails instead
// of hanging the suite.
struct BlockGuard {
    // An alarm that runs out sends SIGALRM, whose default action ends the process. That gives each
    // guarded test 120 seconds. A process has one alarm at a time, so a second guard inside the
    // first would replace its deadline.
    BlockGuard() { ::alarm(120); }
    // Cancels the pending alarm, also when an ASSERT leaves the test early. Without this a later,
    // unguarded test could be killed by the old deadline.
    ~BlockGuard() { ::alarm(0); }
};

class TextureCacheTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        // The first folder is never created by these tests, so each lookup has to get past a
        // search path that does not exist before it reaches the files in the second.
        TextureCache::instance().setSearchPaths({(tempDir() / "missing_dir").string(), tempDir().string()});
    }
    // A w x h PNG: the left half red, the right half transparent blue.
    void writePng(const std::string& name, int w, int h) {
        // The product is computed in int before the cast, so this helper is for small pictures;
        // the tests use 6x4 and 2x2.
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                // Integer division: for w = 6 columns 0 to 2 are red and 3 to 5 blue. With an odd
                // width the extra column is blue.
                bool left = x < w / 2;
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
                p[3] = left ? 255 : 0;
            }
        }
        png_image image;
        // libpng's simplified API expects the struct zeroed, its opaque pointer included, with the
        // version set before any call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(w);
        image.height = static_cast<png_uint_32>(h);
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 means tightly packed rows, which is how the buffer was filled. A
        // failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(png_image_write_to_file(&image, (tempDir() / name).c_str(), 0, rgba.data(), 0, nullptr));
    }
    // A PNG that is only a header saying w x h, a few bytes of body and its end.
    void writePngHeader(const std::string& name, uint32_t w, uint32_t h) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        // PNG numbers are big-endian, so the highest byte is appended first: 4097 becomes 00 00 10
        // 01.
        auto be32 = [](std::string& out, uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
        };
        // The length field counts the data alone, while the CRC covers the type letters and the
        // data. For the empty IEND chunk the length is 0 and the CRC is taken over its four
        // letters.
        auto chunk = [&](const char* type, const std::string& data) {
            be32(png, static_cast<uint32_t>(data.size()));
            std::string body = type + data;
            png += body;
            be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
        };
        std::string ihdr;
        be32(ihdr, w);
        be32(ihdr, h);
        // The explicit length keeps the zero bytes, which would otherwise end the string. With two
        // 4-byte sizes before them, these 5 bytes make up the 13 that IHDR must have.
        ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
        chunk("IHDR", ihdr);
        // Ten bytes cannot hold the pixels of the sizes used here. Such a file is good for checks
        // on the header and file size, not for decoding.
        chunk("IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
        chunk("IEND", "");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test loads or resizes it.
        std::ofstream(tempDir() / name, std::ios::binary) << png;
    }
    std::string readBytes(const std::string& name) {
        std::ifstream in(tempDir() / name, std::ios::binary);
        // Stream buffer iterators copy the bytes as they are, without skipping whitespace. A file
        // that cannot be opened gives an empty string.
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
    // An ASSERT, because the iterator arithmetic below would run outside a buffer that is too
    // short.
    ASSERT_EQ(px.size(), 6u * 4 * 4);
    EXPECT_THAT(std::vector<uint8_t>(px.begin(), px.begin() + 4), testing::ElementsAre(255, 0, 0, 255));
    // The last pixel is in the blue half. Its 255 survives next to an alpha of 0, so colours are
    // not premultiplied; that would give 0, 0, 0, 0.
    EXPECT_THAT(std::vector<uint8_t>(px.end() - 4, px.end()), testing::ElementsAre(0, 0, 255, 0));
    EXPECT_FALSE(findLog("two.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesALoggedPlaceholder) {
    // Gives the name a known size without any file behind it, so its placeholder is 120x30 instead
    // of 64x64.
    setPictureSize("known_size.png", Size(120, 30));
    // This file exists but is no PNG, which is why its log line says "unreadable" and not
    // "missing".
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
        // Both sprites share one texture: a placeholder is cached under its name like a real
        // picture, and the second create neither searches nor logs anew.
        EXPECT_EQ(b->getTexture(), a->getTexture()) << c.file;
        EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(countLog(c.line), 1) << "one line per name: " << c.file;
        // Drawing code may still ask for pixels: opaque white.
        const std::vector<uint8_t>& px = a->getTexture()->pixels();
        EXPECT_EQ(px.size(), static_cast<size_t>(c.size.width * c.size.height * 4));
        EXPECT_EQ(px.front(), 255);
    }
}

// Refused from the header alone: nothing near the header's size is allocated.
TEST_F(TextureCacheTest, PictureOverTheSizeLimitGivesALoggedPlaceholder) {
    // Must come before the picture is loaded, since the placeholder takes its size from here and
    // not from the refused header.
    setPictureSize("wide.png", Size(300, 200));
    struct Case {
        const char* file;
        uint32_t w, h;
        uintmax_t bytes;  // the file's size, padded with a hole; 0: as written
        Size size;
        // May be just the start of the expected line; countLog also finds a part of one.
        const char* line;
    };
    // The pixel limit is 4096 x 4096 = 16777216, and area.png is one column over it. strip.png has
    // only 70000 pixels, so it is refused for the length of a side. In 32-bit arithmetic 65536 x
    // 65536 would wrap to 0 and the product for max.png to 1, so both would slip under a limit
    // checked that way.
    const std::vector<Case> cases = {
        {"huge.png", 65536, 65536, 0, Size(64, 64),
         "texture too big: huge.png (65536x65536 pixels, limit 16777216; placeholder 64x64)"},
        {"wide.png", 30000, 30000, 0, Size(300, 200),
         "texture too big: wide.png (30000x30000 pixels, limit 16777216; placeholder 300x200)"},
        {"area.png", 4097, 4096, 0, Size(64, 64), "texture too big: area.png (4097x4096 pixels"},
        {"strip.png", 70000, 1, 0, Size(64, 64), "texture too big: strip.png (70000x1 pixels"},
        {"max.png", 0x7fffffff, 0x7fffffff, 0, Size(64, 64), "texture too big: max.png (2147483647x2147483647"},
        // A picture of a legal size whose file is over the byte cap: refused
        // from its size, nothing read.
        {"padded.png", 768, 1024, kMaxPictureFileBytes + 1, Size(64, 64),
         "texture too big: padded.png (134217729 bytes, limit 134217728; placeholder 64x64)"},
        {"ten gigabytes.png", 768, 1024, uintmax_t{10} << 30, Size(300, 200),
         "texture too big: ten gigabytes.png (10737418240 bytes, limit 134217728; placeholder 300x200)"},
    };
    setPictureSize("ten gigabytes.png", Size(300, 200));
    for (const Case& c : cases) {
        writePngHeader(c.file, c.w, c.h);
        // Growing the file leaves the header at the front and adds a tail that reads as zeros. On
        // file systems with sparse files even the ten gigabytes take almost no disk space.
        if (c.bytes) std::filesystem::resize_file(tempDir() / c.file, c.bytes);
        Sprite* a = Sprite::create(c.file);
        Sprite::create(c.file);
        EXPECT_TRUE(a->getTexture()->isPlaceholder()) << c.file;
        EXPECT_EQ(a->getContentSize(), c.size) << c.file;
        // The buffer follows the placeholder's size, not the header's: 300 x 200 x 4 = 240000
        // bytes for wide.png.
        EXPECT_EQ(a->getTexture()->pixels().size(), static_cast<size_t>(c.size.width * c.size.height * 4)) << c.file;
        EXPECT_EQ(countLog(c.line), 1) << c.file;
        // Counting the bare name as well catches a second line about the same file in other words.
        EXPECT_EQ(countLog(c.file), 1) << c.file;
    }
    // The limits themselves are real pictures.
    writePngHeader("limit.png", 4096, 4096);
    // Exactly 16777216 pixels is still allowed. The test does not ask for pixels(), because
    // decoding the stub body would turn this texture into a placeholder.
    Texture2D* limit = TextureCache::instance().addImage("limit.png");
    EXPECT_FALSE(limit->isPlaceholder());
    EXPECT_EQ(limit->getContentSize(), Size(4096, 4096));
    writePngHeader("full file.png", 768, 1024);
    // Exactly the byte cap passes, while padded.png above, one byte longer, is refused.
    std::filesystem::resize_file(tempDir() / "full file.png", kMaxPictureFileBytes);
    Texture2D* full = TextureCache::instance().addImage("full file.png");
    EXPECT_FALSE(full->isPlaceholder());
    EXPECT_EQ(full->getContentSize(), Size(768, 1024));
    EXPECT_FALSE(findLog("full file.png"));
}

// An entry that is no regular file is refused when opened, without waiting on
// a FIFO or a device: one line naming it, a placeholder.
TEST_F(TextureCacheTest, PictureThatIsNoRegularFileGivesALoggedPlaceholder) {
    BlockGuard guard;
    struct Case {
        const char* file;
        // Lambdas without captures convert to plain function pointers. An ASSERT inside one
        // returns from the lambda only, not from the test.
        void (*make)(const std::filesystem::path&);
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end.
    // The link shows that the check has to look at the target, not at the link itself.
    const Case cases[] = {
        {"fifo.png", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder.png", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"zero.png", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.make(tempDir() / c.file);
        Texture2D* t = TextureCache::instance().addImage(c.file);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), Size(64, 64));
        EXPECT_EQ(t->pixels().size(), 64u * 64 * 4);
        EXPECT_EQ(countLog(std::string("texture unreadable: ") + c.file + " (not a regular file; placeholder 64x64)"), 1);
        EXPECT_EQ(countLog(c.file), 1);
    }
}

// The file is read whole when the picture is loaded: what takes its place
// before the first draw changes nothing, and a FIFO there is never opened.
TEST_F(TextureCacheTest, PictureIsDecodedFromTheBytesReadAtLoad) {
    BlockGuard guard;
    struct Case {
        const char* name;
        void (*replace)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
        {"fifo", [](const std::filesystem::path& p) {
             // mkfifo fails when the path already exists, so the picture has to go first.
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         }},
        {"garbage", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::trunc) << "not a picture"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".png";
        writePng(file, 6, 4);
        Texture2D* t = TextureCache::instance().addImage(file);
        // Has to stay between addImage and the first pixels() call: the file changes after its
        // bytes were read but before they are decoded.
        c.replace(tempDir() / file);
        const std::vector<uint8_t>& px = t->pixels();
        // Asked after pixels(), since a failed decode is what would make this a placeholder.
        EXPECT_FALSE(t->isPlaceholder());
        ASSERT_EQ(px.size(), 6u * 4 * 4);
        EXPECT_THAT(std::vector<uint8_t>(px.begin(), px.begin() + 4), testing::ElementsAre(255, 0, 0, 255));
        EXPECT_FALSE(findLog(file));
    }
}

// A good header with a broken body: the header's size, white pixels, one log
// line however often the picture is dropped and loaded again.
TEST_F(TextureCacheTest, PictureWithABrokenBodyBecomesALoggedPlaceholderOnce) {
    writePng("good.png", 6, 4);
    const std::string good = readBytes("good.png");
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string flipped = good;
    // The chunk data starts 4 bytes after the "I" of IDAT, so +6 is its third byte, just past the
    // 2-byte zlib header. The XOR always changes the byte, which spoils the stream and no longer
    // matches the CRC.
    flipped[idat + 6] = static_cast<char>(flipped[idat + 6] ^ 0x55);
    std::ofstream(tempDir() / "flipped.png", std::ios::binary) << flipped;
    // Keeps the chunk type and two bytes of data, so the size can still be read but the picture
    // breaks off.
    std::ofstream(tempDir() / "cut.png", std::ios::binary) << good.substr(0, idat + 6);

    TextureCache& cache = TextureCache::instance();
    for (const char* file : {"flipped.png", "cut.png"}) {
        SCOPED_TRACE(file);
        for (int load = 0; load < 3; ++load) {
            Texture2D* t = cache.addImage(file);
            EXPECT_EQ(t->getContentSize(), Size(6, 4));
            // This call decodes, fails and turns the texture into a placeholder. The checks of
            // isPlaceholder() and getPath() must therefore follow it.
            const std::vector<uint8_t>& px = t->pixels();
            ASSERT_EQ(px.size(), 6u * 4 * 4);
            EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 255; }));
            EXPECT_TRUE(t->isPlaceholder());
            EXPECT_TRUE(t->getPath().empty());
            // No node uses the texture, so it is dropped and the next round loads the file again.
            // Neither t nor px may be used after this.
            cache.removeUnusedTextures();
        }
        // One line after three loads: the note that a name was already reported outlives the
        // texture.
        EXPECT_EQ(countLog(std::string("texture unreadable: ") + file + " (placeholder 6x4)"), 1);
    }
    EXPECT_FALSE(cache.addImage("good.png")->isPlaceholder());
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
    // No such file was written, so this adds a placeholder as the third cached texture and leaves
    // "swapped.png" without a user.
    s->setTexture("other.png");
    TextureCache& cache = TextureCache::instance();
    EXPECT_EQ(cache.textureCount(), 3u);
    cache.removeUnusedTextures();
    // "used.png" and the placeholder for "other.png" stay, because sprites in the scene hold them.
    EXPECT_EQ(cache.textureCount(), 2u);
    // textureForKey only looks in the cache; loading the name would have given a texture, not
    // null.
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
    EXPECT_FALSE(readPngSize("", w, h));
    // At 33 characters this is longer than the header that is needed, so it has to be refused for
    // its content and not its length.
    EXPECT_FALSE(readPngSize("not a picture, though long enough", w, h));
    std::string fixture = harness::Session::fixturesDir() + "/services/two_tone.png";
    // The part with a real picture is skipped without a failure when the fixture is not there.
    if (std::filesystem::exists(fixture)) {
        std::ifstream in(fixture, std::ios::binary);
        const std::string png(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(readPngSize(png, w, h));
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        // Signature 8, chunk length 4, type 4, width 4 and height 4 make 24 bytes; 23 lack the
        // last byte of the height.
        EXPECT_FALSE(readPngSize(std::string_view(png).substr(0, 23), w, h)) << "a cut header";
    }
}

}  // namespace
