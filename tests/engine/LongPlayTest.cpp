// What a long play needs from the engine: an animation keeps its pictures
// through the per-frame sweep of unused textures, and the audio recorder stays
// bounded.
#include "harness/Harness.h"

using namespace engine;

namespace {

class LongPlayTest : public harness::HeadlessTest {};

TEST_F(LongPlayTest, AnAnimationHoldsItsPicturesThroughTheSweepOfUnusedTextures) {
    Scene* scene = Scene::create();
    Sprite* lid = Sprite::create("lid_0.png");
    scene->addChild(lid);
    run(scene);
    TextureCache& cache = TextureCache::instance();

    // Three pictures at 0.1 s make 0.3 s, which the 20 ticks below must cover for lid_3.png to be
    // showing after the loop.
    RefPtr<Animation> blink(Animation::create({"lid_1.png", "lid_2.png", "lid_3.png"}, 0.1f));
    lid->runAction(Animate::create(blink.get()));
    for (int frame = 0; frame < 20; ++frame) {
        tick();
        // Sweeping after each tick is the hard case: a picture not on show at that moment has just
        // the animation to hold it.
        cache.removeUnusedTextures();
        for (const char* file : {"lid_1.png", "lid_2.png", "lid_3.png"}) {
            EXPECT_NE(cache.textureForKey(file), nullptr) << file << " dropped at frame " << frame;
        }
    }
    EXPECT_EQ(lid->getTextureName(), "lid_3.png");
    EXPECT_EQ(countLog("texture missing: lid_2.png"), 1) << "looked up once, not at every frame";

    blink.reset();
    tick();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("lid_1.png"), nullptr) << "let go with the animation";
    EXPECT_NE(cache.textureForKey("lid_3.png"), nullptr) << "still shown";
}

TEST_F(LongPlayTest, TheAudioRecorderKeepsTheLatestCallsWithinItsCap) {
    AudioEngine& audio = AudioEngine::instance();
    // Three caps plus seven calls push the recorder past its limit more than once.
    const size_t plays = AudioEngine::kMaxEvents * 3 + 7;
    for (size_t i = 0; i < plays; ++i) audio.playEffect("tap " + std::to_string(i) + ".mp3");
    EXPECT_LE(audio.events().size(), AudioEngine::kMaxEvents);
    // The lower bound allows a trim that drops half the events at once, but not one that empties
    // the record.
    EXPECT_GE(audio.events().size(), AudioEngine::kMaxEvents / 2);
    EXPECT_EQ(audio.events().back().file, "tap " + std::to_string(plays - 1) + ".mp3");
    // Ids start at 1 and go on through trimming: the last index is plays - 1, its id is plays.
    EXPECT_EQ(audio.events().back().id, plays);
}

}  // namespace
