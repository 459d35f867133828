// Device language lookup, the device-to-app mapping, and stored choices.
#include <climits>
#include <map>
#include <ostream>
#include <string>

#include "GameApplication.h"
#include "LanguageTable.h"
#include "demoClass.h"
#include "harness/Harness.h"

namespace {

// One row of the lookup table: the code the faked Java side returns, the index it has in the
// device table, and the app language that index maps to. The two numberings differ: "fr" is 19 on
// the device side and 1 on the app side.
struct CodeCase {
    const char* code;
    int deviceIndex;
    int appIndex;
};

// Must stay in the namespace of CodeCase, because googletest finds it by argument-dependent
// lookup. Without it a failing row would be shown as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code \"" << c.code << "\""; }

class DeviceLanguageTest : public harness::HeadlessParamTest<CodeCase> {};

TEST_P(DeviceLanguageTest, CodeGivesTableIndexAndAppIndex) {
    const CodeCase& c = GetParam();
    // The answer has to be in place before the application asks for the language.
    java().setStringResult(kEngineHelperClass, kDeviceLanguageMethod, c.code);
    GameApplication app;
    EXPECT_EQ(app.getCurrentLanguageID(), c.deviceIndex);
    EXPECT_EQ(app.getCurrentLanguage(), c.deviceIndex);
    EXPECT_EQ(appLanguageIndexForDevice(c.deviceIndex), c.appIndex);
    // back() on an empty vector is undefined, so the test stops here if no Java call was made.
    ASSERT_FALSE(javaCalls().empty());
    // The JNI signature of a method that takes no arguments and returns a String.
    EXPECT_EQ(javaCalls().back().signature, "()Ljava/lang/String;");
}

// "ad" sits at index 0, so 0 is a real match and not a sign of failure. Codes are matched whole
// and by case: "en_US", "FR", "fra", "f" and the empty string all end at 13, the index of "en",
// and from there at app language 10.
INSTANTIATE_TEST_SUITE_P(Codes, DeviceLanguageTest,
                         ::testing::Values(CodeCase{"ad", 0, 10}, CodeCase{"ar", 2, 8}, CodeCase{"de", 10, 2},
                                           CodeCase{"en", 13, 10}, CodeCase{"es", 15, 3}, CodeCase{"fr", 19, 1},
                                           CodeCase{"hi", 21, 9}, CodeCase{"hr", 22, 10}, CodeCase{"ja", 26, 6},
                                           CodeCase{"ko", 29, 5}, CodeCase{"lv", 31, 10}, CodeCase{"nl", 34, 7},
                                           CodeCase{"ru", 41, 4}, CodeCase{"th", 49, 10}, CodeCase{"zh", 54, 0},
                                           CodeCase{"en_US", 13, 10}, CodeCase{"FR", 13, 10}, CodeCase{"", 13, 10},
                                           CodeCase{"fra", 13, 10}, CodeCase{"f", 13, 10},
                                           CodeCase{"xx", 13, 10}));

TEST(LanguageTableTest, TenDeviceLanguagesMapOntoTheTenNonEnglishAppLanguages) {
    const std::map<std::string, int> expected = {{"zh", 0}, {"fr", 1}, {"de", 2}, {"es", 3}, {"ru", 4},
                                                 {"ko", 5}, {"ja", 6}, {"nl", 7}, {"ar", 8}, {"hi", 9}};
    // Walks the whole device table. If a code stood in it twice, the lookup could return just one
    // of the two positions and the check at the other would fail.
    for (int i = 0; i < kDeviceLanguageCount; ++i) {
        std::string code(kDeviceLanguageCodes[static_cast<size_t>(i)]);
        EXPECT_EQ(deviceLanguageIndexForCode(code), i) << code;  // codes are unique
        auto it = expected.find(code);
        EXPECT_EQ(appLanguageIndexForDevice(i), it == expected.end() ? kAppEnglish : it->second) << code;
    }
    // The last row of the table is "zh" at 54, so -1 and 55 are the nearest indexes outside it.
    // The two extremes catch index arithmetic that would overflow.
    for (int outside : {-1, 55, INT_MIN, INT_MAX}) EXPECT_EQ(appLanguageIndexForDevice(outside), kAppEnglish);
}

class DeviceLanguageMissingTest : public harness::HeadlessTest {};

TEST_F(DeviceLanguageMissingTest, MissingJavaMethodReadsAsEnglish) {
    GameApplication app;
    EXPECT_EQ(app.getCurrentLanguageID(), kDeviceLanguageEnglish);
    // Guards the [0] below, and shows that the language was asked for once. The attempt is
    // recorded even though the method was not found.
    ASSERT_EQ(javaCalls().size(), 1u);
    EXPECT_FALSE(javaCalls()[0].found);
    EXPECT_EQ(javaCalls()[0].classPath, kEngineHelperClass);
}

struct StoredCase {
    int stored;
    int used;
    bool logs;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << "stored " << c.stored; }

class StoredLanguageTest : public harness::HeadlessParamTest<StoredCase> {};

TEST_P(StoredLanguageTest, OutOfRangeStoredChoiceFallsBackToEnglish) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(appLanguageIndexFromStore(c.stored), c.used);
    // Compared with the flag in both directions, so a valid choice must also stay out of the log.
    EXPECT_EQ(findLog("out of range, using English"), c.logs);
}

// 10 is the last index accepted and 11 the first refused. 19 would be "fr" in the device table,
// but a stored choice uses the app numbering, so it falls back to 10.
INSTANTIATE_TEST_SUITE_P(Values, StoredLanguageTest,
                         ::testing::Values(StoredCase{0, 0, false}, StoredCase{6, 6, false},
                                           StoredCase{10, 10, false}, StoredCase{11, 10, true},
                                           StoredCase{-1, 10, true}, StoredCase{INT_MIN, 10, true},
                                           StoredCase{19, 10, true}));

}  // namespace
