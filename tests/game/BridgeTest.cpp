// Calls to the Java side, the analytics facade, and the three callbacks that
// the Java side makes (banner room and video-ad events).
#include <string>
#include <vector>

#include "GlobalState.h"
#include "GoogleAnalytics.h"
#include "NativeEntry.h"
#include "demoClass.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace {

using harness::PrintTo;

const char* const kMirrowen = "com/pelmora/mirrowen/Mirrowen";
// In JNI notation this is a method without arguments that returns an object; the one below takes a
// string and returns nothing.
const char* const kReturnsMirrowen = "()Lcom/pelmora/mirrowen/Mirrowen;";
const char* const kTakesString = "(Ljava/lang/String;)V";

// The call is a plain function pointer, so the lambdas in the table cannot capture anything. The
// printed form of a row becomes part of the test name, so it has to be unique and made of letters,
// digits and underscores.
struct OutgoingCase {
    const char* name;
    void (*call)();
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<std::string> args;
};

// Different entry points may end in the same Java method: MainScreenOn and PopupOn both expect
// mainScreenTrue. Arguments are compared as text, so language 19 is expected as "19".
const OutgoingCase kOutgoing[] = {
    {"ShowMore", [] { demoClass::ZEPHPromotion_ShowMoreButton(); }, kMirrowen, "showMore", kReturnsMirrowen, {}},
    {"HideMore", [] { demoClass::ZEPHPromotion_HideMoreButton(); }, kMirrowen, "hideMore", kReturnsMirrowen, {}},
    {"MainScreenOn", [] { demoClass::setMainScreen(true); }, kMirrowen, "mainScreenTrue", kReturnsMirrowen, {}},
    {"MainScreenOff", [] { demoClass::setMainScreen(false); }, kMirrowen, "mainScreenFalse", kReturnsMirrowen, {}},
    {"PopupOn", [] { demoClass::ZEPHPromotion_ShowHomeScreenPopup(true); }, kMirrowen, "mainScreenTrue",
     kReturnsMirrowen, {}},
    {"GetInstance", [] { demoClass::getInstance(); }, kMirrowen, "getInstance", kReturnsMirrowen, {}},
    {"Language", [] { demoClass::My_LanguageCodeIs(19); }, kMirrowen, "call_multilang", kTakesString, {"19"}},
    {"FullScreenAd", [] { demoClass::ShowFullScreenAd(); }, kEngineActivityClass, "showInterstitialAd", "()V", {}},
    {"Tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-9"); }, kAnalyticsClass,
     "setTrackerWithTrackingId", kTakesString, {"UA-12345678-9"}},
    {"Screen", [] { GoogleAnalytics::sendScreen("Mirrowen_HelloWorld"); }, kAnalyticsClass, "sendScreen",
     kTakesString, {"Mirrowen_HelloWorld"}},
};

class OutgoingCallTest : public harness::HeadlessParamTest<OutgoingCase> {};

TEST_P(OutgoingCallTest, ReachesTheJavaMethodWithItsSignature) {
    const OutgoingCase& c = GetParam();
    // The method is registered under the exact class, name and signature of the row before the
    // call, so found can be true only if the caller uses all three.
    java().addMethod(c.classPath, c.method, c.signature);
    c.call();
    // This stops the test when nothing was recorded, since the next line takes the first element.
    ASSERT_EQ(javaCalls().size(), 1u);
    const engine::JavaCall& call = javaCalls()[0];
    EXPECT_EQ(call.classPath, c.classPath);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.signature, c.signature);
    EXPECT_EQ(call.args, c.args);
    EXPECT_TRUE(call.found);  // the call kind (object or void) fits the signature
    EXPECT_FALSE(findLog("does not fit"));
}

