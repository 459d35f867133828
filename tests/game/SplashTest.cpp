// The splash: silent for 2 s with the more button hidden, then the title.
#include <string>

#include "GlobalState.h"
#include "HelloWorld.h"
#include "SplashScreen.h"
#include "harness/Harness.h"

namespace {

using Kind = engine::AudioEvent::Kind;

class SplashTest : public harness::HeadlessTest {
protected:
    // Gives null when no scene runs, the scene is empty or its first child is of another type, so
    // the tests also use it to ask which screen is showing.
    template <class L>
    L* runningLayer() const {
        engine::Scene* s = runningScene();
        return s && s->getChildrenCount() > 0 ? dynamic_cast<L*>(s->getChildren().front()) : nullptr;
    }
    // Index of the first audio event of `kind` (with `file` when given), or -1.
    int audioIndex(Kind kind, const std::string& file = "") const {
        for (size_t i = 0; i < audioEvents().size(); ++i) {
            const engine::AudioEvent& e = audioEvents()[i];
            if (e.kind == kind && (file.empty() || e.file == file)) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(SplashTest, SilentSplashThenTheTitleAfterTwoSeconds) {
    sound_flag = 0;  // the splash restores the volumes whatever the switch holds
    run(SplashScreen::scene());
    SplashScreen* splash = runningLayer<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->splashSprite, nullptr);
    EXPECT_EQ(splash->splashSprite->getTextureName(), "splash_pelmora.png");
    EXPECT_EQ(splash->splashSprite->getPosition(), engine::Vec2(384, 512));
    EXPECT_EQ(splash->splashSprite->getScaleX(), 1.0f);
    EXPECT_EQ(splash->splashSprite->getScaleY(), 1.0f);
    EXPECT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    ASSERT_EQ(javaCalls().size(), 1u);
    EXPECT_EQ(javaCalls()[0].method, "hideMore");

    // With the frame that run() ticks, this makes 115 frames, about 1.92 s. The next 0.2 s brings
    // it to 127, about 2.12 s, so the two checks close in on the 2 s mark from both sides.
    advance(1.9);
    EXPECT_EQ(runningLayer<SplashScreen>(), splash);
    EXPECT_EQ(audioIndex(Kind::PlayMusic), -1);

    advance(0.2);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
    int music = audioIndex(Kind::PlayMusic, "main screen.mp3");
    ASSERT_GE(music, 0);
    EXPECT_TRUE(audioEvents()[static_cast<size_t>(music)].loop);
    // Volumes 0.3 and 1.0 follow the splash's music.
    bool musicVolume = false, effectsVolume = false;
    // The search starts behind the music event, so volumes set before the title's music began
    // don't count.
    for (size_t i = static_cast<size_t>(music) + 1; i < audioEvents().size(); ++i) {
        const engine::AudioEvent& e = audioEvents()[i];
        if (e.kind == Kind::MusicVolume && e.volume == 0.3f) musicVolume = true;
        if (e.kind == Kind::EffectsVolume && e.volume == 1.0f) effectsVolume = true;
    }
    EXPECT_TRUE(musicVolume);
    EXPECT_TRUE(effectsVolume);
}

// The second tap ends about 1.58 s in, with the splash still up, and the last advance reaches
// about 2.18 s. Had the first tap, at about 1 s, restarted the delay, the title would not be there
// until about 3 s.
TEST_F(SplashTest, TouchesNeitherSkipNorDelayAndLogThePoint) {
    run(SplashScreen::scene());
    SplashScreen* splash = runningLayer<SplashScreen>();
    advance(1.0);
    tap({100, 200});
    EXPECT_EQ(splash->touchLocation, engine::Vec2(100, 200));
    const std::string bar(44, '=');
    // The count is taken after both press and release, so only one of the two may log the point.
    // The two bars are separate lines, since countLog() counts lines and not occurrences.
    ASSERT_EQ(countLog("ccp(POSX*100,POSY*200)"), 1);
    EXPECT_EQ(countLog(bar), 2);
    advance(0.5);
    tap({700, 20}, 3);
    EXPECT_EQ(runningLayer<SplashScreen>(), splash);
    advance(0.6);
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
}

}  // namespace
