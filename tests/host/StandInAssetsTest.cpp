// The desktop program's stand-in assets: the picture table's reader, the
// shipped table, the particle files and the title cat's skeleton.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "AssetSizes.h"
#include "engine/core/TextureCache.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "harness/Harness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(SALON_SOURCE_DIR) / "assets";

// A file that cannot be opened gives an empty string, not an error; the caller's check on the
// table size catches that.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LineCase {
    const char* line;
    const char* name;  // nullptr: the line is refused
    int width, height;
    AssetSizes::Style style;
    int rgb;  // -1: no colour
};

TEST(AssetSizesTest, ReadsEachLineOrRefusesIt) {
    using S = AssetSizes::Style;
    // Size limits are tested on both sides: 4096 by 4096 passes and 4097 by 4096 does not. Pixel
    // count alone does not decide: 999999 by 10 is 9,999,990 pixels, fewer than the 16,777,216
    // accepted, and is still refused.
    const LineCase cases[] = {
        {"120 80 hair_left.png", "hair_left.png", 120, 80, S::Box, -1},
        {"6 178 frame #ff8000 paint_frame Dummy.png", "paint_frame Dummy.png", 6, 178, S::Frame, 0xff8000},
        {"  40 20\t#FFFFFF plain   PaintView_square.png  \r", "PaintView_square.png", 40, 20, S::Plain, 0xffffff},
        {"4 4 shade Phase3_blockingView.png", "Phase3_blockingView.png", 4, 4, S::Shade, -1},
        {"20 20 clear dummy.png", "dummy.png", 20, 20, S::Clear, -1},
        {"0 10 zero.png", nullptr, 0, 0, S::Box, -1},
        {"-5 10 negative.png", nullptr, 0, 0, S::Box, -1},
        {"10 tall.png", nullptr, 0, 0, S::Box, -1},
        {"10 10", nullptr, 0, 0, S::Box, -1},
        {"10 10 frame #00ff00", nullptr, 0, 0, S::Box, -1},
        {"10 10 #12345 short-colour.png", nullptr, 0, 0, S::Box, -1},
        {"999999 10 huge.png", nullptr, 0, 0, S::Box, -1},
        {"99999 99999 PaintView_brus.png", nullptr, 0, 0, S::Box, -1},
        {"4097 4096 over-the-limit.png", nullptr, 0, 0, S::Box, -1},
        {"4096 4096 at-the-limit.png", "at-the-limit.png", 4096, 4096, S::Box, -1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        AssetSizes table;
        std::vector<std::string> errors;
        table.parse(c.line, errors);
        // A refused line must leave exactly one error and no entry, so there is nothing to look up
        // and the loop moves on.
        if (!c.name) {
            EXPECT_EQ(table.size(), 0u);
            EXPECT_EQ(errors.size(), 1u);
            continue;
        }
        EXPECT_TRUE(errors.empty());
        const AssetSizes::Entry* e = table.find(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->style, c.style);
        EXPECT_EQ(e->hasColor, c.rgb >= 0);
        if (c.rgb >= 0) {
            // Packs the three channels back into one number: #ff8000 gives 255, 128 and 0, and 255
            // << 16 | 128 << 8 | 0 is 0xff8000.
            EXPECT_EQ((e->r << 16) | (e->g << 8) | e->b, c.rgb);
        }
    }
}

TEST(AssetSizesTest, SkipsCommentsKeepsTheFirstOfTwinsAndSizesTheCache) {
    AssetSizes table;
    std::vector<std::string> errors;
    table.parse("# sizes\n\n   # indented comment\n30 40 a.png\n50 60 a.png\n70 80 b c.png\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("5:"), std::string::npos) << errors[0];
    EXPECT_EQ(table.size(), 2u);

    engine::TextureCache cache;
    table.apply(cache);
    EXPECT_EQ(cache.placeholderSizeFor("a.png"), engine::Size(30, 40));
    EXPECT_EQ(cache.placeholderSizeFor("b c.png"), engine::Size(70, 80));
    EXPECT_EQ(cache.placeholderSizeFor("unlisted.png"), engine::Size(64, 64));
}

// A table over the cap gives no sizes at all, not the sizes of its first lines.
TEST(AssetSizesTest, ATableOverTheCapOrNotAFileGivesNoSizes) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("salon-sizes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path big = dir / "picture-sizes.txt";
    {
        // The inner scope closes the stream, so the whole file is on disk before load reads it.
        // The valid first line would show up in size() if load kept what it read before the cap.
        std::ofstream out(big);
        out << "30 40 a.png\n";
        while (out.tellp() <= static_cast<std::streamoff>(AssetSizes::kMaxFileBytes)) out << "# padding padding\n";
    }
    // The folder itself stands in as the path that exists but is not a file.
    for (const fs::path& file : {big, dir}) {
        SCOPED_TRACE(file);
        AssetSizes table;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.load(file.string()));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("; no stand-in sizes"), std::string::npos) << err;
    }
    AssetSizes table;
    EXPECT_FALSE(table.load((dir / "missing.txt").string())) << "no table, no line";
    fs::remove_all(dir);
}

