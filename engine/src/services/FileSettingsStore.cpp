#include "engine/services/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr size_t kTempSuffixBytes = 5 + 16;    // ".tmp-" and 16 hex digits
constexpr size_t kDamagedSuffixBytes = 9 + 9;  // ".damaged-" and up to 9 digits

// 16 hex digits of the FNV-1a 64 hash of `name`.
std::string nameHash(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return format("%016" PRIx64, h);
}

// What a name beside `path` starts with: the path itself, or, where a suffix
// of `suffixBytes` would take the name past the limit, the folder and the
// name's hash.
std::string stem(const std::string& path, size_t suffixBytes) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    if (name.size() + suffixBytes <= FileSettingsStore::kMaxNameBytes) return path;
    return (file.parent_path() / nameHash(name)).string();
}

// The name beside `path` that ends in `suffix`.
std::string beside(const std::string& path, const std::string& suffix) {
    return stem(path, suffix.size()) + suffix;
}

// A new file beside `path` that no other writer shares; -1 (errno set) when none could be made.
int createTempFile(const std::string& path, std::string& tmp) {
    std::random_device random;
    const std::string base = stem(path, kTempSuffixBytes);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = format("%s.tmp-%08x%08x", base.c_str(), random(), random());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A flush killed before its rename leaves its temporary file: remove those of
// ours ("<file>.tmp-" or "<hash>.tmp-", and 16 hex digits) that no live writer
// can still own.
void removeStaleTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string name = file.filename().string();
    const std::string prefixes[] = {name + ".tmp-", nameHash(name) + ".tmp-"};
    auto ours = [&](const std::string& entry) {
        for (const std::string& prefix : prefixes) {
            if (entry.size() == prefix.size() + 16 && entry.starts_with(prefix) &&
                entry.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos) {
                return true;
            }
        }
        return false;
    };
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!ours(it->path().filename().string())) continue;
        std::error_code e;
        if (!it->is_regular_file(e) || it->is_symlink(e) || it->last_write_time(e) > cutoff || e) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) log("UserDefault: removed %d temporary file(s) left by an interrupted save of %s", removed, path.c_str());
}

// A failure of link() that is not about the names: no hard links on this file
// system (EPERM, EOPNOTSUPP, ENOSYS from a user-space one without a link operation...).
bool noHardLinks(int err) {
    return err != EEXIST && err != ENOENT && err != ENOTDIR && err != ENAMETOOLONG && err != ELOOP;
}

// A second name for `file` (the caller drops the first, or replaces it), or,
// where hard links fail, the file moved there; never over an existing entry.
bool keepAs(const std::string& file, const std::string& aside) {
    if (::link(file.c_str(), aside.c_str()) == 0) return true;
    if (!noHardLinks(errno)) return false;
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(file.c_str(), aside.c_str()) == 0;
}

constexpr int kMaxDamagedNumber = 999999999;

// The copies "<file>.damaged-N" in the folder: the highest N any entry takes,
// and ours (regular files) by N, oldest first.
struct DamagedCopies {
    int highest = 0;
    std::vector<std::pair<int, std::string>> ours;
};

DamagedCopies damagedCopies(const std::string& file) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(stem(file, kDamagedSuffixBytes)).filename().string() + ".damaged-";
    fs::path dir = fs::path(file).parent_path();
    if (dir.empty()) dir = ".";
    DamagedCopies copies;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // N as a save writes it: 1 to 9 digits, no leading zero.
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9) continue;
        if (name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0') continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        const int n = std::stoi(name.substr(prefix.size()));
        copies.highest = std::max(copies.highest, n);
        std::error_code e;
        if (it->symlink_status(e).type() == fs::file_type::regular) copies.ours.emplace_back(n, it->path().string());
    }
    std::sort(copies.ours.begin(), copies.ours.end());
    return copies;
}

