#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::path(::testing::TempDir()) / "userdefault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        path_ = (dir_ / "settings.txt").string();
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> logs_;
};

// Keys and values that a naive line format would get wrong.
TEST_F(UserDefaultTest, EveryTypeAndAwkwardTextSurviveAReload) {
    const std::vector<std::string> texts = {
        "", "plain", "two words", "line\nbreak", "a=b", "100%", "%41", "tab\tcr\r", " lead and trail ",
        std::string("nul\0byte", 8), "caf\xc3\xa9", "end 0 0000000000000000", "s x y",
    };
    {
        UserDefault store;
        store.setFilePath(path_);
        for (size_t i = 0; i < texts.size(); ++i) {
            store.setStringForKey(texts[i], texts[(i + 1) % texts.size()]);
        }
        store.setBoolForKey("IsFirstTime", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("levelNoSeq", 4);
        store.setIntegerForKey("min", std::numeric_limits<int>::min());
        store.setIntegerForKey("max", std::numeric_limits<int>::max());
        store.setFloatForKey("Scale_Ratio", 0.93f);
        store.setFloatForKey("tiny", 1e-40f);  // subnormal
        store.setFloatForKey("neg", -123456.789f);
        store.setFloatForKey("inf", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.flush());
    }
    logs_.clear();
    UserDefault back;
    back.setFilePath(path_);
    EXPECT_TRUE(logs_.empty()) << logs_.front();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back.getStringForKey(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    }
    EXPECT_TRUE(back.getBoolForKey("IsFirstTime"));
    EXPECT_FALSE(back.getBoolForKey("off", true));
    EXPECT_EQ(back.getIntegerForKey("levelNoSeq"), 4);
    EXPECT_EQ(back.getIntegerForKey("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(back.getIntegerForKey("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(back.getFloatForKey("Scale_Ratio"), 0.93f);
    EXPECT_EQ(back.getFloatForKey("tiny"), 1e-40f);
    EXPECT_EQ(back.getFloatForKey("neg"), -123456.789f);
    EXPECT_EQ(back.getFloatForKey("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(back.values().size(), texts.size() + 9);
}

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesReadAsTheCallersDefault) {
    UserDefault store;
    store.setFilePath(path_);
    EXPECT_FALSE(store.getBoolForKey("IsFirstTime"));
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 0);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store.getStringForKey("name"), "");
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq", 7), 7);
    store.setIntegerForKey("n", 1);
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
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", -3);
    store.setFloatForKey("f", 0.93f);
    store.setFloatForKey("g", 1.0f);
    store.setStringForKey("s", "x y");
    const std::vector<std::pair<std::string, std::string>> want = {
        {"b", "true"}, {"b", "true"}, {"i", "-3"}, {"f", "0.93"}, {"g", "1"}, {"s", "x y"}};
    EXPECT_EQ(seen, want);
}

struct BrokenFile {
    const char* name;
    std::string text;
    const char* why;  // expected in the log line
};

std::string validText() {
    std::map<std::string, UserDefault::Value> v = {
        {"IsFirstTime", true}, {"levelNoSeq", 3}, {"Scale_Ratio", 0.5f}, {"name", std::string("a b")}};
    return UserDefault::serialize(v);
}

std::string flipped(std::string s, size_t at) {
    s[at] ^= 0x01;
    return s;
}

class UserDefaultBrokenFileTest : public UserDefaultTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(UserDefaultBrokenFileTest, LogsOneLineStartsFromDefaultsAndIsReplacedOnFlush) {
    write(path_, GetParam().text);
    UserDefault store;
    store.setFilePath(path_);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find(path_), std::string::npos) << logs_[0];
    EXPECT_NE(logs_[0].find(GetParam().why), std::string::npos) << logs_[0];
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 0);

    store.setIntegerForKey("levelNoSeq", 1);
    ASSERT_TRUE(store.flush());
    std::map<std::string, UserDefault::Value> back;
    ASSERT_TRUE(UserDefault::parse(read(path_), back));
    EXPECT_EQ(back.size(), 1u);
    EXPECT_EQ(std::get<int>(back.at("levelNoSeq")), 1);
}

const std::string kValid = validText();

INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultBrokenFileTest,
    ::testing::Values(
        BrokenFile{"Empty", "", "empty"},
        BrokenFile{"HeaderOnly", "salon-settings 1\n", "truncated"},
        BrokenFile{"CutInsideALine", kValid.substr(0, kValid.find("levelNoSeq") + 5), "truncated"},
        BrokenFile{"EndLineLost", kValid.substr(0, kValid.find("end ")), "truncated"},
        BrokenFile{"EndLineCut", kValid.substr(0, kValid.size() - 3), "truncated"},
        BrokenFile{"NoFinalNewline", kValid.substr(0, kValid.size() - 1), "truncated"},
        BrokenFile{"FlippedValue", flipped(kValid, kValid.find("levelNoSeq 3") + 11), "corrupt"},
        BrokenFile{"EntryDropped", [] { std::string s = kValid; return s.erase(s.find("i levelNoSeq"), 15); }(),
                   "corrupt"},
        BrokenFile{"OtherFormat", "<?xml version=\"1.0\"?>\n<map/>\n", "corrupt"},
        BrokenFile{"NewerVersion", "salon-settings 2\n" + kValid.substr(kValid.find('\n') + 1), "corrupt"},
        BrokenFile{"TrailingData", kValid + "b x 1\n", "corrupt"},
        BrokenFile{"Binary", std::string("\x00\xff\x10\n\x7f", 5), "corrupt"},
        BrokenFile{"CrLf", [] {
            std::string s;
            for (char c : kValid) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
            return s;
        }(), "corrupt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, MissingFileLogsOnceAndStartsEmpty) {
    UserDefault store;
    store.setFilePath(path_);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no settings file"), std::string::npos) << logs_[0];
    EXPECT_TRUE(store.values().empty());
}

TEST_F(UserDefaultTest, ParseRejectsLinesThatTheWriterNeverProduces) {
    // Lines are checked before the end line, so each of these fails on itself.
    const std::vector<std::string> bodies = {
        "i k 99999999999", "i k 1.5", "i k ", "b k 2", "b k true", "f k x", "f k 1e99", "s k a b",
        "s k %4", "s k %zz", "x k 1", "ik 1", "i k", "s k \x01", "i  k 1", "b k 1\nb k 0",
    };
    for (const std::string& body : bodies) {
        std::map<std::string, UserDefault::Value> out = {{"kept", 1}};
        std::string error;
        EXPECT_FALSE(UserDefault::parse("salon-settings 1\n" + body + "\nend 1 0000000000000000\n", out, &error))
            << body;
        EXPECT_NE(error.find("bad line"), std::string::npos) << body << ": " << error;
        EXPECT_EQ(out.size(), 1u) << "output touched on failure: " << body;
    }
}

TEST_F(UserDefaultTest, FlushWritesAtomicallyOverAStaleTempFile) {
    write(path_ + ".tmp", std::string(100000, 'x'));  // left by a killed flush
    UserDefault store;
    store.setFilePath(path_);
    store.setIntegerForKey("levelNoSeq", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    std::map<std::string, UserDefault::Value> back;
    ASSERT_TRUE(UserDefault::parse(read(path_), back));
    EXPECT_EQ(std::get<int>(back.at("levelNoSeq")), 2);
}

TEST_F(UserDefaultTest, FlushCreatesTheFolderAndReportsFailure) {
    UserDefault store;
    store.setFilePath((dir_ / "new" / "deeper" / "settings.txt").string());
    store.setBoolForKey("IsFirstTime", true);
    EXPECT_TRUE(store.flush());

    write((dir_ / "file").string(), "x");
    store.setFilePath((dir_ / "file" / "settings.txt").string());  // a file where the folder should be
    logs_.clear();
    store.setBoolForKey("IsFirstTime", true);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("could not save"), std::string::npos) << logs_[0];
    EXPECT_TRUE(store.getBoolForKey("IsFirstTime"));  // still in memory

    UserDefault unbound;
    logs_.clear();
    EXPECT_FALSE(unbound.flush());
    EXPECT_FALSE(unbound.flush());
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(UserDefaultTest, ResetForgetsFileAndValues) {
    UserDefault store;
    store.setFilePath(path_);
    store.setIntegerForKey("levelNoSeq", 3);
    ASSERT_TRUE(store.flush());
    store.reset();
    EXPECT_EQ(store.getFilePath(), "");
    EXPECT_FALSE(store.hasKey("levelNoSeq"));
    logs_.clear();
    EXPECT_FALSE(store.flush());
    store.setFilePath(path_);
    EXPECT_EQ(store.getIntegerForKey("levelNoSeq"), 3);
}

TEST(UserDefaultPath, DefaultFileIsInTheUsersDataFolder) {
    struct Env {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Env cases[] = {
        {"/data/x", "/home/u", "/data/x/salon/settings.txt"},
        {nullptr, "/home/u", "/home/u/.local/share/salon/settings.txt"},
        {"relative", "/home/u", "/home/u/.local/share/salon/settings.txt"},  // ignored when not absolute
    };
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Env& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1); else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(UserDefault::defaultFilePath(), c.want);
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// A child keeps growing and flushing the store; it is killed at unplanned
// moments. After each kill the file must hold one complete earlier state, at
// least as new as the last flush the child reported.
TEST_F(UserDefaultTest, KillDuringFlushesKeepsACompleteEarlierState) {
    std::mt19937 rng(20240607);
    int acknowledged = 0;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::setLogSink([](const std::string&) {});
            UserDefault store;
            store.setFilePath(path_);
            int n = store.getIntegerForKey("count");
            for (;;) {
                ++n;
                store.setStringForKey("key " + std::to_string(n) + "\n=", std::string(static_cast<size_t>(n % 40), '%'));
                store.setIntegerForKey("count", n);
                if (!store.flush()) ::_exit(2);
                if (::write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
            }
        }
        ::close(fds[1]);
        struct Reaper {  // never leave the child running when an assertion returns early
            pid_t pid;
            int fd;
            ~Reaper() {
                if (pid > 0) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
                ::close(fd);
            }
        } reaper{pid, fds[0]};
        int target = std::uniform_int_distribution<int>(20, 150)(rng);
        for (int got = 0; got < target; ++got) {
            int n = 0;
            ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            acknowledged = n;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;

        logs_.clear();
        UserDefault check;
        check.setFilePath(path_);
        ASSERT_TRUE(logs_.empty()) << "round " << round << ": " << logs_.front();
        int count = check.getIntegerForKey("count");
        ASSERT_GE(count, acknowledged) << "round " << round;
        ASSERT_EQ(check.values().size(), static_cast<size_t>(count) + 1);
        for (int i = 1; i <= count; ++i) {
            ASSERT_EQ(check.getStringForKey("key " + std::to_string(i) + "\n=", "missing"),
                      std::string(static_cast<size_t>(i % 40), '%'))
                << i;
        }
    }
}

}  // namespace
