// The desktop program's command line: what each mode takes, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

// One row of the table: the arguments that follow the program name, and the exact text expected
// back. The error also sets the expected return value, so an empty one means parseOptions must
// return true.
struct CommandLine {
    std::vector<std::string> args;
    std::string error;  // "" when accepted
};

TEST(OptionsTest, EachModeTakesItsOwnOptions) {
    const CommandLine cases[] = {
        {{}, ""},
        {{"--settings", "s.txt", "--window", "600", "800"}, ""},
        {{"--headless", "--script", "a.script", "--screenshot", "a.png", "--settings", "s.txt"}, ""},
        {{"--headless", "--monkey", "5", "--seed", "2", "--quiet", "--settings", "s.txt"}, ""},
        // A window would open and drop these.
        {{"--script", "a.script"}, "--script needs --headless"},
        {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
        {{"--settings", "s.txt", "--monkey", "5"}, "--monkey needs --headless"},
        {{"--headless"}, "--headless needs --script FILE or --monkey N"},
        {{"--headless", "--script", "a.script", "--monkey", "5"}, "--script and --monkey don't go together"},
        // Only the monkey draws from the seed.
        {{"--seed", "3"}, "--seed needs --monkey"},
        {{"--headless", "--script", "a.script", "--seed", "3"}, "--seed needs --monkey"},
        {{"--settings", ""}, "--settings needs a path, got an empty one"},
        {{"--window", "600"}, "--window takes a width and a height in pixels"},
        {{"--fast"}, "unknown option --fast"},
    };
    for (const CommandLine& c : cases) {
        // argv[0] is the program name, so {"--window", "600"} arrives with an argc of 3. No null
        // pointer closes the array, which leaves the count as the only end mark.
        std::vector<char*> argv{const_cast<char*>("salon")};
        std::string shown;
        for (const std::string& a : c.args) {
            // The pointers borrow from the row's own strings, which outlive the call. Those
            // strings are const, so the parser may read them but must not write through them.
            argv.push_back(const_cast<char*>(a.c_str()));
            shown += " " + a;
        }
        SCOPED_TRACE("salon" + shown);
        // Fresh for each row, so an option set by one command line can't satisfy or upset the
        // next.
        Options o;
        std::string error;
        EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
