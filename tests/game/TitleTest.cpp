// The title scene: its language decision, its entrance timeline, the skeleton
// cat's expression, the sound switch, the play and language buttons and the
// back key.
#include <ostream>
#include <string>

#include "MenuTestSupport.h"

using engine::Vec2;
using menus::layerOf;

namespace {

class TitleTest : public menus::MenuTest {
protected:
    HelloWorld* openTitle() { return open<HelloWorld>(HelloWorld::scene()); }
};

TEST_F(TitleTest, TouchesWakeAt3sAndTheBackKeyAt2s) {
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    // The point is taken once and used for both taps, so only the time differs between the one
    // that is ignored and the one that flips the switch.
    const Vec2 sound = centreOf(title->soundButton);

    at(1.9);
    backKey();
    // The getInstance call is the visible sign that the title handled the key, so its absence here
    // means that the key was ignored.
    EXPECT_FALSE(calledJava("getInstance"));
    at(2.05);
    backKey();
    EXPECT_TRUE(calledJava("getInstance"));
    EXPECT_EQ(running<HelloWorld>(), title) << "the back key without a picker leaves the title as it is";

    at(2.9);
    tap(sound);
    EXPECT_EQ(sound_flag, 1) << "touches are off until 3 s";
    at(3.05);
    tap(sound);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_TRUE(playedEffect("other button.mp3"));
}

TEST_F(TitleTest, TheTitleDropsInAndBobsAboutItsRestingPlace) {
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->titleSprite->getTextureName(), "title10.png");
    EXPECT_EQ(title->titleCat->getParent(), title->titleSprite) << "the cat rides on the title";

    // The bob (jumps of (0, 0)) stacks on the drop: the title stays at x 395
    // and never sinks below 790 once it has landed; each jump ends at rest.
    for (double t : {1.2, 2.5, 4.0, 7.3, 9.0}) {
        at(t);
        EXPECT_FLOAT_EQ(title->titleSprite->getPositionX(), 395) << t;
        // The 0.01 leaves room for float rounding at the resting height. The upper bound shows
        // that the drop is already over at 1.2 s and that a bob rises by 6 at most at the sampled
        // times.
        EXPECT_GE(title->titleSprite->getPositionY(), 790 - 0.01) << t;
        EXPECT_LE(title->titleSprite->getPositionY(), 796) << t;
    }
    at(10.0);
    EXPECT_NEAR(title->titleSprite->getPositionY(), 790, 0.5);
    EXPECT_FLOAT_EQ(title->languageButton->getPositionX(), 68);
}

TEST_F(TitleTest, TheCatTakesARandomEyeAnimationAt5s) {
    struct Row {
        uint32_t random;
        const char* animation;
    };
    // Each row scripts the random number before its title is opened, so the value is waiting when
    // the cat draws. The three rows reach one animation of each mood.
    for (const Row& row : {Row{0, "happy_eye_blink"}, Row{4, "idle_eye_blink"}, Row{11, "sad_eye_blink"}}) {
        engine::Random::scriptArc4random({row.random});
        HelloWorld* title = openTitle();
        ASSERT_NE(title, nullptr);
        // A skeleton that failed to load stops the test here, instead of showing up later as a
        // puzzling animation name.
        ASSERT_TRUE(title->titleCat->isValid()) << "cat_1.json and cat_1.atlas load";
        at(4.9);
        EXPECT_EQ(title->titleCat->getCurrentAnimation(0), "") << "the set-up pose until 5 s";
        at(5.05);
        EXPECT_EQ(title->titleCat->getCurrentAnimation(0), row.animation) << row.random;
        EXPECT_FLOAT_EQ(title->titleCat->getTimeScale(), 0.6f);
        at(9.0);
        EXPECT_EQ(title->titleCat->getCurrentAnimation(0), row.animation) << "picked once, kept";
    }
}

// One case of the language decision. storedId is written to the settings only when stored is true,
// while deviceCode is set in both cases, so that a stored choice has something to win against.
struct LanguageRow {
    bool stored;
    int storedId;
    const char* deviceCode;
    int expected;
};

// Names the case in test output by the input that should decide it: "stored 6" or "device fr". The
// device code of a stored row is left out.
std::ostream& operator<<(std::ostream& out, const LanguageRow& r) {
    return out << (r.stored ? "stored " + std::to_string(r.storedId) : std::string("device ") + r.deviceCode);
}

class TitleLanguageTest : public menus::MenuParamTest<LanguageRow> {};

TEST_P(TitleLanguageTest, TheBuildDecidesTheLanguage) {
    const LanguageRow& row = GetParam();
    setDeviceLanguage(row.deviceCode);
    // The settings have to be in place before the scene is opened, because the language is decided
    // while the title is being built.
    if (row.stored) {
        settings().setBoolForKey("IsLocalAppLanguage", true);
        settings().setIntegerForKey("MyMultiLanguageID", row.storedId);
    }
    HelloWorld* title = open<HelloWorld>(HelloWorld::scene());
    ASSERT_NE(title, nullptr);

    EXPECT_EQ(LanguageID, row.expected);
    EXPECT_EQ(title->titleSprite->getTextureName(), "title" + std::to_string(row.expected) + ".png");
    EXPECT_EQ(javaArgs("call_multilang"), std::vector<std::string>{std::to_string(row.expected)});
    // With a stored choice the device must not even be asked, so the Java method has to be missing
    // from the recorded calls.
    EXPECT_EQ(calledJava(kDeviceLanguageMethod), !row.stored) << "a stored choice wins over the device";
    EXPECT_TRUE(findLog(std::string("LanguageID IsLocalAppLanguage ") + (row.stored ? "true " : "false ") +
                        std::to_string(row.expected)));
}

