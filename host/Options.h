#pragma once
// Command line of the desktop program.
#include <string>

struct Options {
    bool headless = false;
    std::string script;
    std::string screenshot;
    std::string settings;  // "": the player's own file in a window, memory only headless
    std::string resources;
    int width = 0, height = 0;  // 0: fit the screen (window) or 768 by 1024 (headless)
    long monkey = 0;
    unsigned seed = 1;
    bool quiet = false;  // no trace lines (monkey summaries only)
    bool help = false;   // print the usage and stop
};

// False with a message on a bad command line. --help or -h stops the parse.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();
