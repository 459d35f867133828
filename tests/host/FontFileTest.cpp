// The labels' font file, as fontconfig finds it.
#include <SDL_ttf.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "FontFile.h"

namespace {

// Takes the path that findFontFile returns through SDL_ttf, checking that it opens as a font and
// belongs to the expected family.
TEST(FontFileTest, FindsAFontTheLabelsCanOpen) {
    const std::string file = findFontFile();
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    // TTF_Quit below runs only when this test did the starting.
    const bool started = !TTF_WasInit();
    ASSERT_TRUE(!started || TTF_Init() == 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
    ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "DejaVu Sans");
    TTF_CloseFont(font);
    if (started) TTF_Quit();
}

}  // namespace