// Nothing is registered here. The attempt is still recorded, with found false, and the two groups
// differ in what they log: the analytics calls name the missing method in the Android log, the
// others leave it empty.
TEST_P(OutgoingCallTest, MissingMethodIsSkipped) {
    const OutgoingCase& c = GetParam();
    c.call();
    ASSERT_EQ(javaCalls().size(), 1u);
    EXPECT_FALSE(javaCalls()[0].found);
    bool analytics = std::string(c.classPath) == kAnalyticsClass;
    if (analytics) {
        ASSERT_FALSE(androidLogs().empty());
        // Only the last line is compared because sendScreen writes "called" before it looks the
        // method up, while the failure line comes at the end.
        const harness::AndroidLogLine& last = androidLogs().back();
        EXPECT_EQ(last.tag, "GoogleAnalyticsJni");
        EXPECT_EQ(last.priority, engine::ANDROID_LOG_DEBUG);
        EXPECT_EQ(last.text, std::string("Failed to find static method of ") + c.method);
    } else {
        EXPECT_TRUE(androidLogs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, OutgoingCallTest, ::testing::ValuesIn(kOutgoing), ::testing::PrintToStringParamName());

class AnalyticsLogTest : public harness::HeadlessTest {};

TEST_F(AnalyticsLogTest, SendScreenLogsCalledBeforeTheLookup) {
    GoogleAnalytics::sendScreen("Mirrowen_PaintView");
    ASSERT_EQ(androidLogs().size(), 2u);
    EXPECT_EQ(androidLogs()[0].text, "called");
    EXPECT_EQ(androidLogs()[0].tag, "GoogleAnalyticsJni");
    EXPECT_EQ(androidLogs()[1].text, "Failed to find static method of sendScreen");

    java().addMethod(kAnalyticsClass, "setTrackerWithTrackingId", kTakesString);
    // The two lines left by sendScreen have to go, or the check for an empty Android log below
    // would fail.
    clearLogs();
    GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-9");
    EXPECT_TRUE(androidLogs().empty());
    // The tracking id must not turn up in the ordinary log either, so every line is searched for
    // its prefix.
    for (const std::string& line : logs()) EXPECT_EQ(line.find("UA-"), std::string::npos) << line;
}

TEST_F(AnalyticsLogTest, GetInstanceLogsAroundTheCall) {
    // The Java method is not registered in this test, so both lines are expected even when the
    // lookup finds nothing.
    demoClass::getInstance();
    ASSERT_EQ(logs().size(), 2u);
    EXPECT_EQ(logs()[0], "Open Web View......");
    EXPECT_EQ(logs()[1], "Back Key Click");
}

// Banner room -------------------------------------------------------------------

class ScaleMyViewTest : public harness::HeadlessTest {
protected:
    void SetUp() override {
        settings().setBoolForKey("Ad_Gravity_Bottom", true);
        settings().setFloatForKey("Scale_Ratio", 1.0f);
        scene = run(engine::Scene::create());
        settings().setObserver([this](const std::string& key, const std::string&) { writes.push_back(key); });
        clearLogs();
    }
    void TearDown() override {
        settings().setObserver(nullptr);
        harness::HeadlessTest::TearDown();
    }
    // World y of the scene's top and bottom edges.
    float topY() const { return scene->convertToWorldSpace({384, 1024}).y; }
    float bottomY() const { return scene->convertToWorldSpace({384, 0}).y; }

    engine::Scene* scene = nullptr;
    std::vector<std::string> writes;
};

TEST_F(ScaleMyViewTest, BannerAtTheBottomShrinksTheSceneAboutItsTopEdge) {
    nativeScaleMyView("91");
    // The room is kept one larger than the text says, 91 + 1 = 92, and the scale is one more again
    // in hundredths: (92 + 1) / 100 = 0.93.
    EXPECT_EQ(ScalePixels, 92);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 0.93f);
    EXPECT_EQ(writes, std::vector<std::string>{"Scale_Ratio"});
    EXPECT_EQ(logs(), (std::vector<std::string>{"Scale : 0.930000", "Scale : 0.930000", "91 View Scale"}));

    // The shrinking is animated: a quarter of a second in, the scale lies between the old and the
    // new value, and after 0.6 in total it has arrived.
    advance(0.25);
    EXPECT_GT(scene->getScaleY(), 0.93f);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    advance(0.35);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.93f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(topY(), 1024.0f);
    // With the anchor on the top edge all the room opens below: the bottom edge rises by 1024 * (1
    // - 0.93), about 71.7. The width keeps its scale of 1.
    EXPECT_NEAR(bottomY(), 1024.0f * 0.07f, 1e-3);

    // The same room again changes nothing.
    writes.clear();
    clearLogs();
    nativeScaleMyView("91");
    // An unchanged scale starts no action and writes no setting. The scale is logged once instead
    // of twice, which is how the two paths can be told apart in the log.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(logs(), (std::vector<std::string>{"Scale : 0.930000", "91 View Scale"}));
}

TEST_F(ScaleMyViewTest, BannerAtTheTopKeepsTheBottomEdge) {
    settings().setBoolForKey("Ad_Gravity_Bottom", false);
    // Here 79 gives (79 + 2) / 100 = 0.81. The anchor moves to the bottom edge, so the room opens
    // at the top and the lower edge stays at 0.
    nativeScaleMyView("79");
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    advance(0.6);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.81f);
    EXPECT_FLOAT_EQ(bottomY(), 0.0f);
}

struct RoomCase {
    const char* text;
    int scalePixels;
    float scale;
};

// This text has spaces and quotes, which a test name may not contain, so the suite below keeps the
// default numbering and the text serves only as a description of the row.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << "text \"" << c.text << '"'; }

class ScaleMyViewFormulaTest : public harness::HeadlessParamTest<RoomCase> {};

