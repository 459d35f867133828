// The whole game as tests/scripts/whole_game.script plays it through the
// native entry points: what a player and the Java side see after each part,
// and the settings file at the end.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetSizes.h"
#include "Charcter_cat.h"
#include "GlobalState.h"
#include "HelloWorld.h"
#include "Level_Screen.h"
#include "PaintView.h"
#include "ScriptPlayer.h"
#include "harness/Harness.h"

namespace {

using Change = engine::SceneObserver::Change;

const std::string kScript = std::string(SALON_SOURCE_DIR) + "/tests/scripts/whole_game.script";
const std::string kAssets = std::string(SALON_SOURCE_DIR) + "/assets";

// Scene changes as they take effect (the director was made anew for the play).
struct SceneLog : engine::SceneObserver {
    void sceneChanged(Change change, engine::Scene*) override { changes.push_back(change); }
    std::vector<Change> changes;
};

class WholeGameTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(script.load(kScript, error)) << error;
        // A new process: no view until the first surface. Pictures and their
        // stand-in sizes as the desktop program has them.
        newProcess();
        engine::TextureCache& textures = engine::TextureCache::instance();
        textures.setSearchPaths({kAssets, kAssets + "/particles"});
        AssetSizes standIns;
        ASSERT_TRUE(standIns.load(kAssets + "/picture-sizes.txt"));
        standIns.apply(textures);
        director()->setSceneObserver(&scenes);
        device.boot();
    }
    void TearDown() override {
        director()->setSceneObserver(nullptr);
        HeadlessTest::TearDown();
    }
    // Plays on up to the script line holding `marker`.
    void playUntil(const std::string& marker) {
        const int line = script.lineOf(marker);
        ASSERT_GT(line, playedTo) << "no line \"" << marker << "\" further on in the script";
        script.play(device, playedTo, line);
        playedTo = line;
    }
    template <class L>
    L* running() const {
        engine::Scene* scene = runningScene();
        return scene && scene->getChildrenCount() > 0 ? dynamic_cast<L*>(scene->getChildren().front()) : nullptr;
    }
    int changes(Change kind) const {
        int n = 0;
        for (Change c : scenes.changes) n += c == kind ? 1 : 0;
        return n;
    }
    // A phase ended: the phase selection over the waiting salon, pushed twice
    // for each phase so far (the return key, then the hand-over).
    void expectPhaseEnded(int phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_NE(running<Level_Screen>(), nullptr);
        EXPECT_EQ(director()->sceneStackDepth(), 2u) << "the salon waits underneath";
        EXPECT_TRUE(isPop);
        EXPECT_EQ(changes(Change::Push), 2 * phase);
        EXPECT_EQ(changes(Change::Pop), 2 * phase - 1);
        EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), phase + 1);
        EXPECT_EQ(countEffect("Phase3_necklace button tap.mp3") > 0, true) << "the finale's sound";
    }

    SceneLog scenes;
    Device device{768, 1024};
    ScriptPlayer script;
    int playedTo = 0;
};

TEST_F(WholeGameTest, EveryPartPlaysToItsEndAndTheSettingsKeepTheProgress) {
    // Title, language, background and foreground, the phase selection.
    playUntil("# ===== Phase 1 =====");
    ASSERT_NE(running<Level_Screen>(), nullptr);
    EXPECT_EQ(LanguageID, 1) << "French chosen on the title";
    EXPECT_TRUE(findLog("texture missing: title1.png")) << "the title shown in French";
    EXPECT_EQ(settings().getIntegerForKey("MyMultiLanguageID"), 1);
    EXPECT_TRUE(settings().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_TRUE(calledJava("call_multilang"));
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.3f) << "back from the background";
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 1.0f);

    // Phase 1: the return key at once, then the whole phase.
    playUntil("back                    # the return key: the phase selection over the salon");
    Charcter_cat* salon = running<Charcter_cat>();
    ASSERT_NE(salon, nullptr);
    const size_t javaBefore = javaCalls().size();
    playUntil("tap 204 677             # phase 1 again");
    ASSERT_NE(running<Level_Screen>(), nullptr);
    bool promoted = false;
    for (size_t i = javaBefore; i < javaCalls().size(); ++i) promoted |= javaCalls()[i].method == "showMore";
    EXPECT_TRUE(promoted) << "the return key shows the promotion button";
    playUntil("# ===== Phase 2 =====");
    expectPhaseEnded(1);
    EXPECT_TRUE(salon->p1Finished);
    EXPECT_TRUE(salon->liceCounted);
    EXPECT_EQ(bugs_done, 0);
    EXPECT_EQ(salon->p1StepCount, 0) << "the hand-over starts a finished phase over";
    for (int step = 0; step < 5; ++step) EXPECT_TRUE(salon->checkMarkDone[step]) << "phase-1 step " << step;

    playUntil("# ===== Phase 3 =====");
    expectPhaseEnded(2);
    EXPECT_TRUE(salon->p2Finished);
    for (int step = 5; step < 10; ++step) EXPECT_TRUE(salon->checkMarkDone[step]) << "phase-2 step " << step;
    EXPECT_TRUE(salon->p1Finished) << "earlier phases keep what they got";

    playUntil("# ===== Colouring book =====");
    expectPhaseEnded(3);
    EXPECT_TRUE(salon->p3Finished);
    for (int step = 10; step < 15; ++step) EXPECT_TRUE(salon->checkMarkDone[step]) << "phase-3 step " << step;
    EXPECT_EQ(salon->catTail->getColor(), Charcter_cat::paintSlotColor(2)) << "the tail dyed";

    // The colouring book: a stroke on the page and a sticker dragged onto it.
    playUntil("tap 700 950             # back button");
    PaintView* paint = running<PaintView>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(director()->sceneStackDepth(), 1u) << "the waiting salon was let go";
    int painted = 0;
    const auto& pixels = paint->paintTexture->pixels();
    for (size_t i = 3; i < pixels.size(); i += 4) painted += pixels[i] != 0;
    EXPECT_GT(painted, 1000) << "the stroke painted the page";
    engine::Node* sticker = paint->getChildByTag(1);
    ASSERT_NE(sticker, nullptr) << "a sticker on the page";
    EXPECT_NEAR(sticker->getPositionX(), 500, 1);
    EXPECT_NEAR(sticker->getPositionY(), 600, 1);

    // Back to the phase selection, then the title, background and foreground.
    playUntil("# end");
    ASSERT_NE(running<HelloWorld>(), nullptr);
    EXPECT_EQ(director()->sceneStackDepth(), 1u);

    std::ifstream file(settingsPath());
    std::stringstream stored;
    stored << file.rdbuf();
    for (const char* line : {"i levelNoSeq 4", "i MyMultiLanguageID 1", "b IsLocalAppLanguage 1", "b IsFirstTime 1"}) {
        EXPECT_NE(stored.str().find(line), std::string::npos) << line << " in\n" << stored.str();
    }
}

}  // namespace