// Pictures that replace one another on the same node share one size, so a swap
// or a frame animation never makes the node jump.
TEST(StandInPicturesTest, TableReadsCleanlyAndSwappedPicturesShareASize) {
    AssetSizes table;
    std::vector<std::string> errors;
    const std::string text = readFile(kAssets / "picture-sizes.txt");
    table.parse(text, errors);
    // errors.front() is evaluated only when the check fails, so it is never called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_GT(table.size(), 100u);

    const char* groups[] = {
        R"(^(face_dirt_)?hair_.*_left_color\d*\.png$)",
        R"(^(face_dirt_)?hair_.*_right_color\d*\.png$)",
        R"(^body_(hair|dirt)_.*_left_color\.png$)",
        R"(^body_(hair|dirt)_.*_right_color\.png$)",
        R"(^char1_eye_ani_[LR]_\d+\.png$)",
        R"(^(Phase3_)?char1_lips_\d+\.png$)",
        R"(^(char1_eyeball_[LR]|Phase3_lense\d+)\.png$)",
        R"(^char1_ear_[LR]\.png$|^Grayscaler?(right|left)\.png$)",
        R"(^phase2_straightener_0\d\.png$)",
        R"(^phase2_Character_ribbon0\d+\.png$)",
        R"(^Phase3_pendant\d+\.png$)",
        R"(^Phase3_food\d+\.png$)",
        R"(^Phase3_Brush_Color_Pest_\d\.png$)",
        R"(^sc\d\.png$|^scissors_icon\.png$)",
        R"(^phase2_nailClipperuse\.png$|^phase2_imge_nail_cut_press2\.png$)",
        R"(^settingPanelSound-o(n|ff)\.png$)",
        R"(^PaintView_(brush_small|brushBig)\.png$)",
        R"(^PaintView_button_o(n|ff)\.png$)",
        R"(^(panal|phase2_img_hair_color_panel|Phase3_panal_neckless)\.png$)",
        R"(^title\d+\.png$)",
        R"(^paintBook_0\d\.png$)",
    };
    for (const char* g : groups) {
        SCOPED_TRACE(g);
        std::regex rx(g);
        // Sizes go into a set, so a group that agrees leaves one element however many pictures it
        // has. The member count guards against a pattern that matches a single picture and so
        // would agree with itself.
        std::set<std::pair<int, int>> sizes;
        int members = 0;
        for (const auto& [name, e] : table.entries()) {
            if (!std::regex_search(name, rx)) continue;
            sizes.insert({e.width, e.height});
            ++members;
        }
        EXPECT_GE(members, 2);
        EXPECT_EQ(sizes.size(), 1u);
    }
}

class StandInParticlesTest : public harness::HeadlessTest {};

// Every particle file reads as a small emitter that emits; bursts end, and only
// the emitters that run for as long as their node is shown are endless.
TEST_F(StandInParticlesTest, EveryFileEmitsAndBurstsEnd) {
    const std::set<std::string> endless = {
        "Bubble_From_Bath_Particle.plist", "Music_Notes_Particle.plist", "Full_Screen_Particle.plist",
        "Hair_Cut_Particle_phase1.plist",  "Spray_Left.plist",           "bubblesSoap.plist",
        "hairDryer.plist",                 "showerDropsSplash2.plist"};
    // The emitters are created by file name alone, so this folder has to be searched.
    addSearchPath((kAssets / "particles").string());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "particles")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        engine::ParticleSystem* p = engine::ParticleSystem::create(name);
        const engine::ParticleConfig& c = p->getConfig();
        ASSERT_TRUE(c.valid);
        EXPECT_GT(c.maxParticles, 0);
        EXPECT_LE(c.maxParticles, 500);
        EXPECT_GT(c.life, 0);
        // A negative duration marks an emitter without end. The equality works both ways: an
        // endless file not in the list fails, and so does a listed file that ends.
        EXPECT_EQ(c.duration < 0, endless.count(name) == 1);
        for (int i = 0; i < 30; ++i) p->update(1.0f / 60);
        EXPECT_GT(p->getParticleCount(), 0);
        if (c.duration >= 0) {
            // The last particle can be born as emission stops and live for life plus lifeVar; 0.1
            // s is margin. With duration 0.2, life 0.5 and lifeVar 0.1 that makes 0.9 s. The loop
            // starts at 0.5 because the 30 steps above already ran half a second, leaving about
            // 0.4 s to simulate.
            const float longest = c.duration + c.life + c.lifeVar + 0.1f;
            for (float t = 0.5f; t < longest; t += 1.0f / 60) p->update(1.0f / 60);
            EXPECT_FALSE(p->isActive());
            EXPECT_EQ(p->getParticleCount(), 0);
        }
    }
    // Without a lower bound, an empty folder would pass with the loop body never run.
    EXPECT_GE(files, 18);
}

TEST_F(StandInParticlesTest, TitleCatOffersTheThreeEyeAnimations) {
    addSearchPath(kAssets.string());
    engine::SkeletonAnimation* cat = engine::SkeletonAnimation::createWithFile("cat_1.json", "cat_1.atlas", 1.0f);
    // ASSERT stops here on a skeleton that did not load, before its animations are queried.
    ASSERT_TRUE(cat->isValid());
    for (const char* a : {"happy_eye_blink", "idle_eye_blink", "sad_eye_blink"}) EXPECT_TRUE(cat->hasAnimation(a)) << a;
}

}  // namespace
