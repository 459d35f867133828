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
//   so a second program's flush waits for it (and fails after kLockWait).
// - A name beside the file that would be longer than kMaxNameBytes starts with
//   16 hex digits of the file name's hash instead of the name ("<hash>.bak").
// - Temporary files that a killed flush left are removed at the next load once
//   they are ten minutes old.
// - A file that exists but can't be read (permissions, not a regular file, read
//   error) is never overwritten: the values then live in memory only.
// - Files are opened without blocking and only regular files of at most
//   kMaxFileSize bytes are read.
#include <chrono>
#include <climits>
#include <memory>
#include <string>

#include "engine/services/SettingsFormat.h"
#include "engine/services/SettingsStore.h"

namespace engine {

class FileSettingsStore : public SettingsStore {
public:
    static constexpr size_t kMaxFileSize = 4 * 1024 * 1024;
    static constexpr int kMaxDamagedCopies = 5;
    static constexpr size_t kMaxNameBytes = NAME_MAX;
    static constexpr std::chrono::milliseconds kLockWait{2000};

    // Loads `path`; a missing or broken file logs one line. An empty path keeps
    // the values in memory only, and flush then fails (logged once).
    explicit FileSettingsStore(std::string path = "");
    // Values in memory only by the owner's choice (it says so itself): flush
    // fails without a log line.
    static std::unique_ptr<FileSettingsStore> inMemoryOnly();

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
    bool flush() override { return flush(kLockWait); }
    // A flush that waits up to `lockWait` for another program's save.
    bool flush(std::chrono::milliseconds lockWait);

    const std::string& path() const { return path_; }
    const SettingsFormat::Values& values() const { return values_; }
    // The values that differ from those loaded or last saved: what a failed
    // flush leaves unsaved.
    SettingsFormat::Values unsaved() const;
    // Why the last flush failed ("" after one that saved).
    const std::string& failure() const { return failure_; }
    static std::string backupPath(const std::string& path);
    static std::string lockPath(const std::string& path);

private:
    // What the file at path_ holds: read at load and again at each save.
    enum class OnDisk { Nothing, Good, Damaged, Unreadable };

    static constexpr int kLockHeld = -2;

    // What the file at `path` is; a good one's values go to `values`.
    static OnDisk readSettings(const std::string& path, SettingsFormat::Values& values, std::string& why);
    void load();
    // Loads the backup when there is a good one; says what the values are now.
    std::string loadBackup();
    // Notes why a flush failed, logged as "could not save <file> (why)" unless `quiet`.
    bool failed(std::string why, bool quiet = false);
    // The lock file's descriptor; -1 without one (logged once), kLockHeld when
    // another program holds it past `wait`.
    int lock(std::chrono::milliseconds wait);
    void keepDamagedBackupAside();
    void keepBackup();

    std::string path_;
    SettingsFormat::Values values_;
    SettingsFormat::Values saved_;  // as loaded, then as last saved
    std::string failure_;
    std::string unreadable_;  // why the file could not be read at load
    OnDisk onDisk_ = OnDisk::Nothing;
    bool warnedNoFile_ = false;
    bool backupDamaged_ = false;  // found damaged at load, not yet kept aside
    bool warnedNoBackup_ = false;
    bool warnedNoLock_ = false;
};

}  // namespace engine
