// The language picker over the title and over the phase selection: a choice,
// the close button and the backdrop that swallows every other touch.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "MenuTestSupport.h"
#include "engine/services/FileSettingsStore.h"

using engine::Vec2;

namespace {

// Drives the language picker through real taps in a headless session and checks what a choice, a
// close or a stray touch leaves behind. The shared fixture opens a host scene, taps its language
// button and keeps the picker pointer, which the tests then act on. Choices and closes run over
// tables of hosts, while the backdrop tests compare the host's state before and after the taps.
// The last test forks a child per round, kills it around the save and reads the settings file from
// the parent.
enum class Host { Title, Level, LevelOverSalon };

// The fallthrough return after the switch serves only a value outside the enum, so a new host
// needs its own case to be named in failure messages.
const char* hostName(Host host) {
    switch (host) {
        case Host::Title: return "title";
        case Host::Level: return "phase selection";
        case Host::LevelOverSalon: return "phase selection over a salon";
    }
    return "";
}

// Where the button of each language stands, by app language index.
const Vec2 kButtonPlaces[11] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                                {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240}};
// Both places are design coordinates, so a tap must go through squashed() first. The close button
// at y 850 is hit at 0.9 * 850 + 51.2 = 816.2.
const Vec2 kClosePlace{675, 850};

template <class P>
class PickerFixture : public menus::MenuFixture<P> {
protected:
    // Opens the host scene, then the picker over it by the host's own button.
    engine::Layer* openPicker(Host host) {
        // The tap must wait until 3.05 s after the title's build, and the picker pointer is read
        // 1.05 s after the tap. Over the phase selection it is read straight after the tap.
        if (host == Host::Title) {
            HelloWorld* title = this->template open<HelloWorld>(HelloWorld::scene());
            this->at(3.05);
            this->tap(this->centreOf(title->languageButton));
            this->advance(1.05);
            picker = title->languagePicker.get();
            return title;
        }
        Level_Screen* level = nullptr;
        if (host == Host::LevelOverSalon) {
            salon.reset(this->run(engine::Scene::create()));
            isPop = true;
            this->director()->pushScene(Level_Screen::scene());
            level = this->template waitFor<Level_Screen>(0.1);
        } else {
            level = this->template open<Level_Screen>(Level_Screen::scene());
        }
        this->at(2.65);
        this->tap(this->centreOf(level->languageButton));
        picker = level->languagePicker.get();
        return level;
    }

    // Not owned: it is valid only while the picker is open, and null if the host's button opened
    // none, hence the tests' first assertion.
    LanguageSelection* picker = nullptr;
    // This reference keeps the scene alive after the director lets go, so its count can still be
    // read.
    engine::RefPtr<engine::Scene> salon;  // stand-in for a salon waiting beneath
};

struct ChoiceRow {
    Host host;
    int language;
};

std::ostream& operator<<(std::ostream& out, const ChoiceRow& r) {
    return out << "language " << r.language << " over the " << hostName(r.host);
}

class PickerChoiceTest : public PickerFixture<harness::HeadlessParamTest<ChoiceRow>> {};