// Keeps a damaged file as "<file>.damaged-N", N past every name taken, then
// drops our oldest copies beyond the limit. False (logged) when it can't be kept.
bool keepDamagedAside(const std::string& file) {
    DamagedCopies copies = damagedCopies(file);
    std::string aside;
    std::string why = "no free name";
    bool kept = false;
    const std::string base = stem(file, kDamagedSuffixBytes);
    for (int n = copies.highest + 1; n <= kMaxDamagedNumber && n <= copies.highest + 100; ++n) {
        aside = format("%s.damaged-%d", base.c_str(), n);
        kept = keepAs(file, aside);
        if (kept) {
            copies.ours.emplace_back(n, aside);
            break;
        }
        if (errno == ENOENT) return false;  // gone already: nothing to keep
        why = std::strerror(errno);
        if (errno != EEXIST) break;
    }
    if (!kept) {
        log("UserDefault: could not keep the damaged file %s aside (%s)", file.c_str(), why.c_str());
        return false;
    }
    log("UserDefault: damaged settings file kept as %s", aside.c_str());
    int removed = 0;
    for (size_t i = 0; i + FileSettingsStore::kMaxDamagedCopies < copies.ours.size(); ++i) {
        if (::unlink(copies.ours[i].second.c_str()) == 0) ++removed;
    }
    if (removed > 0) {
        log("UserDefault: removed %d old damaged cop%s of %s (the newest %d are kept)", removed,
            removed == 1 ? "y" : "ies", file.c_str(), FileSettingsStore::kMaxDamagedCopies);
    }
    return true;
}

template <class T>
T valueOr(const SettingsFormat::Values& values, const std::string& key, const T& def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    auto v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) { load(); }

std::unique_ptr<FileSettingsStore> FileSettingsStore::inMemoryOnly() {
    auto store = std::make_unique<FileSettingsStore>();
    store->warnedNoFile_ = true;
    return store;
}

std::string FileSettingsStore::backupPath(const std::string& path) { return beside(path, ".bak"); }

std::string FileSettingsStore::lockPath(const std::string& path) { return beside(path, ".lock"); }

SettingsFormat::Values FileSettingsStore::unsaved() const {
    SettingsFormat::Values values;
    for (const auto& [key, value] : values_) {
        auto it = saved_.find(key);
        if (it == saved_.end() || it->second != value) values.emplace(key, value);
    }
    return values;
}

FileSettingsStore::OnDisk FileSettingsStore::readSettings(const std::string& path, SettingsFormat::Values& values,
                                                          std::string& why) {
    std::string text;
    switch (readWholeFile(path, text, kMaxFileSize, &why)) {
        case FileRead::Ok: return SettingsFormat::parse(text, values, &why) ? OnDisk::Good : OnDisk::Damaged;
        case FileRead::TooBig: why = "too big (" + why + ")"; return OnDisk::Damaged;
        case FileRead::Missing: return OnDisk::Nothing;
        case FileRead::Unreadable: break;
    }
    return OnDisk::Unreadable;
}

bool FileSettingsStore::getBoolForKey(const std::string& key, bool def) { return valueOr(values_, key, def); }

int FileSettingsStore::getIntegerForKey(const std::string& key, int def) { return valueOr(values_, key, def); }

float FileSettingsStore::getFloatForKey(const std::string& key, float def) { return valueOr(values_, key, def); }

std::string FileSettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    return valueOr(values_, key, def);
}

void FileSettingsStore::load() {
    if (path_.empty()) return;
    removeStaleTempFiles(path_);
    std::string why;
    onDisk_ = readSettings(path_, values_, why);
    switch (onDisk_) {
        case OnDisk::Good:
            break;
        case OnDisk::Nothing:
            // Where hard links fail, a save moves the file to the backup before the
            // new one takes its place: a kill in between leaves only the backup.
            log("UserDefault: no settings file at %s; %s", path_.c_str(), loadBackup().c_str());
            break;
        case OnDisk::Damaged:
            log("UserDefault: settings file %s is %s; %s", path_.c_str(), why.c_str(), loadBackup().c_str());
            break;
        case OnDisk::Unreadable:
            unreadable_ = format("it cannot be read: %s; left as it is", why.c_str());
            log("UserDefault: cannot read %s (%s); it will not be overwritten, settings stay in memory; %s",
                path_.c_str(), why.c_str(), loadBackup().c_str());
            break;
    }
    saved_ = values_;  // what the next launch loads too
}

std::string FileSettingsStore::loadBackup() {
    const std::string backup = backupPath(path_);
    std::string why;
    switch (readSettings(backup, values_, why)) {
        case OnDisk::Good:
            return "loaded the backup " + backup;
        case OnDisk::Damaged:
            backupDamaged_ = true;
            return format("starting from defaults (the backup %s is %s)", backup.c_str(), why.c_str());
        default:
            return "starting from defaults";
    }
}

