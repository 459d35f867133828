#pragma once
// The desktop program's settings: the player's own file, the one given with
// --settings, or, for a headless run without --settings, memory only. At exit
// the values are saved, waiting longer for another program's save; values that
// still can't be saved are named on standard error.
#include <chrono>
#include <cstdio>
#include <string>

namespace engine {
class FileSettingsStore;
}

class SettingsFile {
public:
    static constexpr int kNotSavedStatus = 4;  // the program's exit status then
    static constexpr std::chrono::seconds kExitLockWait{5};

    // The player's file: $XDG_DATA_HOME (or ~/.local/share)/salon/settings.txt.
    static std::string defaultPath();

    // The file at `path`, loaded now, as UserDefault's backend.
    void open(const std::string& path);
    // Memory only as UserDefault's backend, said in one line on `err`.
    void keepInMemory(std::FILE* err);
    // The save at exit: 0 when the values are saved (or kept in memory by
    // choice), kNotSavedStatus when values of this run are lost: then one line
    // on `err` names the file, why, and each value not saved.
    int saveAtExit(std::FILE* err);

private:
    engine::FileSettingsStore* file_ = nullptr;  // owned by UserDefault
};
