// The store the game calls: defaults, the observer, and the backend behind it.
#include "SettingsFileFixture.h"
#include "engine/services/UserDefault.h"

using engine::UserDefault;

namespace {

class UserDefaultTest : public SettingsFileFixture {};

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesReadAsTheCallersDefault) {
    UserDefault store;
    store.setFilePath(path_);
    // Without a second argument the defaults are false, 0, 0.0 and the empty string.
    EXPECT_FALSE(store.getBoolForKey("IsFirstTime"));
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 0);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store.getStringForKey("name"), "");
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 7), 7);
    store.setIntegerForKey("n", 1);
    // A stored value is not converted to the type asked for: the integer 1 reads as false, as 2.5
    // and as "d", each being the default of that call. hasKey looks at the name alone and still
    // finds it.
    EXPECT_FALSE(store.getBoolForKey("n"));
    EXPECT_EQ(store.getFloatForKey("n", 2.5f), 2.5f);
    EXPECT_EQ(store.getStringForKey("n", "d"), "d");
    EXPECT_TRUE(store.hasKey("n"));
    EXPECT_FALSE(store.hasKey("m"));
    store.setFloatForKey("n", 0.5f);  // a write may change the type
    EXPECT_EQ(store.getFloatForKey("n"), 0.5f);
}

TEST_F(UserDefaultTest, ObserverSeesEveryWriteAsText) {
    UserDefault store;
    std::vector<std::pair<std::string, std::string>> seen;
    store.setObserver([&](const std::string& k, const std::string& v) { seen.emplace_back(k, v); });
    store.setBoolForKey("b", true);
    // Writing the value that is already there is reported again, so an observer cannot take a call
    // to mean a change.
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", -3);
    store.setFloatForKey("f", 0.93f);
    store.setFloatForKey("g", 1.0f);
    store.setStringForKey("s", "x y");
    // The text is the short form: 0.93f gives "0.93" without trailing zeros, 1.0f gives "1", and a
    // bool is spelled out as a word.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"b", "true"}, {"b", "true"}, {"i", "-3"}, {"f", "0.93"}, {"g", "1"}, {"s", "x y"}};
    EXPECT_EQ(seen, want);
}

// Every call reaches the backend in use, with the caller's default.
class ScriptedStore : public engine::SettingsStore {
public:
    // The list is only referenced, so it must outlive the store. That lets a test read the calls
    // after handing the store over.
    explicit ScriptedStore(std::vector<std::string>& calls) : calls_(calls) {}
    // Each getter answers with something made from the default but different from it, which shows
    // both that the default arrived and that the answer came back: false becomes true, 3 becomes
    // 4, 0.5 becomes 1.0 and "a" becomes "a!".
    bool getBoolForKey(const std::string& k, bool d) override { return note("getBool " + k, !d); }
    int getIntegerForKey(const std::string& k, int d) override { return note("getInt " + k, d + 1); }
    float getFloatForKey(const std::string& k, float d) override { return note("getFloat " + k, d * 2); }
    std::string getStringForKey(const std::string& k, const std::string& d) override {
        return note("getString " + k, d + "!");
    }
    void setBoolForKey(const std::string& k, bool v) override { note("setBool " + k, v); }
    void setIntegerForKey(const std::string& k, int v) override { note("setInt " + k, v); }
    void setFloatForKey(const std::string& k, float v) override { note("setFloat " + k, v); }
    // This setter alone puts the value into the recorded call. The 0 is there only because note
    // needs a result to deduce its type from.
    void setStringForKey(const std::string& k, const std::string& v) override { note("setString " + k + "=" + v, 0); }
    bool hasKey(const std::string& k) override { return note("hasKey " + k, true); }
    // Answers false so that a result made up by the front, rather than passed on, would be
    // noticed.
    bool flush() override { return note("flush", false); }

private:
    // Records first and then hands the result back, so an override can log and answer in one
    // expression.
    template <class T>
    T note(const std::string& call, T result) {
        calls_.push_back(call);
        return result;
    }
    std::vector<std::string>& calls_;
};

TEST_F(UserDefaultTest, TheBackendAnswersEveryCall) {
    std::vector<std::string> calls;
    std::vector<std::string> observed;
    UserDefault store;
    // Both lists are declared before the store, so they are still alive when it and the backend it
    // now owns are destroyed.
    store.setStore(std::make_unique<ScriptedStore>(calls));
    store.setObserver([&](const std::string& k, const std::string& v) { observed.push_back(k + "=" + v); });
    EXPECT_TRUE(store.getBoolForKey("IsFirstTime"));
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 3), 4);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio", 0.5f), 1.0f);
    EXPECT_EQ(store.getStringForKey("name", "a"), "a!");
    store.setBoolForKey("isAdColonyAdAvailable", true);
    store.setIntegerForKey("MyMultiLanguageID", 6);
    store.setFloatForKey("Scale_Ratio", 0.93f);
    store.setStringForKey("name", "b");
    EXPECT_TRUE(store.hasKey("x"));
    EXPECT_FALSE(store.flush());
    // The exact list shows one backend call for each call on the front, in the same order, with
    // nothing answered from a cache.
    EXPECT_EQ(calls, (std::vector<std::string>{"getBool IsFirstTime", "getInt levelNoSeq", "getFloat Scale_Ratio",
                                               "getString name", "setBool isAdColonyAdAvailable",
                                               "setInt MyMultiLanguageID", "setFloat Scale_Ratio", "setString name=b",
                                               "hasKey x", "flush"}));
    // The observer also runs when a backend does the storing, but for the four writes only: reads,
    // hasKey and flush do not reach it.
    EXPECT_EQ(observed, (std::vector<std::string>{"isAdColonyAdAvailable=true", "MyMultiLanguageID=6",
                                                  "Scale_Ratio=0.93", "name=b"}));

    // The scripted backend said yes to every hasKey, so the false below shows it is out of use.
    // Values can still be set and read back, but flush reports false.
    store.setStore(nullptr);  // memory only
    EXPECT_FALSE(store.hasKey("x"));
    store.setIntegerForKey("levelNoSeq", 2);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 2);
    EXPECT_FALSE(store.flush());
}

TEST_F(UserDefaultTest, ResetForgetsFileAndValues) {
    UserDefault store;
    store.setFilePath(path_);
    store.setIntegerForKey("levelNoSeq", 3);
    ASSERT_TRUE(store.flush());
    // Reset clears the values in memory and the path, so the next flush has nowhere to write and
    // returns false. The file itself stays: setting the path again brings back the 3.
    store.reset();
    EXPECT_FALSE(store.hasKey("levelNoSeq"));
    logs_.clear();
    EXPECT_FALSE(store.flush());
    store.setFilePath(path_);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 3);
}

}  // namespace
