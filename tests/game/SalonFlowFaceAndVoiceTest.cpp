// Salon cat expressions, eye follow, voice prompts, praise and the completion particle.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "ParticleTestSupport.h"
#include "SalonFixture.h"
#include "harness/CaseName.h"

using engine::Vec2;
using salon_test::expectAt;

namespace {

using harness::PrintTo;

using C = Charcter_cat;

// Plays the salon's faces, voice lines and completion burst over simulated time and checks
// pictures, sounds and flags at chosen moments. The table-driven tests reach the salon's methods
// through member pointers, so one test body serves many expressions, praises or prompts. Picture
// checks read the sprites' texture names, load order is read back from the log, and sounds come
// from the recorded audio, which is cleared just before the call under test. Timed steps probe
// shortly before and after a change is due.
struct FaceRow {
    const char* name;
    void (C::*expression)(float);
    double probeAt;  // seconds after the start
    const char* lipsAtProbe;
    const char* lidAtProbe;  // left eyelid
    double endAt;
    const char* lipsAtEnd;
    const char* lidAtEnd;
    bool sadAfter;
};

// A null picture means the one shown before the expression began. Chewing hands over to the happy
// face after 0.8 s, so it ends at 3.2, which is 0.8 after happy's own 2.4, and on the same
// pictures.
const FaceRow kFaces[] = {
    {"blink", &C::EyeBlink, 0.5, nullptr, "char1_eye_ani_L_6.png", 1.8, nullptr, "char1_eye_ani_L_1.png", false},
    {"happy", &C::Ease_Happy, 0.85, "char1_lips_17.png", "char1_eye_ani_L_10.png", 2.4, "char1_lips_14.png",
     "char1_eye_ani_L_1.png", false},
    {"sad", &C::Sad_Expression, 0.5, "char1_lips_12.png", "char1_eye_ani_L_7.png", 2.1, "char1_lips_5.png",
     "char1_eye_ani_L_7.png", true},
    // Chewing, then the happy face 0.8 s later.
    {"chewing", &C::eatingLipsExpression, 0.75, "Phase3_char1_lips_17.png", nullptr, 3.2, "char1_lips_14.png",
     "char1_eye_ani_L_1.png", false},
};

class SalonFlowFaceTest : public salon_test::SalonParamTest<FaceRow> {};

TEST_P(SalonFlowFaceTest, ExpressionRunsItsFramesAndEndsOnItsLastOne) {
    const FaceRow& row = GetParam();
    ASSERT_NE(open(1), nullptr);
    // Read before the expression starts, because the null entries of the row are compared with
    // these.
    const std::string lidBefore = salon->eyelidLeft->getTextureName();
    const std::string lipsBefore = salon->lips->getTextureName();
    (salon->*row.expression)(0);
    advance(row.probeAt);
    EXPECT_EQ(salon->lips->getTextureName(), row.lipsAtProbe ? row.lipsAtProbe : lipsBefore) << "probe";
    EXPECT_EQ(salon->eyelidLeft->getTextureName(), row.lidAtProbe ? row.lidAtProbe : lidBefore) << "probe";
    // Both times count from the start, so only the difference is left to run: for the blink 1.8 -
    // 0.5 = 1.3 s.
    advance(row.endAt - row.probeAt);
    EXPECT_EQ(salon->lips->getTextureName(), row.lipsAtEnd ? row.lipsAtEnd : lipsBefore) << "end";
    EXPECT_EQ(salon->eyelidLeft->getTextureName(), row.lidAtEnd) << "end";
    // The right lid must end on the same frame as the left: char1_eye_ani_L_1.png becomes
    // char1_eye_ani_R_1.png. This needs every row to give a lidAtEnd containing "_L_", as a null
    // or a name without it cannot be turned into a string or replaced.
    std::string right = row.lidAtEnd;
    right.replace(right.find("_L_"), 3, "_R_");
    EXPECT_EQ(salon->eyelidRight->getTextureName(), right) << "right eyelid";
    EXPECT_EQ(salon->catSad, row.sadAfter);
}

INSTANTIATE_TEST_SUITE_P(Faces, SalonFlowFaceTest, ::testing::ValuesIn(kFaces),
                         ::testing::PrintToStringParamName());

// A face's pictures load when it starts, each logged once as missing here: in
// one order whatever the compiler, so two builds give the same trace.
struct FaceLoadRow {
    const char* name;
    void (C::*expression)(float);
    std::vector<int> lips;    // char1_lips_N
    std::vector<int> eyelid;  // char1_eye_ani_L_N, then the same for _R_
};

// The numbers stand in loading order, which need not be the order the frames are shown in. Happy
// expects 3 lips and 9 lids per eye, so 21 names; sad expects 6 of each, so 18.
const FaceLoadRow kFaceLoads[] = {
    {"happy", &C::Ease_Happy, {14, 16, 15}, {9, 8, 7, 6, 5, 4, 3, 2, 10}},
    {"sad", &C::Sad_Expression, {14, 7, 6, 5, 11, 12}, {7, 2, 3, 4, 5, 6}},
};

class SalonFlowFaceLoadTest : public salon_test::SalonParamTest<FaceLoadRow> {};

TEST_P(SalonFlowFaceLoadTest, ExpressionLoadsItsPicturesInOneOrder) {
    const FaceLoadRow& row = GetParam();
    ASSERT_NE(open(1), nullptr);
    // Opening the salon may log missing pictures too, and only those of the expression are wanted.
    clearLogs();
    (salon->*row.expression)(0);
    std::vector<std::string> expected;
    // Appends one file name per number, so the order of the three calls below is part of what is
    // checked: lips, then left lids, then right lids.
    auto missing = [&](const char* pattern, const std::vector<int>& numbers) {
        for (int n : numbers) expected.push_back(engine::format(pattern, n));
    };
    missing("char1_lips_%d.png", row.lips);
    missing("char1_eye_ani_L_%d.png", row.eyelid);
    missing("char1_eye_ani_R_%d.png", row.eyelid);
    std::vector<std::string> loaded;
    const std::string prefix = "texture missing: ";
    for (const std::string& line : logs()) {
        // rfind from position 0 matches only at the start of the line, so other log lines are
        // passed over.
        if (line.rfind(prefix, 0) != 0) continue;
        // The name runs to the next space. If there is none, find gives npos and substr stops at
        // the end of the line, so the whole rest is taken.
        const size_t end = line.find(' ', prefix.size());
        loaded.push_back(line.substr(prefix.size(), end - prefix.size()));
    }
    // Comparing whole vectors checks order and number together: a picture logged twice fails as
    // surely as one left out.
    EXPECT_EQ(loaded, expected);
}

INSTANTIATE_TEST_SUITE_P(Faces, SalonFlowFaceLoadTest, ::testing::ValuesIn(kFaceLoads),
                         ::testing::PrintToStringParamName());

class SalonFlowExpressionTest : public salon_test::SalonTest {};

TEST_F(SalonFlowExpressionTest, SadCatSlumpsAndStraightensAgain) {
    ASSERT_NE(open(1), nullptr);
    salon->Sad_Expression();
    // Caught while slumped. By 2.52 s the body is back at full scale, but the mouth keeps its last
    // sad picture.
    advance(0.42);
    EXPECT_NEAR(salon->catRoot->getScaleX(), 0.99f, 1e-3f);
    EXPECT_NEAR(salon->catRoot->getScaleY(), 0.98f, 1e-3f);
    advance(2.1);
    EXPECT_FLOAT_EQ(salon->catRoot->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(salon->catRoot->getScaleY(), 1.0f);
    EXPECT_EQ(salon->lips->getTextureName(), "char1_lips_5.png") << "the mouth stays sad";
}

TEST_F(SalonFlowExpressionTest, EyesFollowTheFingerUnlessHeldAndGoHome) {
    ASSERT_NE(open(1), nullptr);
    const Vec2 touch(466, 803);
    salon->eyesFollow(touch);
    // Each eye moves 2% of the way from its base point to the finger. The left goes from (266,
    // 603) by 200 * 0.02 = 4 both ways, to (270, 607); the right, almost under the finger, moves
    // only 0.1 sideways.
    expectAt(salon->eyeballLeft, {266 + 200 * 0.02f, 603 + 200 * 0.02f}, "left eye");
    expectAt(salon->eyeballRight, {461 + 5 * 0.02f, 603 + 200 * 0.02f}, "right eye");

    // While held, a new finger position must change nothing, so the left eye stays at the (270,
    // 607) it reached above.
    salon->eyesHeld = true;
    salon->eyesFollow({0, 0});
    expectAt(salon->eyeballLeft, {270, 607}, "held left eye");

    // eyesHeld is still set here: holding stops the following, not the way home.
    salon->eyesHome();
    advance(0.25);
    expectAt(salon->eyeballLeft, salon->eyeballHomeLeft, "left home");
    expectAt(salon->eyeballRight, salon->eyeballHomeRight, "right home");
}

// Praise pickers -------------------------------------------------------------------

struct PraiseRow {
    // Also tells the test which praise is running, since Appriciation_sound plays one more sound
    // than the others.
    void (C::*praise)(float);
    bool lrand;  // else arc4random
    long draw;
    const char* file;
};

// The tables repeat the salon's lists in draw order, so a line's index is the remainder that picks
// it. One row per line plus three large draws make 19 cases.
std::vector<PraiseRow> praiseRows() {
    const char* phase2[] = {"beautiful .mp3", "good .mp3", "great .mp3",
                            "it's lovely .mp3", "so nice of you .mp3", "nice choice .mp3"};
    const char* phase3[] = {"Phase3_looks cool.mp3", "Phase3_beautiful .mp3", "Phase3_suitable .mp3",
                            "Phase3_wonderful .mp3", "Phase3_fantastic .mp3", "Phase3_excellent .mp3",
                            "Phase3_weldone .mp3"};
    const char* food[] = {"yummy .mp3", "Phase3_delicious .mp3", "Phase3_delightful .mp3"};
    std::vector<PraiseRow> rows;
    for (long n = 0; n < 6; ++n) rows.push_back({&C::Appriciation_sound, true, n, phase2[n]});
    for (long n = 0; n < 7; ++n) rows.push_back({&C::General_Appresiation, false, n, phase3[n]});
    for (long n = 0; n < 3; ++n) rows.push_back({&C::Food_Appresiation, false, n, food[n]});
    // Draws far beyond the list wrap round by the modulo.
    rows.push_back({&C::Appriciation_sound, true, 2147483647L, phase2[2147483647L % 6]});
    // The largest 32-bit draw leaves 3 when divided by 7, so "Phase3_wonderful .mp3" plays. Draws
    // must stay unsigned: taken as a signed int this one would be -1 and give a negative index.
    rows.push_back({&C::General_Appresiation, false, 4294967295L, phase3[4294967295UL % 7]});
    // Leaves 1, so "Phase3_delicious .mp3". As a signed int it would be -1294967295, which leaves
    // 0 and picks the wrong line.
    rows.push_back({&C::Food_Appresiation, false, 3000000001L, food[3000000001UL % 3]});
    return rows;
}

// These rows have no name, so a failure shows the draw and the expected file instead.
void PrintTo(const PraiseRow& row, std::ostream* os) { *os << row.draw << " -> " << row.file; }

class SalonFlowPraiseTest : public salon_test::SalonParamTest<PraiseRow> {};
class SalonFlowVoiceTest : public salon_test::SalonTest {};

TEST_P(SalonFlowPraiseTest, EachDrawPlaysItsLine) {
    const PraiseRow& row = GetParam();
    ASSERT_NE(open(2), nullptr);
    clearAudio();
    // The praises draw from two different generators, so the scripted number has to go to the one
    // this praise uses.
    if (row.lrand) {
        engine::Random::scriptLrand48({row.draw});
    } else {
        engine::Random::scriptArc4random({static_cast<uint32_t>(row.draw)});
    }
    (salon->*row.praise)(0);
    std::vector<std::string> expected;
    // This praise plays its particle sound before the spoken line, and the comparison below checks
    // that order too.
    if (row.praise == &C::Appriciation_sound) expected.push_back("Partical.mp3");
    expected.push_back(row.file);
    EXPECT_EQ(effectsPlayed(), expected);
}

INSTANTIATE_TEST_SUITE_P(Draws, SalonFlowPraiseTest, ::testing::ValuesIn(praiseRows()));

TEST_F(SalonFlowVoiceTest, SeededPraiseFollowsTheGeneratorAndReopensThePraiseGate) {
    ASSERT_NE(open(2), nullptr);
    const char* phase2[] = {"beautiful .mp3", "good .mp3", "great .mp3",
                            "it's lovely .mp3", "so nice of you .mp3", "nice choice .mp3"};
    // Seeding, drawing once and seeding again shows in advance the number the praise will draw.
    // Nothing else may draw between the second seed and the praise, or the two would differ.
    engine::Random::seed(4242);
    const long first = engine::Random::lrand48();
    engine::Random::seed(4242);
    clearAudio();
    // Closed by hand, so that the 1 seen later can only come from the timer the praise starts.
    salon->praiseAllowed = 0;
    salon->Appriciation_sound();
    ASSERT_EQ(effectsPlayed().size(), 2u);
    // Entry 0 is the particle sound, so the spoken line is entry 1.
    EXPECT_EQ(effectsPlayed()[1], phase2[first % 6]);

    advance(0.9);
    EXPECT_EQ(salon->praiseAllowed, 0);
    advance(0.2);
    EXPECT_EQ(salon->praiseAllowed, 1) << "sound_var_tap 1 s after the praise";
}

// Voice prompts ----------------------------------------------------------------------

struct PromptRow {
    void (C::*prompt)(float);
    const char* file;
    int C::*flag;
};

// The brush row must stay last: the end of the test below reads the final two audio events and
// expects them to be its own.
const PromptRow kPhase1Prompts[] = {
    {&C::before_sampoo_sound, "apply the shampoo .mp3", &C::shampooVoicePlayed},
    {&C::before_shower_sound, "tap on the shower .mp3", &C::showerVoicePlayed},
    {&C::before_hair_drayer_sound, "now dry her hair with the dryer .mp3", &C::dryerVoicePlayed},
    {&C::before_comb_sound, "tap the comb .mp3", &C::combVoicePlayed},
    {&C::take_cessior_sound, "take the scissor and cut the kitty's hair .mp3", &C::scissorsVoicePlayed},
    {&C::before_spray_sound, "prinkle the spray to grow her hair .mp3", &C::sprayVoicePlayed},
    {&C::before_color_sound, "now color the hair .mp3", &C::colorVoicePlayed},
    {&C::before_hair_comb_sound, "now comb her hair properly .mp3", &C::brushVoicePlayed},
};

TEST_F(SalonFlowVoiceTest, PhaseOnePromptsPlayOncePerPhaseStart) {
    ASSERT_NE(open(1), nullptr);
    for (const PromptRow& row : kPhase1Prompts) {
        // The prompt is called twice after clearing, so a count of 1 shows that the flag kept the
        // second call silent.
        clearAudio();
        (salon->*row.prompt)(0);
        (salon->*row.prompt)(0);
        EXPECT_EQ(countEffect(row.file), 1) << row.file;
        EXPECT_EQ(salon->*row.flag, 1) << row.file;
    }
    // A new phase start clears the flags, so each line may be heard once more.
    salon->Phase1_Action();
    for (const PromptRow& row : kPhase1Prompts) {
        clearAudio();
        (salon->*row.prompt)(0);
        EXPECT_EQ(countEffect(row.file), 1) << row.file << " after a new start";
    }
    // The brush line silences whatever plays first.
    const auto& events = audioEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, engine::AudioEvent::Kind::StopAllEffects);
    EXPECT_EQ(events.back().file, "now comb her hair properly .mp3");
}

TEST_F(SalonFlowVoiceTest, PhaseTwoLinesShareTheVoiceGate) {
    ASSERT_NE(open(2), nullptr);
    clearAudio();
    // The curler line may repeat each time the gate has re-opened (1.5 s).
    EXPECT_NE(salon->gatedVoicePrompt("now curl her hair .mp3", 1.5f), 0u);
    // Zero means closed. A call that is refused returns 0 and plays nothing.
    EXPECT_EQ(salon->voiceGate, 0);
    EXPECT_EQ(salon->gatedVoicePrompt("let's straight her hair .mp3", 1.0f), 0u) << "gate closed";
    advance(1.4);
    EXPECT_EQ(salon->gatedVoicePrompt("now curl her hair .mp3", 1.5f), 0u);
    // Now 1.6 s after the first line. The calls refused at 0 and 1.4 s did not restart the 1.5 s
    // wait, or the gate would still be closed.
    advance(0.2);
    EXPECT_EQ(salon->voiceGate, 1);
    EXPECT_NE(salon->gatedVoicePrompt("now curl her hair .mp3", 1.5f), 0u);
    EXPECT_EQ(countEffect("now curl her hair .mp3"), 2);
    EXPECT_EQ(countEffect("let's straight her hair .mp3"), 0);
    // Lets the gate open again after the repeat, so the ribbon line starts from an open one.
    advance(1.6);

    // The ribbon line is said once per start, but still closes the gate for 1.1 s.
    EXPECT_NE(salon->gatedVoicePrompt("select the hair band for kitty .mp3", 1.1f, &salon->ribbonVoicePlayed), 0u);
    EXPECT_TRUE(salon->ribbonVoicePlayed);
    advance(1.2);
    // The gate is open again after 1.2 s, so it is the flag that silences this call. It still
    // closes the gate for another 1.1 s, which the checks at 1.0 and 1.2 s confirm.
    EXPECT_EQ(salon->gatedVoicePrompt("select the hair band for kitty .mp3", 1.1f, &salon->ribbonVoicePlayed), 0u);
    EXPECT_EQ(salon->voiceGate, 0);
    EXPECT_EQ(countEffect("select the hair band for kitty .mp3"), 1);
    advance(1.0);
    EXPECT_EQ(salon->voiceGate, 0);
    advance(0.2);
    EXPECT_EQ(salon->voiceGate, 1);
}

TEST_F(SalonFlowVoiceTest, OpeningLineOnlyUntilTheFirstToolCompletes) {
    ASSERT_NE(open(1), nullptr);
    // Stops just short of the 1.2 s at which the line is due, so a line that comes too early is
    // caught as well.
    advance(1.1);
    EXPECT_EQ(countEffect("aw the kitty is so dirty can you clean her.mp3"), 0);
    advance(0.2);
    EXPECT_EQ(countEffect("aw the kitty is so dirty can you clean her.mp3"), 1) << "1.2 s after the start";

    // Set before the new start. The 3 s wait is well past the 1.2 s delay, so a line still
    // scheduled would have raised the count to 2.
    salon->firstToolDone = true;
    salon->Phase2_Action();
    advance(3);
    EXPECT_EQ(countEffect("aw the kitty is so dirty can you clean her.mp3"), 1) << "silent once a tool completed";
}

TEST_F(SalonFlowVoiceTest, StylerSoundsStaySilentWithNothingLeftToStyle) {
    ASSERT_NE(open(2), nullptr);
    struct Row {
        const char* what;
        void (C::*sound)(float);
        int left, right;  // curl states for the curler, hair styles for the straightener
        bool plays;
    };
    const Row rows[] = {
        {"curler, both curly", &C::p2_curveSound, 2, 2, false},
        {"curler, one side left", &C::p2_curveSound, 2, 0, true},
        {"straightener, both straight", &C::startFaceSound, 1, 1, false},
        {"straightener, one curly side", &C::startFaceSound, 1, 2, true},
    };
    for (const Row& row : rows) {
        clearAudio();
        // Both the curl states and the hair styles get the row's values, so one pair of columns
        // serves either sound, whichever of the two it looks at.
        salon->curlStateLeft = salon->hairStyleLeft = row.left;
        salon->curlStateRight = salon->hairStyleRight = row.right;
        (salon->*row.sound)(0);
        // Both tools share this sound file, so the row alone tells them apart.
        EXPECT_EQ(countEffect("straighter.mp3"), row.plays ? 1 : 0) << row.what;
    }
}

TEST_F(SalonFlowVoiceTest, CompletionParticleBurstsWhereTheEffectHappened) {
    ASSERT_NE(open(1), nullptr);
    clearAudio();
    engine::ParticleSystem* burst = salon->completionParticle({385, 844}, 10);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFile(), "Tool_Completion.plist");
    EXPECT_EQ(burst->getParent(), salon);
    EXPECT_EQ(burst->getZOrder(), 10);
    expectAt(burst, {385, 844}, "burst");
    EXPECT_FLOAT_EQ(burst->getScaleX(), POSX());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"particle 2.mp3"});

    // Every later completion is a burst of its own beside the running ones, and
    // each leaves the layer once its last particle has died.
    const auto bursts = [this] { return salon_test::particlesOf(salon, "Tool_Completion.plist"); };
    for (int use = 0; use < 5; ++use) {
        engine::ParticleSystem* next = salon->completionParticle({400, 800}, 40);
        ASSERT_NE(next, burst);
        EXPECT_EQ(next->getZOrder(), 40);
        expectAt(next, {400, 800}, "later burst");
        tick();
    }
    // The first burst and the five later ones are all still there, since only five frames have
    // passed.
    EXPECT_EQ(bursts(), 6);
    EXPECT_GT(burst->getParticleCount(), 0) << "the first burst goes on";
    EXPECT_EQ(countEffect("particle 2.mp3"), 6);
    // Long enough for the newest burst to end as well, so none of the six may remain.
    advance(2.0);
    EXPECT_EQ(bursts(), 0);

    salon->Drop_Water_Sound();
    salon->Stop_Sound();
    EXPECT_EQ(effectsPlayed().back(), "Phase3_water drops.mp3");
    EXPECT_EQ(audioEvents().back().kind, engine::AudioEvent::Kind::StopAllEffects);
}

}  // namespace
