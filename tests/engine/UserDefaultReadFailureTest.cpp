// A read that fails is not a missing key: the default comes back, but nothing
// worked out from it is written over what may be stored.
#include <gmock/gmock.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/UserDefault.h"
#include "harness/FailingSettingsStore.h"

using engine::UserDefault;
using harness::FailingSettingsStore;

namespace {

class UserDefaultReadFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        auto owned = std::make_unique<FailingSettingsStore>();
        backend = owned.get();
        backend->values = {{"levelNoSeq", 4}, {"name", std::string("cat")}};
        store.setStore(std::move(owned));
        store.setObserver([this](const std::string& k, const std::string& v) { written.push_back(k + "=" + v); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }
    UserDefault store;
    FailingSettingsStore* backend = nullptr;
    std::vector<std::string> logs, written;
};

TEST_F(UserDefaultReadFailureTest, AKeyWhoseReadFailedIsNotWrittenUntilAReadSucceeds) {
    backend->failing = {FailingSettingsStore::Int, FailingSettingsStore::String};
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 0), 0);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    EXPECT_TRUE(store.readFailed("levelNoSeq"));
    store.setIntegerForKey("levelNoSeq", 1);  // worked out from the default
    store.setIntegerForKey("levelNoSeq", 2);
    store.setStringForKey("name", "");
    EXPECT_EQ(backend->values["levelNoSeq"], engine::SettingsValue(4));
    EXPECT_EQ(backend->values["name"], engine::SettingsValue(std::string("cat")));
    EXPECT_TRUE(written.empty()) << written.front();
    EXPECT_THAT(logs, testing::ElementsAre("UserDefault: \"levelNoSeq\" is not written: its last read failed, so "
                                           "it may hold a value (logged once)"));

    // Other keys, and the same ones once a read of them succeeds, are written as ever.
    store.setIntegerForKey("MyMultiLanguageID", 6);
    backend->failing.clear();
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 0), 4);
    EXPECT_FALSE(store.readFailed("levelNoSeq"));
    store.setIntegerForKey("levelNoSeq", 5);
    EXPECT_EQ(backend->values["levelNoSeq"], engine::SettingsValue(5));
    EXPECT_TRUE(store.readFailed("name")) << "not read again yet";
    EXPECT_THAT(written, testing::ElementsAre("MyMultiLanguageID=6", "levelNoSeq=5"));
    EXPECT_EQ(logs.size(), 1u);
}

// A key that is truly missing reads as the default and is written as before.
TEST_F(UserDefaultReadFailureTest, AMissingKeyIsNoFailure) {
    EXPECT_FALSE(store.getBoolForKey("IsFirstTime"));
    EXPECT_FALSE(store.hasKey("IsFirstTime"));
    EXPECT_FALSE(store.readFailed("IsFirstTime"));
    store.setBoolForKey("IsFirstTime", true);
    EXPECT_EQ(backend->values["IsFirstTime"], engine::SettingsValue(true));

    // The file backend never fails a read.
    UserDefault file;
    EXPECT_EQ(file.getIntegerForKey("levelNoSeq", 3), 3);
    EXPECT_FALSE(file.readFailed("levelNoSeq"));
    EXPECT_TRUE(logs.empty());
}

}  // namespace