// The device rows include an unlisted code ("hr") and one in the wrong case ("FR"), and both fall
// back to 10. Among the stored rows, 6 beats the 1 that "fr" alone would give, 0 counts as a real
// choice and not as nothing stored, and 57 falls back to 10 and not to the device's language.
INSTANTIATE_TEST_SUITE_P(Languages, TitleLanguageTest,
                         ::testing::Values(LanguageRow{false, 0, "fr", 1}, LanguageRow{false, 0, "zh", 0},
                                           LanguageRow{false, 0, "hi", 9}, LanguageRow{false, 0, "en", 10},
                                           LanguageRow{false, 0, "hr", 10}, LanguageRow{false, 0, "FR", 10},
                                           LanguageRow{true, 6, "fr", 6}, LanguageRow{true, 0, "de", 0},
                                           LanguageRow{true, 57, "fr", 10}));

TEST_F(TitleTest, TheSoundSwitchDrivesMusicAndNotes) {
    sound_flag = 0;
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    EXPECT_EQ(audio.currentMusic(), "Mirrowen Saloon_Screen 1.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(title->notesParticle->isVisible());

    at(3.05);
    struct Step {
        int flag;
        float music;
        bool notes;
    };
    // The switch starts at 0, so the first tap turns the sound on. The third step repeats the
    // first to show that the notes and the music come back after being switched off.
    for (const Step& step : {Step{1, 0.3f, true}, Step{0, 0.0f, false}, Step{1, 0.3f, true}}) {
        tap(centreOf(title->soundButton));
        EXPECT_EQ(sound_flag, step.flag);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), step.music);
        // The effects volume is 1.0 at every step, also with the flag at 0: the switch moves only
        // the music volume and the notes.
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
        EXPECT_EQ(title->notesParticle->isVisible(), step.notes);
    }
}

TEST_F(TitleTest, PlayOpensThePhaseSelectionOneSecondLater) {
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(isPop == false && bugs_done == 1 && comeFromHome);
    at(3.05);
    tap(centreOf(title->playButton));
    EXPECT_TRUE(playedEffect("play button.mp3"));
    EXPECT_TRUE(findLog("Enter 1") && findLog("Enter 2"));

    // This tap comes after play was pressed but before the scene changes. An unchanged flag shows
    // that the title has stopped listening in that gap.
    tap(centreOf(title->soundButton));
    EXPECT_EQ(sound_flag, 1) << "touches stay off after play";
    // The two taps took a frame each, so these 54 frames end just short of 1 s after play, at
    // about 0.93 s. The 9 frames that follow carry it past.
    advance(0.9);
    EXPECT_EQ(running<HelloWorld>(), title);
    advance(0.15);
    EXPECT_NE(running<Level_Screen>(), nullptr);
    EXPECT_TRUE(findLog("Enter 3"));
    EXPECT_EQ(sceneChanges().back().change, engine::SceneObserver::Change::Replace);
}

TEST_F(TitleTest, ATouchInTwoBoxesTriggersBoth) {
    // A tall title picture that reaches down over the play button.
    setPictureSize("title10.png", {600, 800});
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    at(3.05);
    tap(centreOf(title->playButton));
    // Both sounds must be heard from a single tap, so the first box that is hit may not end the
    // search for others.
    EXPECT_TRUE(playedEffect("mirrowen.mp3") && playedEffect("play button.mp3"));
}

TEST_F(TitleTest, TheLanguageButtonOpensThePickerAndTheBackKeyClosesIt) {
    HelloWorld* title = openTitle();
    ASSERT_NE(title, nullptr);
    at(3.05);
    tap(centreOf(title->languageButton));
    EXPECT_EQ(title->languagePicker.get(), nullptr) << "the picker opens 1 s later";
    advance(1.05);
    ASSERT_NE(title->languagePicker.get(), nullptr);
    EXPECT_EQ(title->languagePicker->getParent(), title);
    EXPECT_EQ(title->languagePicker->getZOrder(), 100);
    // Touch_Off 2 and levelTemp 1 mark the time the picker is open. Closing it has to bring them
    // back to 1 and 0, as checked after the back key.
    EXPECT_EQ(Touch_Off, 2);
    EXPECT_EQ(levelTemp, 1);

    // Remembers how many Java calls came before the key, so that the counts below cover only what
    // closing the picker sends.
    const size_t calls = javaCalls().size();
    backKey();
    // The title's children are searched, so a picker that was merely hidden would still fail the
    // test.
    for (engine::Node* child : title->getChildren()) EXPECT_EQ(dynamic_cast<LanguageSelection*>(child), nullptr);
    EXPECT_EQ(Touch_Off, 1);
    EXPECT_EQ(levelTemp, 0);
    EXPECT_EQ(javaCountSince(calls, "mainScreenTrue"), 1);
    EXPECT_EQ(javaCountSince(calls, "showMore"), 1);
    // getInstance is what the back key calls on a title without a picker. Its absence shows that
    // this key press closed the picker and did nothing more.
    EXPECT_FALSE(calledJava("getInstance"));

    tap(centreOf(title->soundButton));
    EXPECT_EQ(sound_flag, 0) << "the title listens again";
}

}  // namespace
