// The phase selection: entrance timings, the four choices (a new salon, the
// waiting salon, the colouring book), the back button and back key, the
// language picker over it, and the scenes left beneath it.
#include <ostream>
#include <string>

#include "Charcter_cat.h"
#include "MenuTestSupport.h"
#include "PaintView.h"
#include "SettingPannel.h"
#include "SplashScreen.h"

using engine::Vec2;
using Change = engine::SceneObserver::Change;

namespace {

// P is the harness base, plain or parameterised, so both kinds of test share these helpers.
// Because that base depends on the template argument, inherited members must be reached through
// this->.
template <class P>
class LevelFixture : public menus::MenuFixture<P> {
protected:
    // The phase selection pushed over a stand-in for a paused salon, as the
    // salon's finale, back key and settings panel do.
    Level_Screen* pushOverWaitingScene() {
        // Keeps a reference of the test's own, so the scene can still be examined after the
        // director has let go of it.
        waiting.reset(this->run(engine::Scene::create()));
        // Tells the phase selection that a salon waits beneath it. A phase choice then ends in a
        // pop back to that salon instead of a new one.
        isPop = true;
        this->director()->pushScene(Level_Screen::scene());
        // Also restarts the clock used by at(), so later times count from the build of this phase
        // selection.
        return this->template waitFor<Level_Screen>(0.1);
    }

    void expectWaitingSceneReleased() {
        ASSERT_TRUE(waiting);
        // A depth of 1 means that the waiting scene has left the stack along with the phase
        // selection.
        EXPECT_EQ(this->director()->sceneStackDepth(), 1u);
        EXPECT_EQ(waiting->getReferenceCount(), 1) << "only the test still holds the scene left beneath";
        EXPECT_FALSE(waiting->isRunning());
    }

