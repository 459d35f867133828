// Launch from the first surface, the recreated surface, and the background and
// foreground steps, driven through the native entry functions.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "GlobalState.h"
#include "NativeEntry.h"
#include "SplashScreen.h"
#include "demoClass.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

using engine::UserDefault;

// Drives the native entry functions as the platform would and checks the launch by its traces:
// stored settings, program-wide variables, log lines and recorded Java calls. Tests call
// newProcess() before the first surface, since only that surface launches the game and later ones
// find it running. Tables supply the starting stores, frame sizes and sound switch positions. The
// function below flattens each recorded call to its name and arguments, so one vector comparison
// checks content and order together.
std::vector<std::string> callNames(const std::vector<engine::JavaCall>& calls) {
    std::vector<std::string> out;
    for (const engine::JavaCall& c : calls) {
        std::string line = c.method;
        for (const std::string& a : c.args) line += " " + a;
        out.push_back(line);
    }
    return out;
}

struct StoreCase {
    const char* name;
    // Fills the store before the launch. A plain function pointer, so the table's lambdas can't
    // capture anything.
    void (*prepare)(UserDefault&);
    const char* deviceCode;
    int levelNoSeq;
    int languageID;
    // False whenever the stored language flag is set, even if the stored id turns out to be
    // unusable.
    bool asksDevice;
    const char* trackingId;
    const char* logLine;  // expected, or null
};

const StoreCase kStoreCases[] = {
    {"FreshInstall", [](UserDefault&) {}, "fr", 1, 19, true, kDefaultTrackingId, nullptr},
    {"LaterLaunchKeepsProgress",
     [](UserDefault& s) {
         // This flag is what lets level 3 survive: the row that stores level 4 without it ends at
         // level 1.
         s.setBoolForKey("IsFirstTime", true);
         s.setIntegerForKey("levelNoSeq", 3);
         // This and the gravity below are stored with values the launch must overwrite: every row
         // expects 1.0 and true afterwards.
         s.setFloatForKey("Scale_Ratio", 0.5f);
         s.setBoolForKey("Ad_Gravity_Bottom", false);
     },
     "de", 3, 10, true, kDefaultTrackingId, nullptr},
    {"FirstTimeFlagMissingResetsLevel", [](UserDefault& s) { s.setIntegerForKey("levelNoSeq", 4); }, "en", 1, 13,
     true, kDefaultTrackingId, nullptr},
    {"StoredLanguageSkipsDevice",
     [](UserDefault& s) {
         s.setBoolForKey("IsFirstTime", true);
         s.setIntegerForKey("levelNoSeq", 2);
         s.setBoolForKey("IsLocalAppLanguage", true);
         // The stored 6 wins over the French device, which would have given 19.
         s.setIntegerForKey("MyMultiLanguageID", 6);
     },
     "fr", 2, 6, false, kDefaultTrackingId, nullptr},
    {"StoredLanguageOutOfRange",
     [](UserDefault& s) {
         s.setBoolForKey("IsLocalAppLanguage", true);
         // Too high an id falls back to 10 with a log line, and the device is still not asked. The
         // row below does the same for -1, the other end of the range.
         s.setIntegerForKey("MyMultiLanguageID", 42);
     },
     "fr", 1, 10, false, kDefaultTrackingId, "MyMultiLanguageID 42 out of range, using English"},
    {"StoredLanguageNegative",
     [](UserDefault& s) {
         s.setBoolForKey("IsLocalAppLanguage", true);
         s.setIntegerForKey("MyMultiLanguageID", -1);
     },
     "fr", 1, 10, false, kDefaultTrackingId, "MyMultiLanguageID -1 out of range, using English"},
    {"TrackingIdFromSettings", [](UserDefault& s) { s.setStringForKey(kTrackingIdKey, "UA-12345678-9"); }, "",
     1, 13, true, "UA-12345678-9", nullptr},
};

class LaunchStoreTest : public harness::HeadlessParamTest<StoreCase> {};

