// The salon's settings panel: gear guard, hiding, sound switch and levels button.
#include <string>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "Level_Screen.h"
#include "SettingPannel.h"
#include "harness/Harness.h"

using engine::Vec2;

namespace {

// Both buttons fold onto this one point. With y up they unfold downwards from it, the sound button
// by 220 (950 - 730) and the levels button by 106 (950 - 844).
const Vec2 kRest{710, 950};
const Vec2 kSoundOpen{710, 730};
const Vec2 kLevelsOpen{710, 844};

class SalonSettingsPanelTest : public harness::HeadlessTest {
protected:
    void SetUp() override { openSalon(); }

    // `panel` is a plain pointer read from a global once the scene has run, so it holds only while
    // the salon lives. Clearing the audio last drops whatever the opening played, which lets
    // tapSounds() count just the test's own taps.
    void openSalon() {
        Which_Phase = 1;
        engine::Scene* scene = Charcter_cat::scene();
        run(scene);
        salonScene = scene;
        panel = settingPannelPhase;
        ASSERT_NE(panel, nullptr);
        clearAudio();
    }

    void tapGear() { tap(centreOf(panel->gearItem)); }
    // The full second lets the buttons arrive and the gear's guard run out, so a test can tap
    // anything next.
    void unfold() {
        tapGear();
        advance(1.0);
    }
    int tapSounds() const { return countEffect("tap button.mp3"); }
    // The tolerance forgives float rounding at the end of a move, but not a button that stopped
    // short.
    static void expectAt(const engine::Node* node, Vec2 p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 1e-3f);
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-3f);
    }

    engine::Scene* salonScene = nullptr;
    SettingPannel* panel = nullptr;
};

// Counted in frames, the second tap comes 31 after the first (about 0.52 s) and is ignored. The
// third comes 68 after the first (about 1.13 s) but only 37 after the second (about 0.62 s), and
// it folds the panel. So the guard runs from the tap that was obeyed, and an ignored tap must not
// restart it.
TEST_F(SalonSettingsPanelTest, GearUnfoldsAndASecondTapWithinASecondIsIgnored) {
    tapGear();
    EXPECT_TRUE(panel->panelOpen);
    advance(0.5);
    tapGear();
    EXPECT_TRUE(panel->panelOpen) << "guarded tap folded the panel";
    EXPECT_EQ(tapSounds(), 2) << "the guarded tap still clicks";
    advance(0.6);
    expectAt(panel->soundSprite, kSoundOpen);
    expectAt(panel->levelsSprite, kLevelsOpen);

    tapGear();
    EXPECT_FALSE(panel->panelOpen);
    advance(1.0);
    expectAt(panel->soundSprite, kRest);
    expectAt(panel->levelsSprite, kRest);
}

// Hiding keeps the panel's open state and the buttons' places, so viewPannel() can show it again
// as it was. The taps aim at where the hidden items still stand, and the second that follows gives
// a wrongly accepted tap time to fold the panel or change the scene.
TEST_F(SalonSettingsPanelTest, HiddenPanelIgnoresGearAndButtons) {
    unfold();
    panel->tabtool();
    EXPECT_FALSE(panel->gearItem->isVisible());
    EXPECT_FALSE(panel->soundSprite->isVisible());

    tap(centreOf(panel->soundSprite));
    tap(centreOf(panel->levelsSprite));
    tapGear();
    advance(1.0);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(panel->panelOpen);
    EXPECT_EQ(runningScene(), salonScene);
    expectAt(panel->soundSprite, kSoundOpen);

    panel->viewPannel();
    EXPECT_FALSE(panel->panelHidden);
    EXPECT_TRUE(panel->levelsSprite->isVisible());
}

TEST_F(SalonSettingsPanelTest, SoundSwitchTogglesOnlyTheMusic) {
    auto& audio = engine::AudioEngine::instance();
    unfold();
    struct Step {
        int flag;
        float music;
        const char* picture;
    };
    // The steps depend on their order: the salon opens with the switch on, so the first tap turns
    // it off and the second turns it on again. The effects volume is expected to be 1 after both.
    const Step steps[] = {{0, 0.0f, "settingPanelSound-off.png"}, {1, 0.3f, "settingPanelSound-on.png"}};
    for (const Step& step : steps) {
        tap(centreOf(panel->soundSprite));
        advance(0.8);
        EXPECT_EQ(sound_flag, step.flag);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), step.music);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
        EXPECT_EQ(panel->soundSprite->getTextureName(), step.picture);
    }
    EXPECT_EQ(runningScene(), salonScene);
}

TEST_F(SalonSettingsPanelTest, PanelBuiltWithSoundOffStartsSilent) {
    // The flag has to be set before create(), because the picture and the volumes are checked with
    // no frame run in between. The fixture's own panel was built with the sound on, hence a second
    // one here.
    sound_flag = 0;
    SettingPannel* quiet = SettingPannel::create();
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->soundSprite->getTextureName(), "settingPanelSound-off.png");
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(findLog("sound_Flag = 0"));
}

class SalonLevelsButtonTest : public SalonSettingsPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SalonLevelsButtonTest, LevelsOpensThePhaseSelection) {
    const bool afterPaintView = GetParam();
    // The flag decides how the phase selection opens: set, it replaces the salon (stack depth 1,
    // isPop false); clear, it is pushed over the salon (depth 2, isPop true). Either way it must
    // read false afterwards, so that it affects one opening only.
    fromPaintView = afterPaintView;
    unfold();
    tap(centreOf(panel->levelsSprite));
    // Read before the frames run: in the replacing case the salon and its panel may be gone after
    // them, and from then on salonScene is only compared, not used.
    EXPECT_FALSE(panel->panelOpen);
    advance(0.6);

    ASSERT_FALSE(sceneChanges().empty());
    const auto expected = afterPaintView ? engine::SceneObserver::Change::Replace : engine::SceneObserver::Change::Push;
    EXPECT_EQ(sceneChanges().back().change, expected);
    EXPECT_NE(runningScene(), salonScene);
    EXPECT_FALSE(fromPaintView);
    EXPECT_EQ(isPop, !afterPaintView);
    EXPECT_EQ(director()->sceneStackDepth(), afterPaintView ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(FromPaintView, SalonLevelsButtonTest, ::testing::Bool());

TEST_F(SalonSettingsPanelTest, LevelsTapWhileUnfoldingSendsBothButtonsExactlyHome) {
    tapGear();
    advance(0.3);
    // The sprite is still moving 0.3 s into the unfolding, so its centre is taken at the moment of
    // the tap. Both buttons must be home 0.2 s later, before the scene changes.
    tap(centreOf(panel->levelsSprite));
    EXPECT_FALSE(panel->panelOpen);
    advance(0.2);
    expectAt(panel->soundSprite, kRest);
    expectAt(panel->levelsSprite, kRest);

    // Back from the phase selection, the buttons are still folded at home.
    advance(0.5);
    ASSERT_NE(runningScene(), salonScene);
    director()->popScene();
    // The pop takes effect in a frame, so one is run before the running scene is compared. The
    // second after it would reveal a leftover unfolding move that went on once the salon was back.
    tick();
    ASSERT_EQ(runningScene(), salonScene);
    advance(1.0);
    expectAt(panel->soundSprite, kRest);
    expectAt(panel->levelsSprite, kRest);
}

}  // namespace
