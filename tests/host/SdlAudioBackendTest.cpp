// The desktop program's sound playback: each file is opened once without
// blocking and judged by what was opened; files over the size cap, and effects
// that would decode to over their cap, are refused with one line per name.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EffectDecoder.h"
#include "SdlAudioBackend.h"
#include "harness/Harness.h"

namespace fs = std::filesystem;

namespace {

// Ends the test program if a read blocks, so that a regression fails instead
// of hanging the suite.
struct BlockGuard {
    BlockGuard() { ::alarm(120); }
    ~BlockGuard() { ::alarm(0); }
};

struct PcmFormat {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};
constexpr PcmFormat kCd{2, 44100, 16};

// Sound files in a temporary folder.
class SoundFiles {
public:
    SoundFiles() : dir(fs::temp_directory_path() / ("salon-sounds-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~SoundFiles() { fs::remove_all(dir); }

    // A PCM WAV of `bytes` in all; the samples past the header are a hole in
    // the file, so a huge one takes no disk.
    void writeWav(const std::string& name, uintmax_t bytes, PcmFormat f = kCd) const {
        const fs::path path = dir / name;
        {
            std::ofstream out(path, std::ios::binary);
            auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            const uint16_t frameBytes = static_cast<uint16_t>(f.channels * f.bits / 8);
            out << "RIFF";
            u32(static_cast<uint32_t>(bytes - 8));
            out << "WAVEfmt ";
            u32(16);
            u16(1);
            u16(f.channels);
            u32(f.rate);
            u32(f.rate * frameBytes);
            u16(frameBytes);
            u16(f.bits);
            out << "data";
            u32(static_cast<uint32_t>(bytes - 44));
        }
        fs::resize_file(path, bytes);
    }
    // `frames` frames of a quiet square wave in `format` (libsndfile's).
    void writeSound(const std::string& name, int format, int rate, int channels, sf_count_t frames) const {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open((dir / name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        std::vector<short> piece(static_cast<size_t>(4096 * channels));
        for (size_t i = 0; i < piece.size(); ++i) piece[i] = (i / 64) % 2 ? 300 : -300;
        for (sf_count_t done = 0; done < frames; done += 4096) {
            sf_writef_short(f, piece.data(), std::min<sf_count_t>(4096, frames - done));
        }
        sf_close(f);
    }
    // A 16-bit FLAC of `frames` frames whose header states `statedFrames`
    // (0: an unknown length).
    void writeFlac(const std::string& name, int rate, int channels, sf_count_t frames, sf_count_t statedFrames) const {
        writeSound(name, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, rate, channels, frames);
        // The 36-bit sample count of STREAMINFO, the first metadata block.
        std::fstream io(dir / name, std::ios::binary | std::ios::in | std::ios::out);
        unsigned char head[26];
        io.read(reinterpret_cast<char*>(head), sizeof head);
        ASSERT_EQ(std::string(reinterpret_cast<char*>(head), 4), "fLaC");
        const auto n = static_cast<uint64_t>(statedFrames);
        head[21] = static_cast<unsigned char>((head[21] & 0xf0) | ((n >> 32) & 0x0f));
        for (int i = 0; i < 4; ++i) head[22 + i] = static_cast<unsigned char>(n >> (24 - 8 * i));
        io.seekp(0);
        io.write(reinterpret_cast<char*>(head), sizeof head);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

class SdlAudioBackendTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SoundFiles files;
};

constexpr size_t kCap = SdlAudioBackend::kMaxFileBytes;

// Each sound is played twice, looping, as an effect or as music: it plays, or
// it is refused with its one line and stays silent.
TEST_F(SdlAudioBackendTest, SoundsAtAndOverTheCapsPlayOrAreRefusedWithOneLine) {
    const PcmFormat lowRate{1, 8000, 8};
    struct Case {
        const char* file;
        bool music;
        const char* line;  // empty: it plays
    };
    files.writeWav("tone.wav", 44 + 4410 * 4);
    files.writeWav("exact.wav", kCap);
    files.writeWav("exact music.wav", kCap);
    files.writeWav("huge.wav", kCap + 1);
    files.writeWav("long music.wav", kCap + 4096);
    files.writeWav("low rate.wav", 63 << 20, lowRate);
    files.writeWav("low rate music.wav", 63 << 20, lowRate);
    files.writeFlac("short.flac", 8000, 1, 8000, 8000);
    files.writeSound("short.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 44100);
    files.writeSound("short.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 22050);
    files.writeFlac("three hours.flac", 8000, 1, 8000, 8000LL * 3 * 3600);
    files.writeFlac("no length.flac", 8000, 1, 8000LL * 7 * 60, 0);
    const Case cases[] = {
        {"tone.wav", false, ""},
        // A file of exactly the cap plays; a CD-quality WAV that size fits decoded too.
        {"exact.wav", false, ""},
        {"exact music.wav", true, ""},
        {"huge.wav", false, "sound too big: huge.wav (67108865 bytes, limit 67108864)"},
        {"long music.wav", true, "sound too big: long music.wav (67112960 bytes, limit 67108864)"},
        // 63 MB of 8-bit mono 8 kHz would hold 1.4 GB as an effect; as music it streams.
        {"low rate.wav", false, "sound too long: low rate.wav (over 67108864 bytes decoded)"},
        {"low rate music.wav", true, ""},
        {"short.flac", false, ""},
        {"short.mp3", false, ""},
        {"short.ogg", false, ""},
        // Refused from the length it states, and, stating none, while decoding.
        {"three hours.flac", false, "sound too long: three hours.flac (over 67108864 bytes decoded)"},
        {"no length.flac", false, "sound too long: no length.flac (over 67108864 bytes decoded)"},
    };
    SdlAudioBackend audio({files.dir.string()});
    ASSERT_TRUE(audio.isOpen());
    unsigned id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        clearLogs();
        for (int round = 0; round < 2; ++round) {
            if (c.music) {
                audio.playMusic(c.file, true, 1.0f);
            } else {
                audio.playEffect(++id, c.file, true, 1.0f);
            }
        }
        if (*c.line) {
            EXPECT_EQ(countLog(c.line), 1);
            EXPECT_EQ(logs().size(), 1u);
        } else {
            EXPECT_TRUE(logs().empty());
        }
        const bool playing = c.music ? Mix_PlayingMusic() != 0 : Mix_Playing(-1) > 0;
        EXPECT_EQ(playing, !*c.line);
        audio.stopAllEffects();
        audio.stopMusic();
    }
}

// An entry that is no regular file is refused when opened, without waiting on
// a FIFO or a device.
TEST_F(SdlAudioBackendTest, ASoundThatIsNoRegularFileIsRefusedWithoutBlocking) {
    BlockGuard guard;
    struct Case {
        const char* file;
        bool music;
        void (*make)(const fs::path&);
    };
    auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    auto folder = [](const fs::path& p) { fs::create_directory(p); };
    auto zero = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
    const Case cases[] = {
        {"fifo.wav", false, fifo},
        {"fifo music.wav", true, fifo},
        {"folder.wav", false, folder},
        {"zero music.ogg", true, zero},
    };
    SdlAudioBackend audio({files.dir.string()});
    ASSERT_TRUE(audio.isOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.make(files.dir / c.file);
        if (c.music) {
            audio.playMusic(c.file, true, 1.0f);
            EXPECT_FALSE(Mix_PlayingMusic());
        } else {
            audio.playEffect(1, c.file, true, 1.0f);
            EXPECT_EQ(Mix_Playing(-1), 0);
        }
        EXPECT_EQ(countLog(std::string("sound unreadable: ") + c.file + " (not a regular file)"), 1);
    }
    EXPECT_EQ(logs().size(), std::size(cases));
}

// The stand-ins the build makes all decode, as effects and as music.
TEST_F(SdlAudioBackendTest, EveryStandInSoundPlays) {
    const fs::path sounds = fs::path(SALON_BINARY_DIR) / "assets" / "sounds";
    ASSERT_FALSE(fs::is_empty(sounds));
    SdlAudioBackend audio({sounds.string()});
    ASSERT_TRUE(audio.isOpen());
    for (const fs::directory_entry& entry : fs::directory_iterator(sounds)) {
        const std::string name = entry.path().filename().string();
        audio.playEffect(1, name, true, 1.0f);
        EXPECT_GT(Mix_Playing(-1), 0) << name;
        audio.playMusic(name, true, 1.0f);
        EXPECT_TRUE(Mix_PlayingMusic()) << name;
        audio.stopAllEffects();
    }
    EXPECT_TRUE(logs().empty()) << logs().front();
}

// The decoded cap to the byte: from the length a WAV states, and while
// decoding a FLAC that states none.
TEST(EffectDecoderTest, AnEffectOfExactlyTheCapDecodesAndOneByteMoreIsRefused) {
    SoundFiles files;
    const sf_count_t frames = 3 * 4096 + 7;
    const size_t decoded = static_cast<size_t>(frames) * 4;
    files.writeWav("a.wav", 44 + decoded);
    files.writeFlac("a.flac", 44100, 2, frames, 0);
    for (const char* file : {"a.wav", "a.flac"}) {
        SCOPED_TRACE(file);
        const std::string bytes = files.read(file);
        std::vector<uint8_t> pcm;
        EXPECT_EQ(EffectDecoder(44100, AUDIO_S16SYS, 2, decoded - 1).decode(bytes, pcm),
                  EffectDecoder::Result::TooLong);
        EXPECT_TRUE(pcm.empty());
        ASSERT_EQ(EffectDecoder(44100, AUDIO_S16SYS, 2, decoded).decode(bytes, pcm), EffectDecoder::Result::Ok);
        EXPECT_EQ(pcm.size(), decoded);
    }
}

// Rates and channel counts, common and odd: each decodes to the mixer's format
// at its whole length, its end included, or is refused; none reaches SDL's
// converter with a rate it cannot size.
TEST(EffectDecoderTest, RatesAndChannelCountsDecodeWholeOrAreRefused) {
    struct Case {
        const char* name;
        PcmFormat format;
        uint32_t frames;
        bool decodes;
    };
    const Case cases[] = {
        {"1 Hz mono", {1, 1, 16}, 20, true},
        {"1 Hz eight channels", {8, 1, 16}, 20, true},
        {"7 Hz", {2, 7, 16}, 300, true},
        {"8 kHz 8-bit", {1, 8000, 8}, 8000, true},
        {"11,025 Hz short", {1, 11025, 16}, 1000, true},
        {"22,050 Hz", {1, 22050, 16}, 8000, true},
        {"22,050 Hz of whole pieces", {2, 22050, 16}, 2 * 4096, true},
        {"32 kHz", {2, 32000, 16}, 80000, true},
        {"44,101 Hz", {1, 44101, 16}, 12345, true},
        {"48 kHz", {2, 48000, 16}, 1000, true},
        {"96 kHz", {2, 96000, 16}, 8000, true},
        {"384 kHz eight channels", {8, 384000, 16}, 38400, true},
        {"768 kHz stereo", {2, 768000, 16}, 76800, true},
        {"768,001 Hz", {2, 768001, 16}, 76800, false},
        {"3 MHz", {2, 3000000, 16}, 300000, false},
        {"100 MHz", {2, 100000000, 16}, 300000, false},
        {"4 GHz", {1, 4000000000u, 16}, 300000, false},
        {"rate 0", {2, 0, 16}, 100, false},
        {"nine channels", {9, 44100, 16}, 4410, false},
        {"no channels", {0, 44100, 16}, 4410, false},
    };
    SoundFiles files;
    const EffectDecoder decoder(44100, AUDIO_S16SYS, 2, 64 << 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uintmax_t frameBytes = c.format.channels * c.format.bits / 8;
        files.writeWav("odd.wav", 44 + c.frames * std::max<uintmax_t>(frameBytes, 1), c.format);
        std::vector<uint8_t> pcm;
        const EffectDecoder::Result result = decoder.decode(files.read("odd.wav"), pcm);
        if (!c.decodes) {
            EXPECT_EQ(result, EffectDecoder::Result::Undecodable);
            EXPECT_TRUE(pcm.empty());
            continue;
        }
        ASSERT_EQ(result, EffectDecoder::Result::Ok);
        EXPECT_EQ(pcm.size() % 4, 0u);
        EXPECT_NEAR(static_cast<double>(pcm.size() / 4), std::ceil(44100.0 * c.frames / c.format.rate), 1.0);
    }
}

}  // namespace
