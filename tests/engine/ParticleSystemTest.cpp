/*
 * Takes particle emitters from property-list text to drawn frames: parsing into a ParticleConfig,
 * cutting values to their limits, then emitting, ageing, pausing and drawing. The scene tests
 * create an emitter from a file, add it, advance time and then read its particles, draw calls or
 * logs. Parsing can also be run on text alone, without a scene or a file. Emitters share what was
 * parsed from a path, so the tests that write files give each a name of its own in the temporary
 * directory.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServiceTestSupport.h"
#include "harness/CaseName.h"

using namespace engine;
using servicetest::fixture;

namespace {

using harness::PrintTo;

class ParticleTest : public servicetest::ServiceFixture {};

// A file that cannot be opened gives an empty string, with no error of its own.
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

    // Parses into the same config again, so the second file has to overwrite what the first one
    // set, such as the duration of 0.5.
    ASSERT_TRUE(ParticleSystem::parsePlist(readText(fixture("endless.plist")), c));
    // A duration of -1 stands for emission without an end.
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
    // The clock is now at 0.45 s, still inside the 0.5 s of emission, so the count must have
    // grown.
    advance(0.2f);
    EXPECT_GT(p->getParticleCount(), early);
    EXPECT_LE(p->getParticleCount(), 40);
    advance(0.2f);  // past the 0.5 s duration
    EXPECT_FALSE(p->isActive());
    int atStop = p->getParticleCount();
    EXPECT_GT(atStop, 0) << "live particles finish their life";
    advance(0.1f);
    EXPECT_LE(p->getParticleCount(), atStop);
    // The last particles are born near 0.5 s and live 1 s. The clock goes from 0.75 to 2.25 s,
    // well past the end of the last one.
    advance(1.5f);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene_);

    // A finished emitter can be used again: the reset starts its duration anew, and 0.2 s later it
    // is still emitting.
    p->resetSystem();
    advance(0.2f);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, RemovesItselfWhenFinishedOnlyWhenAsked) {
    auto* p = add(ParticleSystem::create(fixture("burst.plist")));
    p->setAutoRemoveOnFinish(true);
    // Longer than the 0.5 s of emission and the 1 s of life together.
    advance(3);
    EXPECT_EQ(scene_->getChildrenCount(), 0);
}

TEST_F(ParticleTest, AnEndlessEmitterKeepsGoingWithinItsMaximum) {
    auto* p = add(ParticleSystem::create(fixture("endless.plist")));
    advance(10);
    EXPECT_TRUE(p->isActive());
    // The lower bound shows that particles which die are replaced, even after 10 s.
    EXPECT_GT(p->getParticleCount(), 15);
    EXPECT_LE(p->getParticleCount(), 30);

    auto* q = add(ParticleSystem::create(fixture("burst.plist")));
    // Overrides the 0.5 s from the file, so that the emitter is still active after ten times as
    // long.
    q->setDuration(-1);
    advance(5);
    EXPECT_TRUE(q->isActive());
    EXPECT_GT(q->getParticleCount(), 0);
}

TEST_F(ParticleTest, PausesUnderAPushedScene) {
    auto* p = add(ParticleSystem::create(fixture("endless.plist")));
    advance(1);
    director()->pushScene(Scene::create());
    // One frame lets the scene change settle before the positions are noted.
    advance(1.0f / 60);
    // A copy, not a reference, so that later movement cannot alter what is compared.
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
    // The file varies red by 0.2, so the variance has to be zeroed too or red would not stay at 0.
    // With the end colour equal to the start colour, nothing drifts over a particle's life.
    b->setStartColorVar(Color4F(0, 0, 0, 0));
    b->setEndColor(Color4F(0, 1, 0, 1));
    advance(1);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->particles().size(); ++i) {
        // Equal positions show that both emitters draw the same random values, and that the colour
        // overrides do not disturb that sequence.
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
    // This burst rises straight up, so x is checked closely; y is just compared, as the height
    // depends on a particle's age.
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
        // Ends emission so that the first draw call is the same particle before and after the
        // move. No time passes between the two draws, so a shift can come from the move alone.
        p->stopSystem();
        Vec2 before = draw().of("texture").at(0).toWorld.apply({0, 0});
        p->setPosition(300, 0);
        Vec2 after = draw().of("texture").at(0).toWorld.apply({0, 0});
        EXPECT_NEAR(after.x - before.x, type == PositionType::Free ? 0 : 300, 0.01);
        // Clears the scene for the next type, whose first draw call would otherwise belong to this
        // emitter.
        p->removeFromParent();
    }
}

// The name becomes part of the test's name, where gtest takes just letters, digits and
// underscores.
struct BadFile {
    const char* name;
    std::string path;
};

class ParticleBadFile : public servicetest::ServiceFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ParticleBadFile, GivesAnEmptyHarmlessEmitterAndOneLogLine) {
    auto* p = add(ParticleSystem::create(GetParam().path));
    ASSERT_NE(p, nullptr);
    p->setPosition(10, 10);
    // Restarting is tried as well: without a usable config the emitter must stay empty even then.
    p->resetSystem();
    advance(2);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_TRUE(draw().calls.empty());
    // One line after creation, a reset and two seconds of frames, so the failure is not logged
    // again as time runs.
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find(GetParam().path), std::string::npos) << logs()[0];
}

INSTANTIATE_TEST_SUITE_P(Particle, ParticleBadFile,
                         ::testing::Values(BadFile{"missing", fixture("no_such.plist")},
                                           BadFile{"notXml", fixture("broken.plist")},
                                           BadFile{"noDict", fixture("notdict.plist")},
                                           BadFile{"folder", fixture("")}),
                         ::testing::PrintToStringParamName());

// Odd values do not fail the parse: too large a count is cut to 10000, and the rest end at fixed
// fallbacks. The cases are a life that is not a number, a speed of 1e400 that overflows even a
// double, a word for an angle and a key with no value after it.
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

// A property list of the given keys and values (numbers as reals).
std::string plistOf(const std::vector<std::pair<std::string, std::string>>& values) {
    // Keys and values go in unescaped, so callers must keep to plain names and numbers.
    std::string xml = "<plist><dict>";
    for (const auto& [key, value] : values) xml += "<key>" + key + "</key><real>" + value + "</real>";
    return xml + "</dict></plist>";
}

// One value beyond its range, the field it lands in, the value it is cut to and the end of the
// expected log line. maxParticles is an int, which a pointer to a float member cannot name, hence
// the null.
struct OddValue {
    const char* key;
    const char* value;
    float ParticleConfig::*field;  // null: maxParticles
    float cut;
    const char* line;
};

// Values that would make a frame's work unbounded are cut to their range,
// each with a line naming the file.
TEST_F(ParticleTest, ValuesOutOfRangeAreCutWithALogLine) {
    // The log prints six significant digits, so 999999999 appears as 1e+09 while 1e5 appears as
    // 100000. Count, rate and lifespan stop at 0 from below, but a lifespan variance and a finish
    // size have a negative limit.
    const OddValue cases[] = {
        {"maxParticles", "999999999", nullptr, 10000, "maxParticles 1e+09 out of range, using 10000"},
        {"maxParticles", "-3", nullptr, 0, "maxParticles -3 out of range, using 0"},
        {"emissionRate", "1e9", &ParticleConfig::emissionRate, 10000, "emissionRate 1e+09 out of range, using 10000"},
        {"emissionRate", "-5", &ParticleConfig::emissionRate, 0, "emissionRate -5 out of range, using 0"},
        {"particleLifespan", "1e6", &ParticleConfig::life, 1000, "particleLifespan 1e+06 out of range, using 1000"},
        {"particleLifespan", "-1", &ParticleConfig::life, 0, "particleLifespan -1 out of range, using 0"},
        {"particleLifespanVariance", "-1e7", &ParticleConfig::lifeVar, -1000,
         "particleLifespanVariance -1e+07 out of range, using -1000"},
        {"startParticleSize", "1e5", &ParticleConfig::startSize, 1024, "startParticleSize 100000 out of range, using 1024"},
        {"startParticleSizeVariance", "5000", &ParticleConfig::startSizeVar, 1024,
         "startParticleSizeVariance 5000 out of range, using 1024"},
        {"finishParticleSize", "-9999", &ParticleConfig::endSize, -1024,
         "finishParticleSize -9999 out of range, using -1024"},
        {"finishParticleSizeVariance", "2048", &ParticleConfig::endSizeVar, 1024,
         "finishParticleSizeVariance 2048 out of range, using 1024"},
    };
    for (const OddValue& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // Leaves just this case's lines to count, as one test runs the whole table.
        clearLogs();
        ParticleConfig config;
        // The leading rate of 10 keeps the rate from being derived from maxParticles /
        // particleLifespan, which could add a log line. Where the case is emissionRate itself, the
        // key occurs twice and the later value has to count.
        ASSERT_TRUE(ParticleSystem::parsePlist(plistOf({{"emissionRate", "10"}, {c.key, c.value}}), config, "odd.plist"));
        EXPECT_FLOAT_EQ(c.field ? config.*c.field : static_cast<float>(config.maxParticles), c.cut);
        ASSERT_EQ(logs().size(), 1u);
        EXPECT_EQ(logs()[0], std::string("ParticleSystem: odd.plist: ") + c.line);
    }
    // Without a rate of its own, a tiny life would refill the maximum every frame.
    clearLogs();
    // No emissionRate is given here, so it becomes 10000 / 0.0001 = 1e8 a second, which is then
    // cut to 10000.
    ParticleConfig derived;
    ASSERT_TRUE(ParticleSystem::parsePlist(plistOf({{"maxParticles", "10000"}, {"particleLifespan", "0.0001"}}),
                                           derived, "odd.plist"));
    EXPECT_FLOAT_EQ(derived.emissionRate, 10000);
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0],
              "ParticleSystem: odd.plist: maxParticles / particleLifespan 1e+08 a second out of range, using 10000");
}

TEST_F(ParticleTest, AHugeEmissionRateFillsAtTheRateLimit) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before create reads it.
    std::ofstream(tempDir() / "flood.plist")
        << plistOf({{"maxParticles", "10000"}, {"emissionRate", "1e9"}, {"particleLifespan", "5"}});
    std::ofstream(tempDir() / "refill.plist") << plistOf({{"maxParticles", "10000"}, {"particleLifespan", "1e-4"}});
    auto* flood = add(ParticleSystem::create((tempDir() / "flood.plist").string()));
    auto* refill = add(ParticleSystem::create((tempDir() / "refill.plist").string()));
    EXPECT_FLOAT_EQ(refill->getConfig().emissionRate, 10000);
    // The setter keeps to the same limit as the parser.
    refill->setTotalParticles(20000);
    EXPECT_EQ(refill->getTotalParticles(), 10000);
    advance(1.0f / 60);
    // At 10000 a second, a frame of 1/60 s gives about 166.7 particles; the bounds allow 165 to
    // 167.
    EXPECT_LE(flood->getParticleCount(), 10000 / 60 + 1) << "not the whole maximum in one frame";
    EXPECT_GT(flood->getParticleCount(), 10000 / 60 - 2);
    advance(0.5f);
    // 10000 * (0.5 + 0.0167) is about 5167. With a life of 5 s none has died yet, and the maximum
    // of 10000 is still far off, so the count shows the rate alone.
    EXPECT_NEAR(flood->getParticleCount(), 10000 * (0.5 + 1.0 / 60), 20);
    flood->setEmissionRate(1e9f);
    EXPECT_FLOAT_EQ(flood->getConfig().emissionRate, 10000);
}

// Each file is read and parsed once: a second emitter neither rereads it nor
// logs its problems again.
TEST_F(ParticleTest, EachFileIsParsedOnce) {
    const std::string good = (tempDir() / "once.plist").string();
    const std::string bad = (tempDir() / "bad.plist").string();
    std::ofstream(good) << plistOf({{"maxParticles", "7"}, {"emissionRate", "1e9"}});
    std::ofstream(bad) << "<plist>";
    // The emitters themselves are not needed; creating them gets both files parsed and remembered.
    ParticleSystem::create(good);
    ParticleSystem::create(bad);
    // The file now says 3, so reading 7 below shows that the first parse is still in use.
    std::ofstream(good) << plistOf({{"maxParticles", "3"}});
    std::filesystem::remove(bad);
    auto* again = ParticleSystem::create(good);
    EXPECT_EQ(again->getConfig().maxParticles, 7);
    EXPECT_TRUE(again->getConfig().valid);
    // A failed parse is remembered too; looking for the removed file again would add a second line
    // about it.
    EXPECT_FALSE(ParticleSystem::create(bad)->getConfig().valid);
    EXPECT_EQ(countLog("out of range"), 1);
    EXPECT_EQ(countLog("bad.plist"), 1);
    // One line for the rate that was cut and one for the broken file, though four emitters were
    // made.
    EXPECT_EQ(logs().size(), 2u);
}

TEST_F(ParticleTest, AFileOverAMegabyteIsRefused) {
    const std::string path = (tempDir() / "huge.plist").string();
    // 1 << 20 is 1048576 spaces, so the list in front of them takes the file over the limit. The
    // list is well formed, which leaves the size as the reason for refusing it.
    std::string padding(1 << 20, ' ');
    std::ofstream(path) << plistOf({{"maxParticles", "5"}, {"emissionRate", "10"}}) << padding;
    auto* p = add(ParticleSystem::create(path));
    advance(1);
    EXPECT_EQ(p->getParticleCount(), 0);
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0], "ParticleSystem: " + path + " is over 1048576 bytes");
}

}  // namespace
