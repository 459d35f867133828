#include <cmath>
#include <fstream>
#include <sstream>

#include "ServiceTestSupport.h"

using namespace engine;
using servicetest::fixture;

namespace {

class ParticleTest : public servicetest::ServiceFixture {};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(ParticleTest, ReadsTheEmitterFieldsOfAPropertyList) {
    ParticleConfig c;
    ASSERT_TRUE(ParticleSystem::parsePlist(readText(fixture("burst.plist")), c));
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.textureFile, "svc_spark.png");
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.life, 1.0f);
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_FLOAT_EQ(c.gravity.y, -50);
    EXPECT_FLOAT_EQ(c.startSize, 8);
    EXPECT_FLOAT_EQ(c.endSize, 2);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.b, 1);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_EQ(c.positionType, PositionType::Free);

    ASSERT_TRUE(ParticleSystem::parsePlist(readText(fixture("endless.plist")), c));
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.sourcePositionVar.x, 40);
    EXPECT_FLOAT_EQ(c.startColorVar.r, 0.2f);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_EQ(c.positionType, PositionType::Grouped);
}

TEST_F(ParticleTest, AFiniteEmitterStopsAfterItsDurationAndStaysInTheScene) {
    auto* p = add(ParticleSystem::create(fixture("burst.plist")));
    advance(0.25f);
    int early = p->getParticleCount();
    EXPECT_GT(early, 0);
    advance(0.2f);
    EXPECT_GT(p->getParticleCount(), early);
    EXPECT_LE(p->getParticleCount(), 40);
    advance(0.2f);  // past the 0.5 s duration
    EXPECT_FALSE(p->isActive());
    int atStop = p->getParticleCount();
    EXPECT_GT(atStop, 0) << "live particles finish their life";
    advance(0.1f);
    EXPECT_LE(p->getParticleCount(), atStop);
    advance(1.5f);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene_);

    p->resetSystem();
    advance(0.2f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, RemovesItselfWhenFinishedOnlyWhenAsked) {
    auto* p = add(ParticleSystem::create(fixture("burst.plist")));
    p->setAutoRemoveOnFinish(true);
    advance(3);
    EXPECT_EQ(scene_->getChildrenCount(), 0);
}

TEST_F(ParticleTest, AnEndlessEmitterKeepsGoingWithinItsMaximum) {
    auto* p = add(ParticleSystem::create(fixture("endless.plist")));
    advance(10);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 15);
    EXPECT_LE(p->getParticleCount(), 30);

    auto* q = add(ParticleSystem::create(fixture("burst.plist")));
    q->setDuration(-1);
    advance(5);
    EXPECT_TRUE(q->isActive());
    EXPECT_GT(q->getParticleCount(), 0);
}

TEST_F(ParticleTest, PausesUnderAPushedScene) {
    auto* p = add(ParticleSystem::create(fixture("endless.plist")));
    advance(1);
    director()->pushScene(Scene::create());
    advance(1.0f / 60);
    std::vector<ParticleSystem::Particle> before = p->particles();
    advance(1);
    ASSERT_EQ(p->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(p->particles()[i].pos, before[i].pos);
    director()->popScene();
    advance(0.5f);
    EXPECT_NE(p->particles()[0].pos, before[0].pos);
}

TEST_F(ParticleTest, IsDeterministicAndTakesColourOverrides) {
    auto* a = add(ParticleSystem::create(fixture("endless.plist")));
    auto* b = add(ParticleSystem::create(fixture("endless.plist")));
    b->setStartColor(Color4F(0, 1, 0, 1));
    b->setStartColorVar(Color4F(0, 0, 0, 0));
    b->setEndColor(Color4F(0, 1, 0, 1));
    advance(1);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].pos, b->particles()[i].pos);
        EXPECT_FLOAT_EQ(b->particles()[i].color.r, 0);
        EXPECT_FLOAT_EQ(b->particles()[i].color.g, 1);
    }
}

TEST_F(ParticleTest, DrawsEachParticleWithItsPicture) {
    auto* p = add(ParticleSystem::create(fixture("burst.plist")));
    p->setPosition(100, 200);
    advance(0.3f);
    auto calls = draw().of("texture");
    ASSERT_EQ(static_cast<int>(calls.size()), p->getParticleCount());
    EXPECT_EQ(calls[0].texture->getName(), "svc_spark.png");
    // Flying up from the emitter's place.
    Vec2 centre = calls[0].toWorld.apply({calls[0].size.width / 2, calls[0].size.height / 2});
    EXPECT_NEAR(centre.x, 100, 0.01);
    EXPECT_GT(centre.y, 200);
}

// Free particles stay where they were emitted when the emitter moves; grouped
// ones move with it.
TEST_F(ParticleTest, PositionTypeDecidesWhetherLiveParticlesFollowTheEmitter) {
    for (PositionType type : {PositionType::Free, PositionType::Grouped}) {
        auto* p = add(ParticleSystem::create(fixture("burst.plist")));
        p->setPositionType(type);
        advance(0.1f);
        p->stopSystem();
        Vec2 before = draw().of("texture").at(0).toWorld.apply({0, 0});
        p->setPosition(300, 0);
        Vec2 after = draw().of("texture").at(0).toWorld.apply({0, 0});
        EXPECT_NEAR(after.x - before.x, type == PositionType::Free ? 0 : 300, 0.01);
        p->removeFromParent();
    }
}

struct BadFile {
    const char* name;
    std::string path;
};

class ParticleBadFile : public servicetest::ServiceFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ParticleBadFile, GivesAnEmptyHarmlessEmitterAndOneLogLine) {
    auto* p = add(ParticleSystem::create(GetParam().path));
    ASSERT_NE(p, nullptr);
    p->setPosition(10, 10);
    p->resetSystem();
    advance(2);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_TRUE(draw().calls.empty());
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find(GetParam().path), std::string::npos) << logs()[0];
}

INSTANTIATE_TEST_SUITE_P(Particle, ParticleBadFile,
                         ::testing::Values(BadFile{"missing", fixture("no_such.plist")},
                                           BadFile{"notXml", fixture("broken.plist")},
                                           BadFile{"noDict", fixture("notdict.plist")},
                                           BadFile{"folder", fixture("")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleParse, SurvivesOddValues) {
    const char* plist = R"(<plist><dict>
        <key>maxParticles</key><integer>999999999</integer>
        <key>particleLifespan</key><real>nan</real>
        <key>speed</key><real>1e400</real>
        <key>angle</key><string>north</string>
        <key>duration</key>
    </dict></plist>)";
    ParticleConfig c;
    ASSERT_TRUE(ParticleSystem::parsePlist(plist, c));
    EXPECT_EQ(c.maxParticles, 10000);
    EXPECT_FLOAT_EQ(c.life, 1);
    EXPECT_FLOAT_EQ(c.speed, 0);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.duration, -1);
}

}  // namespace
