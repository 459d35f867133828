/*
 * Picks where settings are kept, makes that UserDefault's backend, and tries a last save when the
 * program ends. open() and keepInMemory() leave their choice in file_, which saveAtExit() reads,
 * so one of them runs before it. A null file_ means there is no file to save, and the exit status
 * is then 0.
 */
#include "SettingsFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/services/FileSettingsStore.h"
#include "engine/services/UserDefault.h"

namespace {

// Text as one line of a message: unprintable bytes as '?'.
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

std::string SettingsFile::defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is passed over, as is an empty HOME. With HOME=/home/u and no
    // XDG_DATA_HOME the result is /home/u/.local/share/salon/settings.txt.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = std::string(pw->pw_dir) + "/.local/share";
    } else {
        base = ".";
    }
    return base + "/salon/settings.txt";
}

void SettingsFile::open(const std::string& path) { file_ = &engine::UserDefault::instance().setFilePath(path); }

void SettingsFile::keepInMemory(std::FILE* err) {
    engine::UserDefault::instance().setStore(engine::FileSettingsStore::inMemoryOnly());
    file_ = nullptr;
    std::fputs("salon: settings are kept in memory only (no --settings PATH); nothing is saved\n", err);
}

int SettingsFile::saveAtExit(std::FILE* err) {
    // UserDefault owns the store, so it is asked whether it still uses this one before the pointer
    // is followed.
    if (!file_ || !engine::UserDefault::instance().uses(file_)) return 0;
    if (file_->flush(kExitLockWait)) return 0;
    const engine::SettingsFormat::Values lost = file_->unsaved();
    if (lost.empty()) return 0;  // saved before: the file holds them
    std::string list;
    for (const auto& [key, value] : lost) {
        list += (list.empty() ? "" : ", ") + printable(key) + " = " + printable(engine::settingsValueText(value));
    }
    std::fprintf(err, "salon: settings not saved to %s (%s); lost: %s\n", printable(file_->path()).c_str(),
                 printable(file_->failure()).c_str(), list.c_str());
    return kNotSavedStatus;
}