    // Null in tests that push nothing. It must be reset before another round puts a new scene
    // here, or checks could read the old one.
    engine::RefPtr<engine::Scene> waiting;
};

class LevelScreenTest : public LevelFixture<harness::HeadlessTest> {
protected:
    // Runs the phase selection as the sole scene, with no salon beneath.
    Level_Screen* openLevel() { return open<Level_Screen>(Level_Screen::scene()); }
};

TEST_F(LevelScreenTest, TouchesWakeAt2_6sAndTheBackKeyAt2s) {
    Level_Screen* level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(calledJava("showInterstitialAd"));
    EXPECT_FALSE(comeFromHome);

    at(1.9);
    backKey();
    // A scene change shows up on a frame, so one is run before concluding that the key was
    // ignored.
    tick();
    EXPECT_EQ(running<Level_Screen>(), level);
    // Taken just before the key wakes, so that calls made during the build do not count.
    const size_t calls = javaCalls().size();
    at(2.05);
    EXPECT_EQ(javaCountSince(calls, "showMore"), 1) << "enabling the back key shows the more button";
    at(2.5);
    // This tap comes 0.1 s too early and must be lost, not remembered and carried out once touches
    // wake.
    tap(centreOf(level->phaseItems[1]));
    at(2.6);
    EXPECT_EQ(Which_Phase, 0) << "touches are off until 2.6 s";
    at(2.65);
    tap(centreOf(level->phaseItems[1]));
    // The phase is recorded at the tap itself, well before the scene changes.
    EXPECT_EQ(Which_Phase, 1);

    backKey();
    tick();
    EXPECT_NE(running<HelloWorld>(), nullptr) << "after a choice the back key still leaves for the title";
}

TEST_F(LevelScreenTest, TheChosenPictureComesToTheMiddleAndTheOthersShrinkAway) {
    Level_Screen* level = openLevel();
    ASSERT_NE(level, nullptr);
    at(3.5);
    tap(centreOf(level->phaseItems[2]));
    // Slightly more than a second, so that positions and scales are read after the movement has
    // ended.
    advance(1.05);
    // Pictures are numbered from 1, so the loop starts there and includes kItemCount.
    for (int i = 1; i <= Level_Screen::kItemCount; ++i) {
        engine::Sprite* item = level->phaseItems[i];
        EXPECT_NEAR(item->getPositionX(), 384, 0.01) << i;
        EXPECT_NEAR(item->getPositionY(), 512, 0.01) << i;
        EXPECT_FLOAT_EQ(item->getScaleX(), i == 2 ? 1.3f : 0.0f) << i;
        EXPECT_FLOAT_EQ(item->getScaleY(), i == 2 ? 1.15f : 0.0f) << i;
        // The other pictures vanish by shrinking to 0 and not by fading, so their opacity stays
        // full.
        EXPECT_EQ(item->getOpacity(), 255);
    }
    EXPECT_EQ(level->phaseItems[2]->getZOrder(), 5) << "between the two particle systems (4 and 6)";
    EXPECT_TRUE(playedEffect("particle 2.mp3"));

    tap(centreOf(level->phaseItems[2]));
    // Even the back button is dead once a picture is chosen, unlike the back key, which still
    // works.
    tap(centreOf(level->backButton));
    EXPECT_EQ(Which_Phase, 2) << "further touches do nothing";
    EXPECT_EQ(running<Level_Screen>(), level);
}

struct ChoiceRow {
    int item;
    bool salonWaits;
    Change change;   // scene change that ends the phase selection
    double after;    // seconds after the tap
};

// googletest prints a failing row through this operator.
std::ostream& operator<<(std::ostream& out, const ChoiceRow& r) {
    return out << "item " << r.item << (r.salonWaits ? " over a waiting salon" : "");
}

class LevelChoiceTest : public LevelFixture<harness::HeadlessParamTest<ChoiceRow>> {};

TEST_P(LevelChoiceTest, EachChoiceLeadsWhereItShould) {
    const ChoiceRow& row = GetParam();
    Level_Screen* level =
        row.salonWaits ? pushOverWaitingScene() : open<Level_Screen>(Level_Screen::scene());
    ASSERT_NE(level, nullptr);
    at(2.65);
    const size_t changes = sceneChanges().size();
    // Cleared by hand so that a 1 found later must have been set by the choice.
    bugs_done = 0;  // the lice were caught in the salon
    tap(centreOf(level->phaseItems[row.item]));
    EXPECT_EQ(Which_Phase, row.item);

    // With 4.0 this runs to 3.9 s and finds no change, then the step below reaches 4.05 s. Rows
    // with 0.0 skip the quiet period and have 0.15 s to change scene.
    if (row.after > 1) {
        advance(row.after - 0.1);
        EXPECT_EQ(sceneChanges().size(), changes) << "nothing before " << row.after << " s";
    }
    advance(0.15);
    // Exactly one change, so a choice that replaced and then popped would fail here.
    ASSERT_EQ(sceneChanges().size(), changes + 1);
    EXPECT_EQ(sceneChanges().back().change, row.change);
    // Cleared on all routes. Left set, it would make a later choice try to pop to a salon that is
    // no longer there.
    EXPECT_FALSE(isPop);

    if (row.change == Change::Pop) {
        EXPECT_EQ(runningScene(), waiting.get()) << "back to the same salon, not a new one";
        EXPECT_EQ(Timer_Value, 1);
    } else if (row.item == Level_Screen::kPaintItem) {
        EXPECT_NE(running<PaintView>(), nullptr);
        EXPECT_EQ(bugs_done, 1);
    } else {
        EXPECT_NE(running<Charcter_cat>(), nullptr);
        EXPECT_EQ(Timer_Value, 0);
        EXPECT_EQ(bugs_done, 1) << "every new salon has its lice";
    }
    if (row.change == Change::Pop) {
        EXPECT_EQ(bugs_done, 0) << "only the colouring book brings the lice back";
    }
    // Replacing the top scene alone would leave the salon on the stack, so the colouring book has
    // to get rid of it as well.
    if (row.salonWaits && row.change != Change::Pop) {
        expectWaitingSceneReleased();
    }
}

// Items 1 to 3 change scene after 4 s and item 4 at once. Item 3 appears both ways to show that
// the waiting salon, and not the item, decides between replace and pop.
INSTANTIATE_TEST_SUITE_P(Choices, LevelChoiceTest,
                         ::testing::Values(ChoiceRow{1, false, Change::Replace, 4.0},
                                           ChoiceRow{3, false, Change::Replace, 4.0},
                                           ChoiceRow{2, true, Change::Pop, 4.0}, ChoiceRow{3, true, Change::Pop, 4.0},
                                           ChoiceRow{4, false, Change::Replace, 0.0},
                                           ChoiceRow{4, true, Change::Replace, 0.0}));

TEST_F(LevelScreenTest, BackButtonAndBackKeyLeaveForTheTitleAndReleaseTheSalonBeneath) {
    // Both ways out run in one test, so the second round also starts from the title that the first
    // one left running.
    for (bool button : {true, false}) {
        Level_Screen* level = pushOverWaitingScene();
        ASSERT_NE(level, nullptr);
        at(3.5);
        // Forgets earlier sounds, so the effect found below must come from this tap.
        clearAudio();
        if (button) {
            tap(centreOf(level->backButton));
            EXPECT_TRUE(playedEffect("other button.mp3"));
        } else {
            backKey();
        }
        tick();
        EXPECT_NE(running<HelloWorld>(), nullptr) << (button ? "button" : "key");
        expectWaitingSceneReleased();
        waiting.reset();
    }
}

TEST_F(LevelScreenTest, ThePickerOverThePhaseSelectionClosesByTheBackKey) {
    Level_Screen* level = openLevel();
    ASSERT_NE(level, nullptr);
    at(2.65);
    tap(centreOf(level->languageButton));
    ASSERT_NE(level->languagePicker.get(), nullptr) << "opened at once";
    // Touch_Off is 2 while the picker is open and 1 again once it has closed. The phase selection
    // ignores touches in between.
    EXPECT_EQ(Touch_Off, 2);
    EXPECT_EQ(level->languagePicker->getZOrder(), 100);

    // At 2.65 s the back key is already awake and would leave for the title if the picker did not
    // take it.
    backKey();
    tick();
    EXPECT_EQ(running<Level_Screen>(), level) << "the back key only closes the picker";
    EXPECT_EQ(Touch_Off, 1);
    EXPECT_EQ(levelTemp, 0);
    // The picker must be gone from the layer, not just hidden.
    for (engine::Node* child : level->getChildren()) EXPECT_EQ(dynamic_cast<LanguageSelection*>(child), nullptr);

    tap(centreOf(level->phaseItems[1]));
    EXPECT_EQ(Which_Phase, 1) << "the phase selection listens again";
}

// A language tap and, within a second, a play tap on the title: the picker
// opens just before the title leaves. The phase selection must not inherit it.
TEST_F(LevelScreenTest, APickerOpenedAsTheTitleLeftDoesNotDeafenThePhaseSelection) {
    HelloWorld* title = open<HelloWorld>(HelloWorld::scene());
    ASSERT_NE(title, nullptr);
    at(3.05);
    tap(centreOf(title->languageButton));
    // The picker has not yet covered the title at this point, so the play tap below still gets
    // through.
    advance(0.5);
    tap(centreOf(title->playButton));
    Level_Screen* level = waitFor<Level_Screen>(1.5);
    ASSERT_NE(level, nullptr);
    // Both globals may have been changed by the picker that died with the title, so the new phase
    // selection has to start from clean values.
    EXPECT_EQ(Touch_Off, 1);
    EXPECT_EQ(levelTemp, 0);

    at(2.65);
    tap(centreOf(level->phaseItems[3]));
    EXPECT_EQ(Which_Phase, 3);
    backKey();
    tick();
    EXPECT_NE(running<HelloWorld>(), nullptr) << "the back key closes no phantom picker";
}

// Salon, phase selection pushed over it, back to the title, play, a new salon:
// every salon left beneath is released and nothing piles up.
TEST_F(LevelScreenTest, CyclesThroughSalonAndTitleKeepCountsFlat) {
    // Totals that would grow from cycle to cycle if a scene, timer, action or node were left
    // behind.
    struct Counts {
        size_t depth, timers, actions;
        int nodes;
        bool operator==(const Counts&) const = default;
    };
    std::vector<Counts> counts;
    Level_Screen* level = openLevel();
    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_NE(level, nullptr) << cycle;
        at(2.65);
        tap(centreOf(level->phaseItems[1]));
        Charcter_cat* salon = waitFor<Charcter_cat>(4.2);
        ASSERT_NE(salon, nullptr) << cycle;
        // Taken before the push, so that the count can be read after the salon has been released.
        engine::RefPtr<engine::Scene> salonScene(runningScene());
        advance(1.0);

        isPop = true;  // the salon's hand-over
        director()->pushScene(Level_Screen::scene());
        level = waitFor<Level_Screen>(0.1);
        ASSERT_NE(level, nullptr);
        // The back key wakes at 2 s, so this is just late enough.
        at(2.05);
        backKey();
        HelloWorld* title = waitFor<HelloWorld>(0.1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(salonScene->getReferenceCount(), 1) << "cycle " << cycle << ": the old salon is released";
        // Drops the last reference, so the salon is really destroyed before the totals are taken.
        salonScene.reset();

        at(3.05);
        tap(centreOf(title->playButton));
        level = waitFor<Level_Screen>(1.2);
        ASSERT_NE(level, nullptr);
        // Taken at the same moment of each cycle, right after the phase selection appears, so the
        // running entrance animations are equal and the totals can be compared exactly.
        counts.push_back({director()->sceneStackDepth(), director()->getScheduler()->timerCount(),
                          director()->getActionManager()->actionCount(), runningScene()->countNodes()});
    }
    for (size_t i = 1; i < counts.size(); ++i) {
        EXPECT_TRUE(counts[i] == counts[0]) << "cycle " << i << ": depth " << counts[i].depth << " timers "
                                            << counts[i].timers << " actions " << counts[i].actions;
    }
    // The comparison above would also accept a depth that is constant but too high, so the value
    // itself is checked once.
    EXPECT_EQ(counts[0].depth, 1u);
}

}  // namespace

