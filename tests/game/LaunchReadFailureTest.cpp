// A store whose reads of one kind fail while progress is stored: the launch
// and a phase's finale leave the stored progress as it was.
#include <memory>
#include <string>

#include "GlobalState.h"
#include "NativeEntry.h"
#include "SalonFixture.h"
#include "harness/CaseName.h"
#include "harness/FailingSettingsStore.h"

namespace {

using harness::FailingSettingsStore;
using harness::PrintTo;

struct FailingCase {
    const char* name;
    FailingSettingsStore::Read failing;
    const char* logLine;  // the launch's, or null
};

const FailingCase kFailing[] = {
    {"Bool", FailingSettingsStore::Bool, "IsFirstTime could not be read: the first-run settings are left as they are"},
    {"Int", FailingSettingsStore::Int, nullptr},
    {"Float", FailingSettingsStore::Float, nullptr},
    {"String", FailingSettingsStore::String, nullptr},
    {"HasKey", FailingSettingsStore::Has, nullptr},
};

class LaunchReadFailureTest : public salon_test::SalonParamTest<FailingCase> {
protected:
    // A new process on a store holding progress and a language choice.
    FailingSettingsStore* launchOn(std::set<FailingSettingsStore::Read> failing) {
        newProcess();
        auto owned = std::make_unique<FailingSettingsStore>();
        FailingSettingsStore* store = owned.get();
        store->values = {{"IsFirstTime", true}, {"levelNoSeq", 4}, {"IsLocalAppLanguage", true},
                         {"MyMultiLanguageID", 6}};
        store->failing = std::move(failing);
        settings().setStore(std::move(owned));
        nativeSurfaceCreated(720, 1280);
        return store;
    }
    // Phase 1 played to its finale.
    void finishPhase1() {
        ASSERT_NE(open(1), nullptr);
        salon->p1StepCount = 5;
        ASSERT_TRUE(salon->runPhaseFinale(1, false));
    }
};

TEST_P(LaunchReadFailureTest, StoredProgressIsKept) {
    const FailingCase& c = GetParam();
    FailingSettingsStore* store = launchOn({c.failing});
    finishPhase1();
    EXPECT_EQ(store->values["IsFirstTime"], engine::SettingsValue(true));
    EXPECT_EQ(store->values["levelNoSeq"], engine::SettingsValue(4));
    EXPECT_EQ(store->values["IsLocalAppLanguage"], engine::SettingsValue(true));
    EXPECT_EQ(store->values["MyMultiLanguageID"], engine::SettingsValue(6));
    if (c.logLine) {
        EXPECT_EQ(countLog(c.logLine), 1);
    } else {
        EXPECT_EQ(countLog("IsFirstTime could not be read"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EachReadFailing, LaunchReadFailureTest, testing::ValuesIn(kFailing),
                         testing::PrintToStringParamName());

class LaunchReadFailureControlTest : public salon_test::SalonTest {};

// The same store with its reads working: the finale raises lower progress, and
// a truly missing first-run flag still starts the progress at 1.
TEST_F(LaunchReadFailureControlTest, AWorkingStoreIsWrittenAsBefore) {
    newProcess();
    auto owned = std::make_unique<FailingSettingsStore>();
    FailingSettingsStore* store = owned.get();
    settings().setStore(std::move(owned));
    nativeSurfaceCreated(720, 1280);
    EXPECT_EQ(store->values["IsFirstTime"], engine::SettingsValue(true));
    EXPECT_EQ(store->values["levelNoSeq"], engine::SettingsValue(1));
    ASSERT_NE(open(1), nullptr);
    salon->p1StepCount = 5;
    ASSERT_TRUE(salon->runPhaseFinale(1, false));
    EXPECT_EQ(store->values["levelNoSeq"], engine::SettingsValue(2));
    EXPECT_EQ(countLog("UserDefault:"), 0);
}

}  // namespace