TEST_P(PickerChoiceTest, AChoiceIsStoredAndRestartsTheTitleInThatLanguage) {
    const ChoiceRow& row = GetParam();
    // A French device is language 19 in the launch tests, which no row here picks, so the expected
    // id cannot come from the device.
    setDeviceLanguage("fr");
    engine::Layer* host = openPicker(row.host);
    ASSERT_NE(picker, nullptr) << hostName(row.host);
    // These two hold 1 and 2 while the picker is open and must be back at 0 and 1 after it.
    EXPECT_EQ(levelTemp, 1);
    EXPECT_EQ(Touch_Off, 2);
    clearAudio();

    tap(menus::squashed(kButtonPlaces[row.language].x, kButtonPlaces[row.language].y));
    tick();

    HelloWorld* title = running<HelloWorld>();
    ASSERT_NE(title, nullptr) << "a choice always leads to a new title";
    // Over the title this tells a rebuilt title from the old one that merely stayed.
    EXPECT_NE(title, host);
    EXPECT_EQ(LanguageID, row.language);
    EXPECT_EQ(title->titleSprite->getTextureName(), "title" + std::to_string(row.language) + ".png");
    EXPECT_TRUE(playedEffect("other button.mp3"));
    EXPECT_EQ(levelTemp, 0);
    EXPECT_EQ(Touch_Off, 1);
    EXPECT_EQ(javaArgs("call_multilang").back(), std::to_string(row.language));

    // Stored and flushed: a new store read from the file sees the choice.
    engine::UserDefault::instance().setFilePath(settingsPath());
    EXPECT_TRUE(settings().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(settings().getIntegerForKey("MyMultiLanguageID"), row.language);

    // Over a salon the stack was two deep, so a plain replacement of the top scene would leave 2
    // here.
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    if (salon) {
        // The one remaining reference is the fixture's own, so the director holds none.
        EXPECT_EQ(salon->getReferenceCount(), 1) << "the salon beneath is released, not kept paused";
        EXPECT_FALSE(salon->isRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, PickerChoiceTest,
                         ::testing::Values(ChoiceRow{Host::Title, 6}, ChoiceRow{Host::Title, 10},
                                           ChoiceRow{Host::Level, 0}, ChoiceRow{Host::Level, 9},
                                           ChoiceRow{Host::LevelOverSalon, 3}));

struct CloseRow {
    Host host;
    const char* popupCall;
    int popupCalls;
    const char* logLine;
};

std::ostream& operator<<(std::ostream& out, const CloseRow& r) { return out << "over the " << hostName(r.host); }

class PickerCloseTest : public PickerFixture<harness::HeadlessParamTest<CloseRow>> {};

TEST_P(PickerCloseTest, CloseRestoresThePromotionStateOfTheSceneBeneath) {
    const CloseRow& row = GetParam();
    engine::Layer* host = openPicker(row.host);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(calledJava("hideMore"));
    // Both counts are taken after the picker opened, so only what the close itself causes is
    // compared.
    const size_t calls = javaCalls().size();
    const size_t changes = sceneChanges().size();

    tap(menus::squashed(kClosePlace.x, kClosePlace.y));
    tick();

    EXPECT_EQ(javaCountSince(calls, row.popupCall), row.popupCalls) << hostName(row.host);
    // The sum rules out the opposite call: over the title mainScreenTrue comes twice, and a total
    // of 2 leaves none for mainScreenFalse.
    EXPECT_EQ(javaCountSince(calls, "mainScreenTrue") + javaCountSince(calls, "mainScreenFalse"), row.popupCalls);
    EXPECT_GE(javaCountSince(calls, "showMore"), 1);
    EXPECT_TRUE(findLog(row.logLine));
    EXPECT_TRUE(playedEffect("other button.mp3"));
    EXPECT_EQ(levelTemp, 0);
    EXPECT_EQ(Touch_Off, 1);
    // Searches the host's children instead of following `picker`, whose object need not outlive
    // the close.
    for (engine::Node* child : host->getChildren()) EXPECT_EQ(dynamic_cast<LanguageSelection*>(child), nullptr);
    EXPECT_EQ(sceneChanges().size(), changes) << "closing changes no scene";
    EXPECT_EQ(runningScene()->getChildren().front(), host);
}

INSTANTIATE_TEST_SUITE_P(Close, PickerCloseTest,
                         ::testing::Values(CloseRow{Host::Title, "mainScreenTrue", 2, "comeFromHome=true"},
                                           CloseRow{Host::Level, "mainScreenFalse", 1, "comeFromHome=false"}));

class PickerTest : public PickerFixture<harness::HeadlessTest> {};

TEST_F(PickerTest, TheBackdropSwallowsTouchesMeantForTheTitle) {
    auto* title = static_cast<HelloWorld*>(openPicker(Host::Title));
    ASSERT_NE(picker, nullptr);
    // Read after opening, because the tap on the language button may itself have moved it.
    const Vec2 before = title->touchLocation;
    const size_t changes = sceneChanges().size();
    clearAudio();

    for (Vec2 p : {centreOf(title->soundButton), centreOf(title->playButton), Vec2(40, 60)}) tap(p);
    // Leaves time for a scene change that a leaked tap on the play button would have begun.
    advance(1.5);

    EXPECT_EQ(title->touchLocation, before) << "the title's own handler never saw the taps";
    EXPECT_EQ(sound_flag, 1);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(sceneChanges().size(), changes);
    EXPECT_EQ(picker->getParent(), title) << "still open";
}

TEST_F(PickerTest, TheBackdropSwallowsTouchesMeantForThePhaseSelection) {
    auto* level = static_cast<Level_Screen*>(openPicker(Host::Level));
    ASSERT_NE(picker, nullptr);
    const Vec2 before = level->touchLocation;
    tap(centreOf(level->phaseItems[3]));
    advance(4.5);
    EXPECT_EQ(level->touchLocation, before);
    EXPECT_EQ(Which_Phase, 0);
    EXPECT_EQ(running<Level_Screen>(), level);
}

// A kill while the choice is saved must never leave the flag without the
// chosen id: the next launch would then show language 0 instead of the
// device's. The child is stopped as it writes each of the two keys (so before
// that key's save, after the other's) and killed there; random kills follow as
// extra rounds.
TEST_F(PickerTest, AKillWhileAChoiceIsSavedNeverLeavesTheFlagWithoutItsId) {
    // Opened once, before any fork: each child inherits the open picker, and its tap changes only
    // its own memory, so the parent's picker serves every round.
    openPicker(Host::Title);
    ASSERT_NE(picker, nullptr);
    const Vec2 button = menus::squashed(kButtonPlaces[6].x, kButtonPlaces[6].y);
    using Clock = std::chrono::steady_clock;
    // Negative, so it can't be mistaken for a random delay, which starts at 0.
    constexpr Clock::duration kToTheEnd{-1};

    // One round: a fresh store, the child taps the button, the parent kills it
    // as it writes `stopAt`, else `delay` after it starts (once it is done, when
    // negative). Returns the time until the kill.
    auto round = [&](const std::string& stopAt, Clock::duration delay) {
        std::filesystem::remove_all(std::filesystem::path(settingsPath()).parent_path());
        std::filesystem::create_directories(std::filesystem::path(settingsPath()).parent_path());
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return Clock::duration();
        }
        // The child must never return from this block, or it would carry on running the parent's
        // test. It therefore pauses until killed, or leaves by _exit, which runs no exit handlers.
        if (pid == 0) {
            ::close(fds[0]);
            engine::setLogSink([](const std::string&) {});
            // Points the inherited settings at the directory just emptied, before the observer is
            // set.
            settings().setFilePath(settingsPath());
            settings().setObserver([&](const std::string& key, const std::string&) {
                // An empty `stopAt` matches neither key, so the child then runs on to its 'd'.
                if (key != stopAt) return;
                char c = 'w';
                if (::write(fds[1], &c, 1) != 1) ::_exit(3);
                for (;;) ::pause();
            });
            char c = 's';
            if (::write(fds[1], &c, 1) != 1) ::_exit(3);
            tap(button);
            c = 'd';
            if (::write(fds[1], &c, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char c = 0;
        // The parent's write end is closed by now, so a child that dies early gives end of file
        // and a failed check instead of a read that blocks forever.
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
        // The clock starts at the child's 's', which leaves the fork and the store's set-up out of
        // the time.
        const Clock::time_point start = Clock::now();
        if (!stopAt.empty() || delay < Clock::duration::zero()) {
            EXPECT_EQ(::read(fds[0], &c, 1), 1);
            // If the key to stop at were never written, 'd' would arrive instead of 'w' and the
            // round would fail rather than prove nothing.
            EXPECT_EQ(c, stopAt.empty() ? 'd' : 'w');
        } else {
            std::this_thread::sleep_for(delay);  // a busy wait would take the child's core
        }
        // Taken before the kill. The waitpid that follows makes sure the child is gone before the
        // caller reads the file.
        const Clock::duration took = Clock::now() - start;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fds[0]);
        return took;
    };
    auto expectNoFlagWithoutItsId = [&](const std::string& when) {
        engine::FileSettingsStore left(settingsPath());
        // No flag is a valid outcome whatever the id, since the choice then simply did not take
        // effect. With the flag set, a missing id reads as -1 and fails, where a default of 0
        // would look like a language.
        if (left.getBoolForKey("IsLocalAppLanguage", false)) {
            EXPECT_EQ(left.getIntegerForKey("MyMultiLanguageID", -1), 6) << when;
        }
    };

    Clock::duration whole = Clock::duration::max();
    for (int i = 0; i < 5; ++i) {
        // The shortest of five full runs bounds the random delays, so that a slow run does not
        // push most kills past the end of the save.
        whole = std::min(whole, round("", kToTheEnd));
        engine::FileSettingsStore saved(settingsPath());
        ASSERT_TRUE(saved.getBoolForKey("IsLocalAppLanguage", false)) << "an uninterrupted choice is saved";
        ASSERT_EQ(saved.getIntegerForKey("MyMultiLanguageID", -1), 6);
    }

    // Saving the flag first would be caught in the round stopped at the id: the file would hold
    // the flag alone.
    for (const char* key : {"MyMultiLanguageID", "IsLocalAppLanguage"}) {
        round(key, kToTheEnd);
        expectNoFlagWithoutItsId(std::string("killed as it writes ") + key);
    }

    // The fixed seed repeats the generator's sequence, but the delays still vary with the measured
    // `whole`.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<Clock::rep> at(0, whole.count());
    for (int i = 0; i < 200; ++i) {
        round("", Clock::duration(at(rng)));
        expectNoFlagWithoutItsId("random kill, round " + std::to_string(i));
    }
}

}  // namespace
