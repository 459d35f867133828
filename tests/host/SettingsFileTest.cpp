// The desktop program's settings: the player's file, memory only, and the
// save at exit that names what it could not save.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "SettingsFile.h"
#include "engine/services/FileSettingsStore.h"
#include "harness/CaseName.h"
#include "harness/Harness.h"

namespace fs = std::filesystem;

namespace {

using harness::PrintTo;

// Checks where the player's settings are kept and what the exit reports when they cannot be. The
// path test changes the environment variables directly and puts them back. The exit tests run from
// a table: a case prepares the path, opens it or chooses memory, writes through the process-wide
// UserDefault instance, then compares status, error text and disk. The backend has to be chosen
// before the writes, since those go through UserDefault and not through the SettingsFile object.
TEST(SettingsFileTest, TheDefaultFileIsInTheUsersDataFolder) {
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
    // The environment belongs to the whole process, so the old values are copied before the loop;
    // otherwise later tests would see /home/u as HOME. An empty optional records a variable that
    // was not set, which restore unsets again.
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Env& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1); else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        // EXPECT, not ASSERT: a mismatch must not return early and skip the restoring below.
        EXPECT_EQ(SettingsFile::defaultPath(), c.want);
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// What is at the settings path, what the run writes, and what the exit says.
struct ExitCase {
    const char* name;
    bool folderAtPath;  // a file that can't be read: never overwritten
    bool inMemory;
    std::vector<std::pair<std::string, std::string>> writes;
    int status;
    std::string message;  // PATH stands for the settings path
};

const ExitCase kExitCases[] = {
    {"Saved", false, false, {{"levelNoSeq", "4"}}, 0, ""},
    {"NothingWrittenNothingLost", true, false, {}, 0, ""},
    {"WritesLost", true, false, {{"levelNoSeq", "4"}, {"name", "cat"}}, SettingsFile::kNotSavedStatus,
     "salon: settings not saved to PATH (it cannot be read: not a regular file; left as it is); lost: "
     "levelNoSeq = 4, name = cat\n"},
    {"UnprintableTextShownAsQuestionMarks", true, false, {{"a\nb", "x\ty\x1b"}}, SettingsFile::kNotSavedStatus,
     "salon: settings not saved to PATH (it cannot be read: not a regular file; left as it is); lost: a?b = x?y?\n"},
    {"MemoryOnlyByChoice", false, true, {{"levelNoSeq", "4"}}, 0,
     "salon: settings are kept in memory only (no --settings PATH); nothing is saved\n"},
};

class SettingsFileExitTest : public harness::HeadlessParamTest<ExitCase> {
protected:
    // What `body` writes on the error stream.
    static std::string errorOutput(const std::function<void(std::FILE*)>& body) {
        char* text = nullptr;
        size_t size = 0;
        // open_memstream allocates the buffer and updates text and size on a flush or close, so
        // both are read only after fclose. The caller owns the buffer, hence the free once it is
        // copied.
        std::FILE* err = ::open_memstream(&text, &size);
        body(err);
        std::fclose(err);
        std::string out(text, size);
        std::free(text);
        return out;
    }
};

TEST_P(SettingsFileExitTest, SavesOrNamesWhatIsLost) {
    const ExitCase& c = GetParam();
    // Only folderAtPath creates the own folder here, and then settings.txt itself is a folder. The
    // Saved case therefore also needs the save to create the parent.
    const std::string path = (tempDir() / "own" / "settings.txt").string();
    if (c.folderAtPath) fs::create_directories(path);
    SettingsFile settings;
    int status = -1;
    const std::string err = errorOutput([&](std::FILE* e) {
        if (c.inMemory) {
            settings.keepInMemory(e);
        } else {
            settings.open(path);
        }
        for (const auto& [key, value] : c.writes) engine::UserDefault::instance().setStringForKey(key, value);
        status = settings.saveAtExit(e);
    });
    EXPECT_EQ(status, c.status);
    std::string want = c.message;
    // The search includes the space and bracket so that the memory-only message, where "PATH)" is
    // literal text, stays as it is. Only the four letters are replaced.
    if (size_t at = want.find("PATH ("); at != std::string::npos) want.replace(at, 4, path);
    EXPECT_EQ(err, want);
    if (c.inMemory) {
        EXPECT_FALSE(fs::exists(tempDir() / "own")) << "nothing written";
    } else if (!c.folderAtPath) {
        EXPECT_EQ(engine::FileSettingsStore(path).values().size(), c.writes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, SettingsFileExitTest, ::testing::ValuesIn(kExitCases),
                         ::testing::PrintToStringParamName());

// A backend put in its place is not the program's file: the exit leaves it be.
TEST(SettingsFileTest, AReplacedBackendIsNotSavedAtExit) {
    harness::Session session;
    SettingsFile settings;
    settings.open(session.settingsPath());
    // This replaces the backend that open put in place, so the write below never reaches the
    // settings file.
    engine::UserDefault::instance().setStore(nullptr);
    engine::UserDefault::instance().setIntegerForKey("levelNoSeq", 4);
    EXPECT_EQ(settings.saveAtExit(stderr), 0);
    EXPECT_FALSE(fs::exists(session.settingsPath()));
}

}  // namespace