TEST_P(LaunchStoreTest, SettingsLanguageAndJavaCallsInOrder) {
    const StoreCase& c = GetParam();
    c.prepare(settings());
    // The prepared values must reach the disk before newProcess(), as the launch is to find them
    // in the file and not in memory.
    ASSERT_TRUE(settings().flush());
    java().setStringResult(kEngineHelperClass, kDeviceLanguageMethod, c.deviceCode);
    newProcess();

    nativeSurfaceCreated(720, 1280);

    // What the launch left in the store, also on disk.
    UserDefault::instance().setFilePath(settingsPath());
    EXPECT_TRUE(settings().getBoolForKey("IsFirstTime"));
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), c.levelNoSeq);
    EXPECT_EQ(settings().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(settings().getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_EQ(LanguageID, c.languageID);
    if (c.logLine) {
        EXPECT_TRUE(findLog(c.logLine)) << c.logLine;
    }

    // The whole sequence is compared, so an extra or misplaced call fails too. For FreshInstall it
    // is the tracking call with the default id, the device language query, "call_multilang 19" and
    // "hideMore".
    std::vector<std::string> expected = {std::string("setTrackerWithTrackingId ") + c.trackingId};
    if (c.asksDevice) expected.push_back(kDeviceLanguageMethod);
    expected.push_back("call_multilang " + std::to_string(c.languageID));
    expected.push_back("hideMore");  // the splash's build
    EXPECT_EQ(callNames(javaCalls()), expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, LaunchStoreTest, ::testing::ValuesIn(kStoreCases),
                         ::testing::PrintToStringParamName());

class LaunchTest : public harness::HeadlessTest {
protected:
    // Gives each test a process in which no surface has been created yet.
    void SetUp() override { newProcess(); }
};

// The game's program-wide state goes with the process: the tests' program
// resets it in the process reset's hook, which each test's start runs too.
TEST_F(LaunchTest, ANewProcessStartsTheGameStateAfresh) {
    // Each value should differ from its default, or the comparison for that variable would pass
    // without any reset.
    Which_Phase = 3;
    bugs_done = 0;
    sound_flag = 0;
    LanguageID = 2;
    isPop = true;
    toyFlag = 0;
    ScaleingRatio = 0.5f;
    newProcess();
    // Compares with a default-built state instead of literals, so a changed default needs no
    // change here.
    const GlobalState fresh;
    EXPECT_EQ(Which_Phase, fresh.Which_Phase);
    EXPECT_EQ(bugs_done, fresh.bugs_done);
    EXPECT_EQ(sound_flag, fresh.sound_flag);
    EXPECT_EQ(LanguageID, fresh.LanguageID);
    EXPECT_EQ(isPop, fresh.isPop);
    EXPECT_EQ(toyFlag, fresh.toyFlag);
    EXPECT_EQ(ScaleingRatio, fresh.ScaleingRatio);
}

TEST_F(LaunchTest, ConfiguresTheViewAndRunsTheSplash) {
    nativeSurfaceCreated(720, 1280);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(director()->isViewAttached());
    EXPECT_EQ(view()->getFrameSize(), engine::Size(720, 1280));
    // The design size, not the frame's: it stays 768 x 1024 for every frame size in the table
    // further down too.
    EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
    EXPECT_FLOAT_EQ(POSX(), 1.0f);
    EXPECT_FLOAT_EQ(POSY(), 1.0f);
    EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::getInstance()), nullptr);

    // The screen size is logged before the design resolution applies.
    EXPECT_EQ(countLog("SCREEN SIZE :: 720.000000 1280.000000"), 1);

    // The scene is looked up only after a frame has run.
    tick();
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<SplashScreen*>(runningScene()->getChildren().front()), nullptr);
}

struct FrameCase {
    float width, height, ratio;
    const char* logLine;
};

// Lets GoogleTest print a failing row as, say, "960x540" rather than as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class LaunchFrameTest : public harness::HeadlessParamTest<FrameCase> {};

TEST_P(LaunchFrameTest, ScaleingRatioFromTheFrameSize) {
    const FrameCase& c = GetParam();
    newProcess();
    nativeSurfaceCreated(static_cast<int>(c.width), static_cast<int>(c.height));
    EXPECT_FLOAT_EQ(ScaleingRatio, c.ratio);
    EXPECT_TRUE(findLog(engine::format("SCREEN SIZE :: %f %f", c.width, c.height)));
    // Both lines are checked in every row, so a frame that logs one must not log the other. For
    // 1776 x 1080 neither may appear, for 960 x 540 only the first.
    for (const char* line : {"S4 MINI", "TEst1 Done GALXY S4"}) {
        bool expected = c.logLine && std::string(c.logLine) == line;
        EXPECT_EQ(countLog(line), expected ? 1 : 0) << line;
    }
    EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
}

