// Bursts that remove themselves once their emission has ended and their last
// particle has died, as the game makes one per event.
#include "ServiceTestSupport.h"

using namespace engine;
using servicetest::fixture;

namespace {

class ParticleAutoRemoveTest : public servicetest::ServiceFixture {
protected:
    ParticleSystem* burst(const std::string& file) {
        ParticleSystem* p = add(ParticleSystem::create(file));
        p->setAutoRemoveOnFinish(true);
        return p;
    }
};

// Overlapping bursts leave one by one, each in the frame after its last particle
// died; one still held by a counted reference stays usable off the scene.
TEST_F(ParticleAutoRemoveTest, OverlappingBurstsLeaveOnceTheirLastParticleDiedAndAHeldOneStaysValid) {
    RefPtr<ParticleSystem> held(burst(fixture("burst.plist")));
    advance(0.3f);
    ParticleSystem* later = burst(fixture("burst.plist"));
    advance(0.3f);
    EXPECT_GT(held->getParticleCount(), 0);
    EXPECT_GT(later->getParticleCount(), 0);
    EXPECT_EQ(scene_->getChildrenCount(), 2u);

    // The first: 0.5 s of emission, then particles of 1 s.
    int frames = 0;
    while (held->getParent() && frames < 600) {
        advance(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getParticleCount(), 0);
    EXPECT_FALSE(held->isActive());
    EXPECT_NEAR(now(), 1.5, 0.05) << "removed when its last particle died";
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(scene_->getChildren().front(), later);
    EXPECT_GT(later->getParticleCount(), 0) << "the second burst goes on";

    advance(0.4f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    held->setPosition(5, 5);  // still a live object
    advance(1);
    EXPECT_EQ(held->getParticleCount(), 0) << "a removed burst no longer runs";
}

TEST_F(ParticleAutoRemoveTest, AnEmitterFromABadFileLeavesAtOnce) {
    burst(fixture("no_such.plist"));
    burst(fixture("broken.plist"));
    advance(2.0f / 60);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleAutoRemoveTest, AnEndlessEmitterStaysUntilStoppedThenLeavesWithItsLastParticle) {
    ParticleSystem* p = burst(fixture("endless.plist"));
    advance(10);
    ASSERT_EQ(p->getParent(), scene_);
    p->stopSystem();
    advance(0.1f);
    EXPECT_EQ(p->getParent(), scene_) << "its particles still live";
    advance(5);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleAutoRemoveTest, ABurstUnderAPushedSceneWaitsAndLeavesWhenUncovered) {
    ParticleSystem* p = burst(fixture("burst.plist"));
    advance(0.2f);
    director()->pushScene(Scene::create());
    advance(5);
    EXPECT_EQ(p->getParent(), scene_);
    director()->popScene();
    advance(2);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
