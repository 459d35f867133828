// The JNI module in a process that no Java VM loaded (a desktop build): every
// bridge call is skipped and the Java store answers defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JavaSettingsStore.h"
#include "engine/jni/Jni.h"
#include "engine/jni/JniBridge.h"
#include "engine/services/UserDefault.h"
#include "harness/JavaCallFixture.h"

using engine::JavaCall;

namespace {

// Runs the JNI layer with no Java VM and checks that it degrades quietly. The fixture gathers
// bridge calls in seen_ and log lines in logs_, and the tests compare both with what the calls
// returned. A skipped call is still reported, marked as not found, while the settings store logs
// once and falls back to the caller's defaults.
class JniWithoutVmTest : public JavaCallFixture {};

TEST_F(JniWithoutVmTest, EveryBridgeCallIsSkipped) {
    ASSERT_EQ(engine::Jni::getJavaVM(), nullptr);
    EXPECT_EQ(engine::Jni::getEnv(), nullptr);
    EXPECT_EQ(engine::Jni::jstringToString(nullptr, nullptr), "");
    EXPECT_EQ(engine::Jni::newString(nullptr, "text"), nullptr);
    engine::JniBridge bridge;
    EXPECT_FALSE(bridge.callStaticObject("com/pelmora/mirrowen/Mirrowen", "hideMore", "()Ljava/lang/Object;"));
    EXPECT_FALSE(bridge.callStaticVoid("analytics", "sendScreen", "(Ljava/lang/String;)V", {"Mirrowen_PaintView"}));
    EXPECT_EQ(bridge.callStaticString("util", "getCurrentLanguage", "()Ljava/lang/String;"), std::nullopt);
    // Only the three bridge calls are recorded; the direct Jni helpers above leave no entry. Index
    // 1 is the second call, with its argument intact.
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[1].args, std::vector<std::string>{"Mirrowen_PaintView"});
    for (const JavaCall& c : seen_) EXPECT_FALSE(c.found);
    EXPECT_TRUE(logs_.empty());
}

// The Java store says so once and answers defaults.
TEST_F(JniWithoutVmTest, JavaStoreAnswersDefaults) {
    engine::UserDefault store;
    store.setStore(std::make_unique<engine::JavaSettingsStore>("com/pelmora/engine/GameHelper"));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no Java VM"), std::string::npos) << logs_[0];
    // The write is dropped: the next read returns its own default 1, not 4, and hasKey stays
    // false.
    store.setIntegerForKey("levelNoSeq", 4);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 1), 1);
    EXPECT_EQ(store.getStringForKey("name", "d"), "d");
    EXPECT_TRUE(store.getBoolForKey("b", true));
    EXPECT_FALSE(store.hasKey("levelNoSeq"));
    EXPECT_FALSE(store.flush());
    // Still the one line from setStore: the failed write, reads and flush add none.
    EXPECT_EQ(logs_.size(), 1u);
}

}  // namespace
