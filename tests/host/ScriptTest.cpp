// Headless scripts: the parser's good and bad lines, and the player's file
// reading and line ranges.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Script.h"
#include "ScriptPlayer.h"

namespace fs = std::filesystem;

namespace {

using K = ScriptEvent::Kind;

// A script that must give exactly one event, with the 1-based script line that event must report.
struct GoodCase {
    const char* text;
    K kind;
    std::vector<double> args;
    int line;
};

TEST(ParseScriptTest, ReadsEachEventWithItsNumbersAndLine) {
    const GoodCase cases[] = {
        {"wait 0.5", K::Wait, {0.5}, 1},
        {"wait 0", K::Wait, {0}, 1},
        {"wait 86400", K::Wait, {86400}, 1},
        {"down 10 20", K::Down, {10, 20}, 1},
        {"move -5 1e3", K::Move, {-5, 1000}, 1},
        {"up 384 512", K::Up, {384, 512}, 1},
        {"\t tap  1.25   2 \r", K::Tap, {1.25, 2}, 1},
        {"drag 0 0 100 200 1 0", K::Drag, {0, 0, 100, 200, 1, 0}, 1},
        {"drag 1 2 3 4 100000 86400", K::Drag, {1, 2, 3, 4, 100000, 86400}, 1},
        {"back", K::Back, {}, 1},
        {"background # to the home screen", K::Background, {}, 1},
        {"foreground", K::Foreground, {}, 1},
        {"surface 1 16384", K::Surface, {1, 16384}, 1},
        {"# a comment\n\n   \ntap 3 4#glued comment\n# the end", K::Tap, {3, 4}, 4},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptEvent> events;
        ScriptError error;
        // These two are ASSERTs because events[0] below needs an element; a failure ends the whole
        // test, not just this row.
        ASSERT_TRUE(parseScript(c.text, events, error)) << error.line << ": " << error.message;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_EQ(events[0].args, c.args);
        EXPECT_EQ(events[0].line, c.line);
    }
}

struct BadCase {
    const char* text;
    int line;
    const char* message;
};

TEST(ParseScriptTest, StopsAtTheFirstBadLineSayingWhy) {
    const BadCase cases[] = {
        {"tap 1 2\nfly 3 4\nwait x", 2, "unknown event 'fly'"},
        {"Tap 1 2", 1, "unknown event 'Tap'"},
        {"tap 1", 1, "tap takes 2 numbers, got 1"},
        {"back 1", 1, "back takes 0 numbers, got 1"},
        {"drag 0 0 1 1 5", 1, "drag takes 6 numbers, got 5"},
        {"tap 1 2x", 1, "'2x' is not a number"},
        {"tap 1 inf", 1, "'inf' is not a number"},
        {"tap 1 0x", 1, "'0x' is not a number"},
        {"wait -0.1", 1, "wait: value out of range"},
        {"wait 86400.5", 1, "wait: value out of range"},
        {"drag 0 0 1 1 0 1", 1, "drag: value out of range"},
        {"drag 0 0 1 1 100001 1", 1, "drag: value out of range"},
        {"drag 0 0 1 1 1 86401", 1, "drag: value out of range"},
        {"surface 0 100", 1, "surface: value out of range"},
        {"surface 100 16385", 1, "surface: value out of range"},
        {"\x1b[2Jtap 1 2", 1, "unknown event '?[2Jtap'"},
        {"wait 1\n\n# x\nwaitwaitwaitwaitwaitwaitwaitwaitwaitwaitwait 1", 4,
         "unknown event 'waitwaitwaitwaitwaitwaitwaitwaitwaitwait...'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptEvent> events;
        ScriptError error;
        EXPECT_FALSE(parseScript(c.text, events, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.message, c.message);
    }
}

class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        dir = fs::temp_directory_path() / ("salon-script-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the caller gets its path. An existing file of that name is replaced.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(ScriptPlayerTest, LoadsAScriptAndFindsItsMarkedLines) {
    ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(script.load(write("a.script", "wait 1\n# ===== part two =====\ntap 1 2\nback\n"), error)) << error;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].line, 3);
    EXPECT_EQ(script.lineOf("===== part two"), 2);
    EXPECT_EQ(script.lineOf("no such marker"), 0);
}

TEST_F(ScriptPlayerTest, AScriptThatCannotBeReadOrParsedLeavesNothingToPlay) {
    const std::string fifo = (dir / "fifo.script").string();
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // hang the test; load has to turn it down without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bad = write("bad.script", "wait 1\nfly 1 2\n");
    const struct {
        std::string file, error;
    } cases[] = {
        {fifo, "cannot read script " + fifo + ": not a regular file"},
        {bad, bad + ":2: unknown event 'fly'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptPlayer script;
        std::string error;
        ASSERT_TRUE(script.load(write("good.script", "wait 1\n"), error)) << error;
        EXPECT_FALSE(script.load(c.file, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(script.events().empty());
        EXPECT_EQ(script.lineOf("wait"), 0);
    }
}

}  // namespace