TEST_P(ScaleMyViewFormulaTest, NumericTextFollowsTheFormula) {
    settings().setBoolForKey("Ad_Gravity_Bottom", true);
    engine::Scene* scene = run(engine::Scene::create());
    nativeScaleMyView(GetParam().text);
    EXPECT_EQ(ScalePixels, GetParam().scalePixels);
    advance(0.6);
    EXPECT_FLOAT_EQ(scene->getScaleY(), GetParam().scale);
    if (GetParam().scale != 1.0f) {
        EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), GetParam().scale);
    }
}

// The text is read up to the first character that is no digit, so leading spaces, a plus sign and
// a trailing "px" are accepted and "-0" counts as 0. Every row follows scale = (n + 2) / 100; for
// example 50 is kept as 51 and gives 0.52.
INSTANTIATE_TEST_SUITE_P(Rooms, ScaleMyViewFormulaTest,
                         ::testing::Values(RoomCase{"0", 1, 0.02f}, RoomCase{"91", 92, 0.93f},
                                           RoomCase{"98", 99, 1.0f}, RoomCase{"50", 51, 0.52f},
                                           RoomCase{"  42", 43, 0.44f}, RoomCase{"+5", 6, 0.07f},
                                           RoomCase{"91px", 92, 0.93f}, RoomCase{"-0", 1, 0.02f}));

struct BadRoomCase {
    const char* name;
    const char* text;
    const char* logPart;
};

class ScaleMyViewBadInputTest : public harness::HeadlessParamTest<BadRoomCase> {};

TEST_P(ScaleMyViewBadInputTest, IsLoggedAndIgnored) {
    settings().setBoolForKey("Ad_Gravity_Bottom", true);
    settings().setFloatForKey("Scale_Ratio", 1.0f);
    engine::Scene* scene = run(engine::Scene::create());
    nativeScaleMyView("91");
    advance(0.6);
    clearLogs();

    nativeScaleMyView(GetParam().text);
    advance(0.6);
    EXPECT_EQ(ScalePixels, 92);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.93f);
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 0.93f);
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find(GetParam().logPart), std::string::npos) << logs()[0];
}

// IntMax fits an int, but the room kept is one larger and would overflow, so it has to be refused
// too. A negative number too large for an int is reported as negative, not as out of range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScaleMyViewBadInputTest,
    ::testing::Values(BadRoomCase{"Null", nullptr, "is not a number"}, BadRoomCase{"Empty", "", "is not a number"},
                      BadRoomCase{"Word", "banner", "is not a number"}, BadRoomCase{"Sign", "-", "is not a number"},
                      BadRoomCase{"Negative", "-5", "negative value"},
                      BadRoomCase{"HugeNegative", "-99999999999999999999", "negative value"},
                      BadRoomCase{"Overflow", "99999999999", "out of range"},
                      BadRoomCase{"IntMax", "2147483647", "out of range"}),
    ::testing::PrintToStringParamName());

class ScaleMyViewEarlyTest : public harness::HeadlessTest {};

TEST_F(ScaleMyViewEarlyTest, BeforeAnySceneKeepsTheRoomAndSkipsTheScaling) {
    settings().setBoolForKey("Ad_Gravity_Bottom", true);
    nativeScaleMyView("91");
    EXPECT_EQ(ScalePixels, 92);
    EXPECT_TRUE(findLog("no running scene"));
    EXPECT_TRUE(findLog("91 View Scale"));
    EXPECT_FALSE(settings().hasKey("Scale_Ratio"));

    engine::Scene* scene = run(engine::Scene::create());
    nativeScaleMyView("91");
    advance(0.6);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.93f);
}

// Video ads -------------------------------------------------------------------

class VideoAdTest : public harness::HeadlessTest {};

TEST_F(VideoAdTest, CallbacksShowABoxAndStoreTheFlag) {
    using Box = std::pair<std::string, std::string>;
    nativeIsAdColonyAdAvailable();
    EXPECT_TRUE(settings().getBoolForKey("isAdColonyAdAvailable"));
    // A repeated event is not filtered out: it shows its box again, which is why the expected list
    // has the same entry twice.
    nativeIsAdColonyAdAvailable();
    nativeAdColonyVideoShown();
    EXPECT_FALSE(settings().getBoolForKey("isAdColonyAdAvailable"));
    EXPECT_EQ(messageBoxes(), (std::vector<Box>{{"AdColony ad Available", "AdColony ad Available"},
                                                {"AdColony ad Available", "AdColony ad Available"},
                                                {"AdColony Video Compelte", "AdColony Video Compelte"}}));
    // Flushed: a reload from the file sees the last value.
    settings().setBoolForKey("isAdColonyAdAvailable", true);
    // The true set just above is not flushed, so setting the path again must replace it with the
    // false that the video call-back left in the file.
    settings().setFilePath(settingsPath());
    EXPECT_TRUE(settings().hasKey("isAdColonyAdAvailable"));
    EXPECT_FALSE(settings().getBoolForKey("isAdColonyAdAvailable"));
}

}  // namespace
