#pragma once
// Settings in one file (the desktop's store; format in SettingsFormat.h).
// - A flush writes a new file under a unique name beside it (created
//   exclusively, links never followed), syncs it and renames it over the old one.
// - The file replaced by a flush is kept as "<file>.bak" (a second link to it,
//   or the file itself where hard links fail); a missing, damaged or oversized
//   file loads that backup instead (one log line). A damaged file, or a damaged
//   backup, is kept aside as "<file>.damaged-N" ("<file>.bak.damaged-N") when
//   the next flush replaces it, N past every name taken; only the newest
//   kMaxDamagedCopies of each stay. A copy that can't be kept never stops a save.
// - A flush holds the advisory lock "<file>.lock" (flock) while it moves files,
//   so a second program's flush waits for it (and fails after two seconds).
// - Temporary files that a killed flush left are removed at the next load once
//   they are ten minutes old.
// - A file that exists but can't be read (permissions, not a regular file, read
//   error) is never overwritten: the values then live in memory only.
// - Files are opened without blocking and only regular files of at most
//   kMaxFileSize bytes are read.
#include <string>

#include "engine/services/SettingsFormat.h"
#include "engine/services/SettingsStore.h"

namespace engine {

class FileSettingsStore : public SettingsStore {
public:
    static constexpr size_t kMaxFileSize = 4 * 1024 * 1024;
    static constexpr int kMaxDamagedCopies = 5;

    // Loads `path`; a missing or broken file logs one line. An empty path keeps
    // the values in memory only, and flush then fails.
    explicit FileSettingsStore(std::string path = "");

    // A value stored under another type reads as the default.
    bool getBoolForKey(const std::string& key, bool def) override;
    int getIntegerForKey(const std::string& key, int def) override;
    float getFloatForKey(const std::string& key, float def) override;
    std::string getStringForKey(const std::string& key, const std::string& def) override;
    void setBoolForKey(const std::string& key, bool value) override { values_[key] = value; }
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = value; }
    void setFloatForKey(const std::string& key, float value) override { values_[key] = value; }
    void setStringForKey(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
    bool flush() override;

    const std::string& path() const { return path_; }
    const SettingsFormat::Values& values() const { return values_; }
    static std::string backupPath(const std::string& path) { return path + ".bak"; }
    static std::string lockPath(const std::string& path) { return path + ".lock"; }

private:
    // What the file at path_ holds: read at load and again at each save.
    enum class OnDisk { Nothing, Good, Damaged, Unreadable };

    static constexpr int kLockHeld = -2;

    // What the file at `path` is; a good one's values go to `values`.
    static OnDisk readSettings(const std::string& path, SettingsFormat::Values& values, std::string& why);
    void load();
    // Loads the backup when there is a good one; says what the values are now.
    std::string afterLoss();
    // The lock file's descriptor; -1 without one (logged once), kLockHeld when
    // another program holds it.
    int lock();
    void keepDamagedBackupAside();
    void keepBackup();

    std::string path_;
    SettingsFormat::Values values_;
    OnDisk onDisk_ = OnDisk::Nothing;
    bool warnedNoFile_ = false;
    bool backupDamaged_ = false;  // found damaged at load, not yet kept aside
    bool warnedNoBackup_ = false;
    bool warnedNoLock_ = false;
};

}  // namespace engine
