/*
 * Checks skeleton animation from parsing to drawing. Small JSON and atlas texts go straight into
 * the two parsers, while the fixture files go through createWithFile, are advanced by frame time
 * and are read back as bone poses, slot attachments and recorded draw calls. Other tests cover
 * what happens when input is broken, too large or deleted: a node is still returned, and the log
 * lines are counted. The expected numbers depend on the keys in the blinker fixture, so a change
 * there means changing them here.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "ServiceTestSupport.h"
#include "engine/effects/SkeletonData.h"
#include "harness/CaseName.h"

using namespace engine;
using servicetest::fixture;

namespace {

using harness::PrintTo;

// The base SetUp must come first, as it starts the scene that load() adds to. The search path lets
// a picture that an atlas names without a folder be found among the fixtures.
class SkeletonTest : public servicetest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        addSearchPath(fixture(""));
    }
    SkeletonAnimation* load(float scale = 1) {
        return add(SkeletonAnimation::createWithFile(fixture("blinker.json"), fixture("blinker.atlas"), scale));
    }
};

TEST_F(SkeletonTest, LoadsInItsSetUpPose) {
    auto* cat = load();
    ASSERT_TRUE(cat->isValid());
    EXPECT_EQ(cat->animationNames(), (std::vector<std::string>{"happy_eye_blink", "idle_eye_blink", "sad_eye_blink"}));
    EXPECT_EQ(cat->bonePosition("head"), Vec2(0, 100));
    EXPECT_FLOAT_EQ(cat->boneRotation("head"), 10);
    EXPECT_EQ(cat->boneScale("head"), Vec2(1, 1));
    EXPECT_EQ(cat->slotAttachment("eye"), "eye_open");
    EXPECT_TRUE(logs().empty()) << logs().front();

    // The scale is applied to bone positions: the head's y of 100 becomes 200 at scale 2.
    EXPECT_EQ(load(2)->bonePosition("head"), Vec2(0, 200));
}

TEST_F(SkeletonTest, PlaysALoopedAnimationAtItsTimeScale) {
    auto* cat = load();
    cat->setTimeScale(0.5f);
    ASSERT_TRUE(cat->setAnimation(0, "happy_eye_blink", true));
    advance(1.2f);  // 0.6 s of animation
    EXPECT_NEAR(cat->getTrackTime(0), 0.6f, 1e-3);
    // Rotation keys add to the set-up angle of 10. The 18 degrees at 0.6 s and the 24 at 0.8 s
    // below are both 30 degrees a second.
    EXPECT_NEAR(cat->boneRotation("head"), 10 + 18, 0.05);
    EXPECT_EQ(cat->slotAttachment("eye"), "eye_closed");
    EXPECT_NEAR(cat->slotColor("eye").g, 0.7f, 1e-3);
    EXPECT_NEAR(cat->slotColor("eye").a, 0.7f, 1e-3);
    advance(0.4f);  // 0.8 s
    EXPECT_EQ(cat->slotAttachment("eye"), "eye_open");
    EXPECT_NEAR(cat->boneRotation("head"), 10 + 24, 0.05);
    advance(3);  // 2.3 s: second round
    // 9 degrees is what 0.3 s gives at 30 degrees a second, so the track has wrapped round and not
    // gone on to 69.
    EXPECT_NEAR(cat->boneRotation("head"), 10 + 9, 0.05);
    EXPECT_EQ(cat->getCurrentAnimation(0), "happy_eye_blink");
}

TEST_F(SkeletonTest, AOneShotHoldsItsEndAndHandsOverToTheQueuedOne) {
    auto* cat = load();
    cat->setAnimation(0, "sad_eye_blink", false);
    advance(0.5f);
    // Halfway between the set-up scale (1, 1) and the last key (0.5, 2): x is 1 - 0.25 and y is 1
    // + 0.5.
    EXPECT_NEAR(cat->boneScale("head").x, 0.75f, 0.01);
    EXPECT_NEAR(cat->boneScale("head").y, 1.5f, 0.01);
    advance(1);
    EXPECT_EQ(cat->boneScale("head"), Vec2(0.5f, 2)) << "holds the last key";

    cat->setAnimation(0, "sad_eye_blink", false);
    // Queued behind a one-shot, this waits for its end. The 1.2 s below run past that end, so the
    // looped animation has already moved the head a little from (0, 100).
    cat->addAnimation(0, "idle_eye_blink", true);
    advance(1.2f);
    EXPECT_EQ(cat->getCurrentAnimation(0), "idle_eye_blink");
    EXPECT_EQ(cat->boneScale("head"), Vec2(1, 1)) << "bones not keyed go back to the set-up pose";
    Vec2 head = cat->bonePosition("head");
    EXPECT_NEAR(head.x, 2, 0.05);
    EXPECT_NEAR(head.y, 96, 0.1);
    EXPECT_EQ(cat->slotAttachment("eye"), "eye_open");
    advance(0.2f);
    // An attachment key can also clear a slot. The empty name means that nothing is shown, which
    // differs from the set-up pose's "eye_open".
    EXPECT_EQ(cat->slotAttachment("eye"), "");
}

TEST_F(SkeletonTest, SlotsReturnToTheSetUpPoseAndUnknownAnimationsChangeNothing) {
    auto* cat = load();
    cat->setAnimation(0, "idle_eye_blink", true);
    advance(0.5f);
    ASSERT_EQ(cat->slotAttachment("eye"), "");
    // Only the slots are reset here. The track goes on, which the last check of the current
    // animation relies on.
    cat->setSlotsToSetupPose();
    EXPECT_EQ(cat->slotAttachment("eye"), "eye_open");

    // An unknown name and a track number out of range both return false, leave the playing
    // animation alone and log one line each, hence the two lines.
    EXPECT_FALSE(cat->setAnimation(0, "no_such_blink", true));
    EXPECT_FALSE(cat->setAnimation(99, "happy_eye_blink", true));
    EXPECT_EQ(cat->getCurrentAnimation(0), "idle_eye_blink");
    EXPECT_EQ(logs().size(), 2u);
}

TEST_F(SkeletonTest, DrawsEachRegionFromTheAtlasPageClippedToItsQuad) {
    auto* cat = load();
    cat->setPosition(200, 300);
    auto calls = draw().calls;
    ASSERT_EQ(calls.size(), 6u);  // body and eye: clip, page, unclip
    EXPECT_EQ(calls[0].kind, "push");
    // The quad is 60 x 80 and its centre lies 50 above the node: (170 + 30, 310 + 40) is (200,
    // 350).
    EXPECT_EQ(calls[0].clip, Rect(170, 310, 60, 80));
    ASSERT_EQ(calls[1].kind, "texture");
    EXPECT_EQ(calls[1].texture->getName(), "two_tone.png");
    // The 1x1 region at the page's top left fills the 60 x 80 quad.
    EXPECT_EQ(calls[1].size, Size(120, 160));
    // The whole page is drawn and the clip cuts out the region. The page is twice the quad each
    // way, and its top must meet the clip's top at 310 + 80 = 390, so its bottom left is at y 390
    // - 160 = 230.
    EXPECT_EQ(calls[1].toWorld.apply({0, 0}), Vec2(170, 230));
    EXPECT_EQ(calls[2].kind, "pop");

    cat->setAnimation(0, "idle_eye_blink", true);
    advance(0.5f);
    EXPECT_EQ(draw().of("texture").size(), 1u) << "the eye has no attachment now";
}

TEST(SkeletonParse, ReadsTheAtlasRegions) {
    SkeletonData d;
    // The leading blank line is skipped. A blank line later on ends a page, so "other.png" starts
    // a second page and is not read as a region of the first, and "fur" belongs to page 1.
    ASSERT_TRUE(SkeletonAnimation::parseAtlas("\npage.png\nsize: 64, 32\nfilter: Linear, Linear\nnose\n  rotate: false\n"
                                              "  xy: 3, 4\n  size: 10, 12\n\nother.png\nsize: 8, 8\nfur\n  xy: 1, 2\n",
                                              d));
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[0].file, "page.png");
    EXPECT_EQ(d.pages[0].width, 64);
    ASSERT_EQ(d.regions.size(), 2u);
    const AtlasRegion& nose = d.regions[static_cast<size_t>(d.findRegion("nose"))];
    EXPECT_EQ(nose.page, 0);
    EXPECT_EQ(nose.x, 3);
    EXPECT_EQ(nose.y, 4);
    EXPECT_EQ(nose.width, 10);
    EXPECT_EQ(nose.height, 12);
    EXPECT_EQ(d.regions[1].page, 1);
}

TEST(SkeletonParse, RejectsBrokenTexts) {
    // The second row shows what is tolerated: an x that isn't a number and an animation that isn't
    // an object. Structure is strict: there must be a bone, each with a name of its own, a parent
    // must stand before its child, a slot must name a known bone, and slots and animations must
    // have the right JSON type.
    const struct {
        const char* json;
        bool valid;
    } skeletons[] = {
        {R"({"bones": [{"name": "root"}]})", true},
        {R"({"bones": [{"name": "root", "x": "far"}], "slots": [], "animations": {"a": 5}})", true},
        {"", false},
        {"[]", false},
        {R"({"bones": []})", false},
        {R"({"bones": [{"x": 1}]})", false},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", false},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", false},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})", false},
        {R"({"bones": [{"name": "a"}], "slots": {"s": 1}})", false},
        {R"({"bones": [{"name": "a"}], "animations": [1, 2]})", false},
        {R"({"bones": [{"name": "a"}])", false},
    };
    for (const auto& s : skeletons) {
        SkeletonData d;
        EXPECT_EQ(SkeletonAnimation::parseSkeleton(s.json, d), s.valid) << s.json;
    }
    // A page name must come before its size line, and a pair needs exactly two numbers. Page area
    // has a limit: 4096 x 4096 is 16777216 pixels and passes, while 4097 x 4096 is 16781312 and
    // fails. 65535 x 65535 is 4294836225, too much for a signed 32-bit product, so the check must
    // use a wider type.
    const struct {
        const char* atlas;
        bool valid;
    } atlases[] = {
        {"page.png\nsize: 2, 2\n", true},
        {"", false},
        {"size: 2, 2\npage.png\n", false},
        {"page.png\nr\n  xy: 1\n", false},
        {"page.png\nr\n  size: -1, 4\n", false},
        {"page.png\nr\n  xy: 1, 2, 3\n", false},
        {"page.png\nsize: 4096, 4096\n", true},
        {"page.png\nsize: 4097, 4096\n", false},
        {"page.png\nsize: 65535, 65535\n", false},
    };
    for (const auto& a : atlases) {
        // A fresh target for each text, so nothing parsed from an earlier row can affect the next.
        SkeletonData d;
        EXPECT_EQ(SkeletonAnimation::parseAtlas(a.atlas, d), a.valid) << a.atlas;
    }
}

// A skeleton of a chain of `bones` bones, `slots` slots, `attachments` region
// attachments in the first slot and `animations` animations, the first with
// `keys` rotate keys.
struct SkeletonSize {
    const char* name;
    size_t bones, slots, attachments, animations, keys;
    // Compared with the parser's whole error text, so it must match exactly.
    const char* refusal;  // empty: valid
};

// Writes the JSON by hand. bones must be at least 1, since slots are dealt out by n % bones: with
// 3 bones, slot 4 hangs on b1. b0 and anim0 are written whatever the counts say, and attachments
// need at least one slot because they belong to s0.
std::string skeletonOf(const SkeletonSize& s) {
    // Names and items joined by commas.
    auto list = [](size_t n, const auto& item) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + item(std::to_string(i), i);
        return out;
    };
    std::string json = R"({"bones": [{"name": "b0"})";
    // Each bone names the one before it as its parent, which makes the tree as deep as it has
    // bones and keeps parents ahead of children, as the parser demands.
    for (size_t i = 1; i < s.bones; ++i) {
        json += R"(,{"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 1})";
    }
    json += R"(], "slots": [)" + list(s.slots, [&s](const std::string& i, size_t n) {
        return R"({"name": "s)" + i + R"(", "bone": "b)" + std::to_string(n % s.bones) + R"("})";
    });
    json += R"(], "skins": {"default": {"s0": {)" + list(s.attachments, [](const std::string& i, size_t) {
        return R"("a)" + i + R"(": {"width": 2, "height": 2})";
    });
    json += R"(}}}, "animations": {"anim0": {"bones": {"b0": {"rotate": [)" +
            list(s.keys, [](const std::string& i, size_t) { return R"({"time": )" + i + R"(, "angle": 1})"; });
    // Closes the key list, b0, the bones and anim0, but leaves "animations" open so that the loop
    // can add empty ones. The last two braces close "animations" and the whole text.
    json += "]}}}";
    for (size_t i = 1; i < s.animations; ++i) json += R"(, "anim)" + std::to_string(i) + R"(": {})";
    return json + "}}";
}

TEST(SkeletonParse, RefusesSkeletonsPastTheSizeLimits) {
    // The first row sits exactly on every limit and must pass. Each other row goes one past a
    // single limit and keeps the rest small, so its message can come from that limit alone.
    const SkeletonSize cases[] = {
        {"at every limit", 1000, 1000, 10000, 1000, 200000, ""},
        {"bones", 1001, 1, 0, 1, 0, "more than 1000 bones"},
        {"slots", 1, 1001, 0, 1, 0, "more than 1000 slots"},
        {"attachments", 1, 1, 10001, 1, 0, "more than 10000 attachments"},
        {"animations", 1, 1, 0, 1001, 0, "more than 1000 animations"},
        {"keys", 1, 1, 0, 1, 200001, "more than 200000 keys"},
    };
    for (const SkeletonSize& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonData d;
        std::string error;
        const bool valid = *c.refusal == 0;
        EXPECT_EQ(SkeletonAnimation::parseSkeleton(skeletonOf(c), d, &error), valid);
        // On success the error text must stay empty, which is also how a valid row is marked.
        EXPECT_EQ(error, c.refusal);
        if (!valid) continue;
        EXPECT_EQ(d.findBone("b999"), 999);
        EXPECT_EQ(d.bones[999].parent, 998);
        EXPECT_EQ(d.findSlot("s999"), 999);
        // anim999 comes last both in written and in alphabetical order, so this holds whichever
        // order the parser keeps.
        EXPECT_EQ(d.findAnimation("anim999"), static_cast<int>(d.animations.size()) - 1);
        EXPECT_EQ(d.skin[0].size(), 10000u);
    }
}

TEST_F(SkeletonTest, ALongBoneChainIsRefusedWithOneLogLine) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(tempDir() / "chain.json") << skeletonOf({"chain", 20000, 1, 1, 1, 2, ""});
    // The second round shows that the refusal is remembered: both nodes are invalid and draw
    // nothing, yet only one line is logged for the two. Advancing and drawing also show that an
    // invalid node can stay in a running scene.
    for (int i = 0; i < 2; ++i) {
        auto* cat = add(SkeletonAnimation::createWithFile((tempDir() / "chain.json").string(), fixture("blinker.atlas")));
        EXPECT_FALSE(cat->isValid());
        advance(0.1f);
        EXPECT_TRUE(draw().calls.empty());
    }
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_THAT(logs()[0], testing::EndsWith("chain.json is not a valid skeleton (more than 1000 bones)"));
}

TEST_F(SkeletonTest, AnAtlasPageOverThePictureLimitIsRefused) {
    // The size declared in the atlas text counts here, whatever the picture itself measures: 30000
    // x 30000 is 900000000 pixels, over the limit of 16777216.
    std::ofstream(tempDir() / "big.atlas") << "two_tone.png\nsize: 30000, 30000\nbody\n  xy: 0, 0\n  size: 1, 1\n";
    auto* cat = add(SkeletonAnimation::createWithFile(fixture("blinker.json"), (tempDir() / "big.atlas").string()));
    EXPECT_TRUE(cat->isValid());
    // The skeleton is still valid without its atlas, so the body and the eye are each drawn as a
    // plain rectangle.
    EXPECT_EQ(draw().of("rect").size(), 2u) << "placeholder quads without an atlas";
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_THAT(logs()[0], testing::EndsWith("big.atlas is not a valid atlas (page two_tone.png over the picture limit)"));
}

// Files are read once; the nodes made from them share the data, not the pose.
TEST_F(SkeletonTest, EachSkeletonIsParsedOnceAndItsNodesPoseApart) {
    namespace fs = std::filesystem;
    // Copies are used because the test deletes the files after the first load.
    for (const char* f : {"blinker.json", "blinker.atlas"}) fs::copy_file(fixture(f), tempDir() / f);
    const std::string json = (tempDir() / "blinker.json").string(), atlas = (tempDir() / "blinker.atlas").string();
    auto* first = add(SkeletonAnimation::createWithFile(json, atlas));
    // With both files gone, the second node can only be valid if it uses the data already parsed.
    fs::remove(json);
    fs::remove(atlas);
    auto* second = add(SkeletonAnimation::createWithFile(json, atlas));
    ASSERT_TRUE(second->isValid());
    EXPECT_EQ(second->animationNames(), first->animationNames());
    // Two nodes with two regions each.
    EXPECT_EQ(draw().of("texture").size(), 4u) << "both drawn from the atlas";
    first->setAnimation(0, "idle_eye_blink", true);
    advance(1);
    EXPECT_NE(first->bonePosition("head"), second->bonePosition("head"));
    EXPECT_EQ(second->bonePosition("head"), Vec2(0, 100));
    // The scale is part of what identifies loaded data, so this one must read the file again and
    // fails. An invalid skeleton gives (0, 0) for a bone position.
    EXPECT_EQ(add(SkeletonAnimation::createWithFile(json, atlas, 2))->bonePosition("head"), Vec2(0, 0))
        << "another scale is another skeleton: the files are gone";
    EXPECT_EQ(countLog("cannot read"), 1);
}

struct BadSkeleton {
    const char* name;
    const char* json;
    const char* atlas;
    bool valid;
    // A part of the first log line, not the whole of it.
    const char* logged;
};

class SkeletonBadFiles : public SkeletonTest, public ::testing::WithParamInterface<BadSkeleton> {};

// A bad skeleton file leaves an invalid node: it draws nothing, and setAnimation logs a second
// line because there is no such animation. A bad atlas leaves a valid node that plays and draws
// two rectangles, with one line in all.
TEST_P(SkeletonBadFiles, LogOneLineAndStayHarmless) {
    const BadSkeleton& c = GetParam();
    auto* cat = add(SkeletonAnimation::createWithFile(fixture(c.json), fixture(c.atlas)));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->isValid(), c.valid);
    cat->setAnimation(0, "happy_eye_blink", true);
    advance(1);
    auto drawn = draw();
    EXPECT_TRUE(drawn.of("texture").empty());
    EXPECT_EQ(drawn.of("rect").size(), c.valid ? 2u : 0u) << "placeholder quads without an atlas";
    ASSERT_GE(logs().size(), 1u);
    EXPECT_NE(logs()[0].find(c.logged), std::string::npos) << logs()[0];
    EXPECT_EQ(logs().size(), c.valid ? 1u : 2u) << "plus the animation that isn't there";
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, SkeletonBadFiles,
    ::testing::Values(BadSkeleton{"missingJson", "no_such.json", "blinker.atlas", false, "cannot read"},
                      BadSkeleton{"brokenJson", "broken.plist", "blinker.atlas", false, "not a valid skeleton"},
                      BadSkeleton{"missingAtlas", "blinker.json", "no_such.atlas", true, "cannot read"},
                      BadSkeleton{"brokenAtlas", "blinker.json", "broken.atlas", true, "not a valid atlas"}),
    ::testing::PrintToStringParamName());

}  // namespace