// The main road: splash, title, phase selection, salon phase 1, the settings
// panel's levels button, phase selection, phase 2 in the same salon.
TEST_F(LevelScreenTest, FromTheSplashToASecondPhaseInTheSameSalon) {
    run(SplashScreen::scene());
    HelloWorld* title = waitFor<HelloWorld>(2.2);
    ASSERT_NE(title, nullptr);
    at(3.05);
    tap(centreOf(title->playButton));
    Level_Screen* level = waitFor<Level_Screen>(1.2);
    ASSERT_NE(level, nullptr);
    at(2.65);
    tap(centreOf(level->phaseItems[1]));
    // The salon follows 4 s after the tap; the rest is margin.
    Charcter_cat* salon = waitFor<Charcter_cat>(4.2);
    ASSERT_NE(salon, nullptr);
    // Remembered to prove later that the very same scene comes back and not a new one of the same
    // kind.
    engine::Scene* salonScene = runningScene();
    EXPECT_EQ(Which_Phase, 1);

    at(3.5);
    ASSERT_NE(settingPannelPhase, nullptr);
    tap(centreOf(settingPannelPhase->gearItem));
    // Lets the panel open before its levels button is tapped.
    advance(1.0);
    tap(centreOf(settingPannelPhase->levelsSprite));
    level = waitFor<Level_Screen>(0.7);
    ASSERT_NE(level, nullptr);
    // Set here by the settings panel itself, where the other tests set it by hand.
    EXPECT_TRUE(isPop);
    at(2.65);
    tap(centreOf(level->phaseItems[2]));
    advance(4.1);

    EXPECT_EQ(runningScene(), salonScene) << "popped back to the same salon";
    EXPECT_EQ(running<Charcter_cat>(), salon);
    EXPECT_EQ(Which_Phase, 2);
    std::vector<Change> seen;
    for (const auto& c : sceneChanges()) seen.push_back(c.change);
    // The splash is run; the title, the phase selection and the salon replace one another; the
    // second phase selection is pushed and popped. A second salon would show up as one more
    // Replace.
    EXPECT_EQ(seen, (std::vector<Change>{Change::Run, Change::Replace, Change::Replace, Change::Replace, Change::Push,
                                         Change::Pop}));
}
