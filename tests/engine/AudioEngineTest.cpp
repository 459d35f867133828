/*
 * Drives the one shared audio engine and checks both its own record of events and what it passes
 * on to a backend. The backend here turns calls into lines of text, so order and volumes can be
 * compared as a list. As the engine outlives each test, the fixture resets it before and after,
 * and detaches what a test has plugged in.
 */
#include <gtest/gtest.h>

#include "engine/services/AudioEngine.h"

using engine::AudioBackend;
using engine::AudioEngine;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

namespace {

// Writes what reaches the mixer as text, volumes included.
class TextBackend : public AudioBackend {
public:
    // Holds a reference, so the vector must outlive the time this backend is in use.
    explicit TextBackend(std::vector<std::string>& out) : out_(out) {}
    void playEffect(unsigned id, const std::string& file, bool loop, float volume) override {
        out_.push_back("effect " + std::to_string(id) + " " + file + (loop ? " loop " : " once ") + vol(volume));
    }
    void stopEffect(unsigned id) override { out_.push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { out_.push_back("stop all"); }
    void playMusic(const std::string& file, bool loop, float volume) override {
        out_.push_back("music " + file + (loop ? " loop " : " once ") + vol(volume));
    }
    void stopMusic() override { out_.push_back("stop music"); }
    void pauseMusic() override { out_.push_back("pause"); }
    void resumeMusic() override { out_.push_back("resume"); }
    void setMusicVolume(float v) override { out_.push_back("music volume " + vol(v)); }
    void setEffectsVolume(float v) override { out_.push_back("effects volume " + vol(v)); }

private:
    // Volume as a whole percentage. The added 0.5 rounds to the nearest number, so a product just
    // under 30 doesn't become 29.
    static std::string vol(float v) { return std::to_string(static_cast<int>(v * 100 + 0.5f)); }
    std::vector<std::string>& out_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { audio().reset(); }
    void TearDown() override {
        // Goes before the reset: reset calls the backend, whose vector was a local of the test
        // body and is gone by now.
        audio().setBackend(nullptr);
        audio().setObserver(nullptr);
        audio().reset();
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
};

TEST_F(AudioEngineTest, EffectsGetIdsFromOneAndOnlyLoopsStayListed) {
    // One-shot effects use up ids too, so the first loop gets 2, though only loops are listed.
    EXPECT_EQ(audio().playEffect("particle 2.mp3"), 1u);
    unsigned loop = audio().playEffect("Dryer's sound.m4a", true);
    EXPECT_EQ(loop, 2u);
    unsigned other = audio().playEffect("shower.mp3", true);
    EXPECT_EQ(audio().loopingEffects(), (std::vector<unsigned>{loop, other}));
    audio().stopEffect(loop);
    audio().stopEffect(99);  // unknown: recorded, harmless
    EXPECT_EQ(audio().loopingEffects(), std::vector<unsigned>{other});
    audio().stopAllEffects();
    EXPECT_TRUE(audio().loopingEffects().empty());

    const auto& e = audio().events();
    // Three plays, two stops, the unknown id included, and one stop of all.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[1].kind, Kind::PlayEffect);
    EXPECT_EQ(e[1].file, "Dryer's sound.m4a");
    EXPECT_TRUE(e[1].loop);
    EXPECT_EQ(e[1].id, 2u);
    EXPECT_EQ(e[3].kind, Kind::StopEffect);
    EXPECT_EQ(e[3].id, 2u);
    EXPECT_EQ(e[4].id, 99u);
    EXPECT_EQ(e[5].kind, Kind::StopAllEffects);
}

TEST_F(AudioEngineTest, MusicReplacesPausesAndStops) {
    audio().playBackgroundMusic("title.mp3", true);
    audio().playBackgroundMusic("salon.mp3", true);
    EXPECT_EQ(audio().currentMusic(), "salon.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "");
    // Stopping cleared the track, so a resume must not bring it back.
    audio().resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    audio().playBackgroundMusic("title.mp3");  // a new track is not paused
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesBelongToTheEngineAndReachTheBackend) {
    std::vector<std::string> mixer;
    // Volumes set this early are kept by the engine and sent when the backend arrives, which
    // accounts for the first two lines of the expected list.
    audio().setBackgroundMusicVolume(0.3f);  // before there is a backend or a track
    audio().setEffectsVolume(0.0f);
    audio().setBackend(std::make_unique<TextBackend>(mixer));
    audio().playBackgroundMusic("m.mp3", true);
    audio().playEffect("a.mp3");
    audio().setEffectsVolume(1.0f);
    // Out-of-range values are clamped: 7 reaches the mixer as 100 and -1 as 0.
    audio().setBackgroundMusicVolume(7.0f);
    audio().setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    const std::vector<std::string> want = {
        "music volume 30", "effects volume 0", "music m.mp3 loop 30", "effect 1 a.mp3 once 0",
        "effects volume 100", "music volume 100", "music volume 0",
    };
    EXPECT_EQ(mixer, want);
    EXPECT_EQ(audio().events().back().kind, Kind::MusicVolume);
    EXPECT_EQ(audio().events().back().volume, 0.0f);
}

TEST_F(AudioEngineTest, ObserverSeesEveryCallAndResetStartsAfresh) {
    std::vector<Kind> seen;
    audio().setObserver([&](const AudioEvent& e) { seen.push_back(e.kind); });
    audio().playEffect("a.mp3", true);
    audio().setEffectsVolume(0.5f);
    audio().playBackgroundMusic("m.mp3", true);
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::PlayEffect, Kind::EffectsVolume, Kind::PlayMusic}));

    std::vector<std::string> mixer;
    audio().setBackend(std::make_unique<TextBackend>(mixer));
    // Drops the volume lines sent when the backend was set, leaving only what reset and the later
    // play send.
    mixer.clear();
    audio().reset();
    EXPECT_TRUE(audio().events().empty());
    EXPECT_TRUE(audio().loopingEffects().empty());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    // Numbering starts again at 1 after a reset, although an effect was played before it.
    EXPECT_EQ(audio().playEffect("b.mp3"), 1u);
    EXPECT_EQ(mixer, (std::vector<std::string>{"stop all", "stop music", "music volume 100", "effects volume 100",
                                               "effect 1 b.mp3 once 100"}));
    // Three entries from before and one for the last play: the reset itself isn't reported to the
    // observer.
    EXPECT_EQ(seen.size(), 4u);  // the observer stays
}

}  // namespace