bool FileSettingsStore::failed(std::string why, bool quiet) {
    if (!quiet) log("UserDefault: could not save %s (%s)", path_.c_str(), why.c_str());
    failure_ = std::move(why);
    return false;
}

bool FileSettingsStore::flush(std::chrono::milliseconds lockWait) {
    if (path_.empty()) {
        if (!warnedNoFile_) log("UserDefault: no settings file chosen; settings are not saved");
        warnedNoFile_ = true;
        failure_ = "no settings file chosen";
        return false;
    }
    if (onDisk_ == OnDisk::Unreadable) return failed(unreadable_, true);  // said so at load
    const std::string text = SettingsFormat::serialize(values_);
    if (text.size() > kMaxFileSize) {
        return failed(format("%zu bytes, over the %zu-byte limit", text.size(), kMaxFileSize));
    }
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows at the create below

    std::string tmp;
    auto fail = [&](const char* step) {
        const int e = errno;
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return failed(format("%s: %s", step, std::strerror(e)));
    };
    int fd = createTempFile(path_, tmp);
    if (fd < 0) {
        tmp.clear();
        return fail("create");
    }
    auto failClosing = [&](const char* step) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail(step);
    };
    if (!writeAll(fd, text)) return failClosing("write");
    if (::fsync(fd) != 0) return failClosing("sync");
    if (::close(fd) != 0) return fail("close");

    const int lockFd = lock(lockWait);
    if (lockFd == kLockHeld) {
        ::unlink(tmp.c_str());
        return failed(format("another program holds %s", lockPath(path_).c_str()));
    }
    // What the file holds now, not at load: it may have been damaged since, or
    // replaced by another program's save.
    std::string why;
    SettingsFormat::Values onDiskNow;
    const OnDisk now = readSettings(path_, onDiskNow, why);
    if (now == OnDisk::Unreadable) {
        if (lockFd >= 0) ::close(lockFd);
        ::unlink(tmp.c_str());
        return failed(format("it can no longer be read: %s; left as it is", why.c_str()));
    }
    // A copy that can't be kept aside is logged and never stops the save.
    if (now == OnDisk::Damaged) keepDamagedAside(path_);
    if (backupDamaged_) keepDamagedBackupAside();
    if (now == OnDisk::Good) keepBackup();
    const int renamed = ::rename(tmp.c_str(), path_.c_str());
    const int renameError = errno;
    if (lockFd >= 0) ::close(lockFd);
    errno = renameError;
    if (renamed != 0) return fail("rename");
    onDisk_ = OnDisk::Good;
    saved_ = values_;
    failure_.clear();
    // The rename itself is durable once the folder is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int FileSettingsStore::lock(std::chrono::milliseconds wait) {
    const std::string name = lockPath(path_);
    std::string why;
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
    } else {
        // Another save holds it for a few calls; one held much longer is stuck.
        const auto giveUp = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) break;
            if (std::chrono::steady_clock::now() > giveUp) {
                ::close(fd);
                return kLockHeld;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        why = std::strerror(errno);
        ::close(fd);
    }
    if (!warnedNoLock_) log("UserDefault: saving %s without the lock %s (%s)", path_.c_str(), name.c_str(), why.c_str());
    warnedNoLock_ = true;
    return -1;
}

void FileSettingsStore::keepDamagedBackupAside() {
    backupDamaged_ = false;
    // Checked again under the lock: another program may have saved a good one since.
    const std::string backup = backupPath(path_);
    SettingsFormat::Values ignored;
    std::string why;
    if (readSettings(backup, ignored, why) == OnDisk::Damaged && keepDamagedAside(backup)) ::unlink(backup.c_str());
}

void FileSettingsStore::keepBackup() {
    const std::string backup = backupPath(path_);
    // A save killed between its two renames left the backup as the only copy.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) return;
    auto noBackup = [&](const std::string& why) {
        if (!warnedNoBackup_) log("UserDefault: no backup of %s kept (%s)", path_.c_str(), why.c_str());
        warnedNoBackup_ = true;
    };
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        return noBackup(format("%s: %s", backup.c_str(), std::strerror(errno)));
    }
    if (::link(path_.c_str(), backup.c_str()) == 0 || errno == EEXIST || errno == ENOENT) return;
    // No hard links here: the good file itself becomes the backup, just before
    // the new one is renamed into its place.
    if (noHardLinks(errno) && ::rename(path_.c_str(), backup.c_str()) == 0) return;
    noBackup(std::strerror(errno));
}

}  // namespace engine
