/*
 * Checks the rules for static Java calls without a Java VM: a RecordingJavaBridge answers from the
 * methods and string results a test registers. A call goes straight to the fake, or through
 * JavaBridge::instance() once setInstance() has installed it, and leaves an entry in the fake's
 * calls whether or not it was found. The fixture's seen_ and logs_ hold what the observer and the
 * log received. They tell a missing method, which is observed without a log line, from a call that
 * misfits its signature, which is logged.
 */
#include <gtest/gtest.h>

#include "engine/platform/JavaBridge.h"
#include "harness/JavaCallFixture.h"

using engine::JavaBridge;
using engine::JavaCall;
using engine::RecordingJavaBridge;

namespace {

const std::string kActivity = "com/pelmora/mirrowen/Mirrowen";
const std::string kSelf = "()Lcom/pelmora/mirrowen/Mirrowen;";
const std::string kTakesString = "(Ljava/lang/String;)V";

class JavaBridgeTest : public JavaCallFixture {};

TEST_F(JavaBridgeTest, RecordingBridgeFindsOnlyAddedMethods) {
    RecordingJavaBridge fake;
    fake.addMethod(kActivity, "showMore", kSelf);
    fake.addMethod(kActivity, "call_multilang", kTakesString);
    JavaBridge::setInstance(&fake);
    JavaBridge& bridge = JavaBridge::instance();

    EXPECT_TRUE(bridge.callStaticObject(kActivity, "showMore", kSelf));
    EXPECT_FALSE(bridge.callStaticObject(kActivity, "hideMore", kSelf));
    EXPECT_FALSE(bridge.callStaticObject(kActivity, "showMore", "()V"));  // other signature
    EXPECT_TRUE(bridge.callStaticVoid(kActivity, "call_multilang", kTakesString, {"19"}));
    // Misses are recorded too, so the index is the order of the calls above: 1 is hideMore, 3 is
    // call_multilang. ASSERT stops the test before calls[3] could be read out of range.
    ASSERT_EQ(fake.calls.size(), 4u);
    EXPECT_EQ(fake.calls[3].args, std::vector<std::string>{"19"});
    EXPECT_TRUE(fake.calls[3].found);
    EXPECT_FALSE(fake.calls[1].found);
    ASSERT_EQ(seen_.size(), 4u);  // the observer sees found and missing calls
    EXPECT_EQ(seen_[1].method, "hideMore");
    EXPECT_FALSE(seen_[1].found);
    EXPECT_TRUE(logs_.empty());
}

// A found method called with arguments or a return kind its signature does not
// have would make the real bridge read garbage: both bridges skip it with a log line.
TEST_F(JavaBridgeTest, CallsThatDoNotFitTheSignatureAreSkipped) {
    struct Case {
        const char* sig;
        std::vector<std::string> args;
        bool object;
    };
    // The first two rows pass no string and two strings where one is declared; the third passes a
    // string where an int is. The last two signatures are malformed: one has no closing
    // parenthesis, one is empty.
    const Case cases[] = {
        {"(Ljava/lang/String;)V", {}, false},
        {"(Ljava/lang/String;)V", {"a", "b"}, false},
        {"(I)V", {"1"}, false},
        {"()Ljava/lang/Object;", {}, false},  // void call of an object method
        {"()V", {}, true},                    // object call of a void method
        {"(Ljava/lang/String;", {"a"}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        RecordingJavaBridge fake;
        // Registered under the very signature the call uses, so only the misfit can make the call
        // fail.
        fake.addMethod("C", "m", c.sig);
        logs_.clear();
        bool ok = c.object ? fake.callStaticObject("C", "m", c.sig, c.args) : fake.callStaticVoid("C", "m", c.sig, c.args);
        EXPECT_FALSE(ok) << c.sig;
        EXPECT_FALSE(fake.calls.back().found) << c.sig;
        EXPECT_EQ(logs_.size(), 1u) << c.sig;
    }
    RecordingJavaBridge fake;
    // The fitting counterpart: two strings for two parameters, and an array return counts as an
    // object.
    fake.addMethod("C", "m", "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;");
    EXPECT_TRUE(fake.callStaticObject("C", "m", "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;", {"a", "b"}));
}

TEST_F(JavaBridgeTest, RecordingBridgeStringResults) {
    RecordingJavaBridge fake;
    const std::string sig = "()Ljava/lang/String;";
    EXPECT_EQ(fake.callStaticString("Util", "getCurrentLanguage", sig), std::nullopt);
    fake.setStringResult("Util", "getCurrentLanguage", "fr");
    EXPECT_EQ(fake.callStaticString("Util", "getCurrentLanguage", sig), "fr");
    fake.setStringResult("Util", "getCurrentLanguage", "de");
    EXPECT_EQ(fake.callStaticString("Util", "getCurrentLanguage", sig), "de");
    EXPECT_EQ(fake.callStaticString("Util", "getCurrentLanguage", "()V"), std::nullopt);
    fake.addMethod("Util", "other", sig);
    // A method added without a string result is found and gives an empty string, not nullopt.
    EXPECT_EQ(fake.callStaticString("Util", "other", sig), "");
    EXPECT_EQ(fake.calls.size(), 5u);
}

TEST_F(JavaBridgeTest, WithoutAVirtualMachineEveryCallIsSkipped) {
    JavaBridge& bridge = JavaBridge::instance();  // none installed
    EXPECT_FALSE(bridge.callStaticObject(kActivity, "hideMore", kSelf));
    EXPECT_FALSE(bridge.callStaticVoid("analytics", "sendScreen", kTakesString, {"Mirrowen_PaintView"}));
    EXPECT_EQ(bridge.callStaticString("util", "getCurrentLanguage", "()Ljava/lang/String;"), std::nullopt);
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[1].args, std::vector<std::string>{"Mirrowen_PaintView"});
    for (const JavaCall& c : seen_) EXPECT_FALSE(c.found);
    EXPECT_TRUE(logs_.empty());

    RecordingJavaBridge fake;
    JavaBridge::setInstance(&fake);
    EXPECT_EQ(&JavaBridge::instance(), &fake);
    // Null uninstalls the fake, and instance() has to return the same default object as at the
    // start.
    JavaBridge::setInstance(nullptr);
    EXPECT_EQ(&JavaBridge::instance(), &bridge);
}

}  // namespace
