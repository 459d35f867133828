// Phase 1 played to its end through touches only: the salon part of the
// desktop program's script tests/scripts/phase1.script, replayed on a fresh
// salon with the desktop program's stand-in picture sizes and with the plain
// 64 x 64 placeholders.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "AssetSizes.h"
#include "Charcter_cat.h"
#include "GlobalState.h"
#include "harness/Harness.h"

namespace {

// Turns the salon part of a text script into touches and frames, then checks the state the salon
// ends in. The script is replayed on a running salon scene, once for each set of picture sizes,
// and those sizes have to be in place before the scene is built. Nothing is set on the salon
// directly, so the flags read at the end come from the touches and the time that passed.
const std::string kScript = std::string(SALON_SOURCE_DIR) + "/tests/scripts/phase1.script";
const std::string kSalonMark = "# --- salon ---";

// The parameter is true for picture sizes read from the asset list and false for the placeholders.
class Phase1PlayTest : public harness::HeadlessParamTest<bool> {
protected:
    // Replays the script's lines after the salon mark, frame for frame as the
    // desktop program does.
    void replaySalonPart() {
        std::ifstream in(kScript);
        ASSERT_TRUE(in) << kScript;
        std::string line;
        bool inSalon = false;
        while (std::getline(in, line)) {
            // The mark is itself a script comment, so it has to be looked for before the next line
            // cuts comments off.
            if (line.rfind(kSalonMark, 0) == 0) inSalon = true;
            if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string verb;
            // Skips everything before the mark, and lines left blank once their comment is gone.
            if (!inSalon || !(words >> verb)) continue;
            float x = 0, y = 0;
            if (verb == "wait") {
                double seconds = 0;
                words >> seconds;
                // Time runs at 60 frames a second, so "wait 0.25" becomes 15 frames. The continue
                // below keeps the closing tick from adding a sixteenth.
                tick(static_cast<int>(std::lround(seconds * 60)));
                continue;
            }
            ASSERT_TRUE(words >> x >> y) << line;
            const engine::Vec2 p(x, y);
            if (verb == "down") {
                touchDown(p);
            } else if (verb == "move") {
                touchMove(p);
            } else if (verb == "up") {
                touchUp(p);
            } else if (verb == "tap") {
                touchDown(p);
                // With the tick that ends the loop body, a tap takes two frames: one while the
                // finger is down and one after it lifts.
                tick();
                touchUp(p);
            } else {
                // An unknown verb stops the replay, since skipping it would shift the timing of
                // all later steps.
                FAIL() << "the salon part uses no '" << verb << "'";
            }
            tick();
        }
        ASSERT_TRUE(inSalon) << "no salon mark in " << kScript;
    }
};

TEST_P(Phase1PlayTest, TouchesAloneFinishPhaseOneAndHandOverToThePhaseSelection) {
    if (GetParam()) {
        AssetSizes standIns;
        ASSERT_TRUE(standIns.load(std::string(SALON_SOURCE_DIR) + "/assets/picture-sizes.txt"));
        standIns.apply(engine::TextureCache::instance());
    }
    Which_Phase = 1;
    engine::Scene* salonScene = Charcter_cat::scene();
    run(salonScene);
    auto* salon = dynamic_cast<Charcter_cat*>(salonScene->getChildren().front());
    ASSERT_NE(salon, nullptr);

    replaySalonPart();

    // Every tool did its part on the way.
    EXPECT_TRUE(salon->firstToolDone);
    EXPECT_EQ(salon->firstShower, 0) << "no shower";
    EXPECT_GT(salon->bubblePopCountLeft, 0) << "the dryer popped no drop";
    EXPECT_TRUE(salon->brushDone || salon->brushCounted);
    EXPECT_EQ(salon->hairColoredLeft, 1);
    EXPECT_EQ(salon->hairColoredRight, 1);
    EXPECT_EQ(salon->growStageLeft, 2);
    // Five check marks, 0 to 4, stand beside the five counted flags below; mark 4 is the one the
    // lice win sets.
    for (int step = 0; step < 5; ++step) EXPECT_TRUE(salon->checkMarkDone[step]) << "step " << step;
    EXPECT_TRUE(salon->brushCounted && salon->scissorsCounted && salon->sprayCounted && salon->colorCounted &&
                salon->liceCounted);
    EXPECT_EQ(bugs_done, 0);

    // The finale ran once and handed over.
    EXPECT_TRUE(salon->p1Finished);
    EXPECT_EQ(settings().getIntegerForKey("levelNoSeq"), 2);
    EXPECT_TRUE(isPop);
    ASSERT_FALSE(sceneChanges().empty());
    // The next scene is pushed over the salon, not swapped for it, and the salon is still read
    // below.
    EXPECT_EQ(sceneChanges().back().change, engine::SceneObserver::Change::Push);
    EXPECT_NE(runningScene(), salonScene);
    // The count rises as steps are done, so 0 here means it was reset by the end.
    EXPECT_EQ(salon->p1StepCount, 0);
}

INSTANTIATE_TEST_SUITE_P(PictureSizes, Phase1PlayTest, ::testing::Values(true, false),
                         [](const auto& c) { return c.param ? "StandIns" : "Placeholders"; });

}  // namespace