// Orientation matters: 1024 x 600 gives 0.82 but 600 x 1024 gives 1.0, and every portrait row
// stays at 1.0. Close sizes can differ as well, with 1280 x 720 at 0.8 and 1280 x 800 at 0.85.
INSTANTIATE_TEST_SUITE_P(Frames, LaunchFrameTest,
                         ::testing::Values(FrameCase{1024, 600, 0.82f, nullptr}, FrameCase{960, 540, 0.8f, "S4 MINI"},
                                           FrameCase{1776, 1080, 0.82f, nullptr},
                                           FrameCase{1920, 1080, 0.8f, "TEst1 Done GALXY S4"},
                                           FrameCase{1280, 720, 0.8f, "TEst1 Done GALXY S4"},
                                           FrameCase{1280, 800, 0.85f, "TEst1 Done GALXY S4"},
                                           FrameCase{600, 1024, 1.0f, nullptr}, FrameCase{1080, 1920, 1.0f, nullptr},
                                           FrameCase{768, 1024, 1.0f, nullptr}));

TEST_F(LaunchTest, RecreatedSurfaceOnlyPostsComeToForeground) {
    int posts = 0;
    nativeSurfaceCreated(720, 1280);
    // Added after the first surface, so `posts` counts the recreated ones only. The handler refers
    // to a local variable and has to be removed before the test returns.
    engine::NotificationCenter::instance().addObserver(this, "event_come_to_foreground",
                                                       [&posts](engine::Ref*) { ++posts; });
    tick();
    engine::Application* app = engine::Application::getInstance();
    engine::Scene* splash = runningScene();
    // A second run of the first-launch steps could show up as a reset of this value, which a fresh
    // store gets as 1.
    settings().setIntegerForKey("levelNoSeq", 3);
    size_t calls = javaCalls().size();

    nativeSurfaceCreated(720, 1280);
    EXPECT_EQ(posts, 1);
    // A different size on purpose: the view must still report the first frame of 720 x 1280.
    nativeSurfaceCreated(1080, 1920);
    EXPECT_EQ(posts, 2);
    tick();

    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(runningScene(), splash);
    // No new Java call means that neither the tracking set-up nor the language query was repeated.
    EXPECT_EQ(javaCalls().size(), calls);
    EXPECT_EQ(countLog("SCREEN SIZE"), 1);
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 3);
    EXPECT_EQ(view()->getFrameSize(), engine::Size(720, 1280));
    engine::NotificationCenter::instance().removeAllObservers(this);
}

// One position of the sound switch and the music volume expected on return: 0.3 when on, 0 when
// off.
struct VolumeCase {
    int soundFlag;
    float musicAfterForeground;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "sound_flag " << c.soundFlag; }

class LifecycleTest : public harness::HeadlessParamTest<VolumeCase> {};

TEST_P(LifecycleTest, BackgroundSilencesForegroundRestores) {
    newProcess();
    nativeSurfaceCreated(720, 1280);
    advance(2.5);  // past the splash: the title's music plays
    ASSERT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    // Set only once the music plays, so the switch affects nothing before the pause and resume
    // under test.
    sound_flag = GetParam().soundFlag;
    engine::AudioEngine& audio = engine::AudioEngine::instance();

    nativePause();
    EXPECT_FALSE(director()->isAnimating());
    // Silence comes from the volumes alone. The music is not stopped, so returning only has to set
    // them again.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // keeps running, silent

    nativeResume();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), GetParam().musicAfterForeground);
    // Effects return to full volume in both rows, as the switch decides the music's volume only.
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(SoundSwitch, LifecycleTest,
                         ::testing::Values(VolumeCase{1, 0.3f}, VolumeCase{0, 0.0f}));

// With no application yet, both calls must do nothing but log.
TEST_F(LaunchTest, LifecycleBeforeTheFirstSurfaceIsIgnored) {
    nativePause();
    nativeResume();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_TRUE(findLog("nativePause before the first surface"));
    EXPECT_TRUE(findLog("nativeResume before the first surface"));
    // Still the untouched start value: a pause that got through would have left 0, and a resume
    // 0.3 or 0.
    EXPECT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 1.0f);
}

}  // namespace
