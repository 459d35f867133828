// The desktop program's sound playback: files over the size cap are skipped
// before anything is loaded, with one line per name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SdlAudioBackend.h"
#include "harness/Harness.h"

namespace fs = std::filesystem;

namespace {

class SdlAudioBackendTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("salon-sounds-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        HeadlessTest::TearDown();
    }
    // A 16-bit stereo 44.1 kHz WAV of `bytes` in all; the samples past the
    // header are a hole in the file, so a huge one takes no disk.
    void writeWav(const std::string& name, uintmax_t bytes) {
        const fs::path path = dir / name;
        {
            std::ofstream out(path, std::ios::binary);
            auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            out << "RIFF";
            u32(static_cast<uint32_t>(bytes - 8));
            out << "WAVEfmt ";
            u32(16);
            u16(1);
            u16(2);
            u32(44100);
            u32(44100 * 4);
            u16(4);
            u16(16);
            out << "data";
            u32(static_cast<uint32_t>(bytes - 44));
        }
        fs::resize_file(path, bytes);
    }
    fs::path dir;
};

TEST_F(SdlAudioBackendTest, ASoundOverTheCapIsSkippedWithOneLine) {
    writeWav("tone.wav", 44 + 4410 * 4);
    writeWav("huge.wav", SdlAudioBackend::kMaxFileBytes + 1);
    writeWav("long music.wav", SdlAudioBackend::kMaxFileBytes + 4096);
    SdlAudioBackend audio({dir.string()});
    ASSERT_TRUE(audio.isOpen());

    audio.playEffect(1, "tone.wav", false, 1.0f);
    audio.playEffect(2, "huge.wav", false, 1.0f);
    audio.playEffect(3, "huge.wav", true, 1.0f);
    audio.playMusic("long music.wav", true, 1.0f);
    audio.playMusic("long music.wav", true, 1.0f);
    audio.stopAllEffects();

    EXPECT_EQ(countLog("sound too big: huge.wav (67108865 bytes, limit 67108864)"), 1);
    EXPECT_EQ(countLog("sound too big: long music.wav (67112960 bytes, limit 67108864)"), 1);
    EXPECT_EQ(logs().size(), 2u) << "tone.wav plays; nothing else is said of the others";
}

}  // namespace
