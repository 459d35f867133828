// The screenshot writer: rows with padding come back as written; a file that
// cannot be made is a failure with a reason.
#include <png.h>

#include <vector>

#include <gtest/gtest.h>

#include "PngWriter.h"
#include "harness/Harness.h"

namespace {

// Sends small images through writePng and checks the outcome from outside: the good file is
// decoded again with libpng and compared byte by byte, while the failing one is looked for on
// disk.
class PngWriterTest : public harness::HeadlessTest {};

TEST_F(PngWriterTest, PaddedRowsReadBackExactly) {
    // A row is 20 bytes of pixels plus 12 of padding, so pitch is 32. The 0xEE filler would show
    // up in the comparison if padding leaked into the file.
    const int w = 5, h = 3, pitch = w * 4 + 12;  // like a surface with padded rows
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch * h), 0xEE);
    std::vector<uint8_t> expected;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Column 2 has alpha 0 but red 100, so colour lost under full transparency is caught.
            const uint8_t px[4] = {uint8_t(x * 50), uint8_t(y * 100), uint8_t(x + y), uint8_t(x == 2 ? 0 : 255 - y)};
            std::copy(px, px + 4, pixels.begin() + y * pitch + x * 4);
            expected.insert(expected.end(), px, px + 4);
        }
    }
    const std::string path = (tempDir() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(writePng(path, pixels.data(), w, h, pitch, &error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, png_uint_32(w));
    EXPECT_EQ(image.height, png_uint_32(h));
    EXPECT_EQ(image.format, png_uint_32(PNG_FORMAT_RGBA));
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    // Stride 0 means tightly packed rows, 60 bytes here, just like expected.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr)) << image.message;
    EXPECT_EQ(back, expected);
}

TEST_F(PngWriterTest, UnwritablePathFailsWithAReason) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const auto path = tempDir() / "no_such_folder" / "shot.png";
    std::string error;
    EXPECT_FALSE(writePng(path.string(), pixel, 1, 1, 4, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
