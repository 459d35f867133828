#include "engine/services/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class Read { Ok, Missing, TooBig, Unreadable };

// Reads a settings file without blocking on FIFOs or devices; `why` says what went wrong.
Read readFile(const std::string& path, std::string& text, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
        why = std::strerror(errno);
        return Read::Unreadable;
    }
    auto done = [&](Read result, std::string reason = "") {
        ::close(fd);
        why = std::move(reason);
        return result;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return done(Read::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return done(Read::Unreadable, "not a regular file");
    auto tooBig = [&] {
        return done(Read::TooBig, format("too big (over %zu bytes)", FileSettingsStore::kMaxFileSize));
    };
    if (static_cast<unsigned long long>(st.st_size) > FileSettingsStore::kMaxFileSize) return tooBig();
    text.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done(Read::Unreadable, std::strerror(errno));
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > FileSettingsStore::kMaxFileSize) return tooBig();  // grew while read
    }
    return done(Read::Ok);
}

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

// A new file beside `path` that no other writer shares; -1 (errno set) when none could be made.
int createTempFile(const std::string& path, std::string& tmp) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = format("%s.tmp-%08x%08x", path.c_str(), random(), random());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A flush killed before its rename leaves its temporary file: remove those of
// ours ("<file>.tmp-" and 16 hex digits) that no live writer can still own.
void removeStaleTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos) continue;
        std::error_code e;
        if (!it->is_regular_file(e) || it->is_symlink(e) || it->last_write_time(e) > cutoff || e) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) log("UserDefault: removed %d temporary file(s) left by an interrupted save of %s", removed, path.c_str());
}

// What link() reports on a file system without hard links.
bool noHardLinks(int err) { return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP; }

template <class T>
T valueOr(const SettingsFormat::Values& values, const std::string& key, const T& def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    auto v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) { load(); }

bool FileSettingsStore::getBoolForKey(const std::string& key, bool def) { return valueOr(values_, key, def); }

int FileSettingsStore::getIntegerForKey(const std::string& key, int def) { return valueOr(values_, key, def); }

float FileSettingsStore::getFloatForKey(const std::string& key, float def) { return valueOr(values_, key, def); }

std::string FileSettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    return valueOr(values_, key, def);
}

void FileSettingsStore::load() {
    if (path_.empty()) return;
    removeStaleTempFiles(path_);
    std::string text, why;
    switch (readFile(path_, text, why)) {
        case Read::Missing:
            // Where hard links fail, a save moves the file to the backup before the
            // new one takes its place: a kill in between leaves only the backup.
            log("UserDefault: no settings file at %s; %s", path_.c_str(), afterLoss().c_str());
            return;
        case Read::Ok:
            if (SettingsFormat::parse(text, values_, &why)) {
                onDisk_ = OnDisk::Good;
                return;
            }
            onDisk_ = OnDisk::Damaged;
            break;
        case Read::TooBig:
            onDisk_ = OnDisk::Damaged;
            break;
        case Read::Unreadable:
            onDisk_ = OnDisk::Unreadable;
            break;
    }
    const std::string then = afterLoss();
    if (onDisk_ == OnDisk::Damaged) {
        log("UserDefault: settings file %s is %s; %s", path_.c_str(), why.c_str(), then.c_str());
    } else {
        log("UserDefault: cannot read %s (%s); it will not be overwritten, settings stay in memory; %s",
            path_.c_str(), why.c_str(), then.c_str());
    }
}

std::string FileSettingsStore::afterLoss() {
    return loadBackup() ? "loaded the backup " + backupPath(path_) : "starting from defaults";
}

bool FileSettingsStore::loadBackup() {
    std::string text, why;
    return readFile(backupPath(path_), text, why) == Read::Ok && SettingsFormat::parse(text, values_);
}

bool FileSettingsStore::flush() {
    if (path_.empty()) {
        if (!warnedNoFile_) log("UserDefault: no settings file chosen; settings are not saved");
        warnedNoFile_ = true;
        return false;
    }
    if (onDisk_ == OnDisk::Unreadable) return false;  // said so at load
    const std::string text = SettingsFormat::serialize(values_);
    if (text.size() > kMaxFileSize) {
        log("UserDefault: could not save %s (%zu bytes, over the %zu-byte limit)", path_.c_str(), text.size(),
            kMaxFileSize);
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);  // a failure shows at the create below

    std::string tmp;
    auto fail = [&](const char* step) {
        log("UserDefault: could not save %s (%s: %s)", path_.c_str(), step, std::strerror(errno));
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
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

    if (onDisk_ == OnDisk::Damaged && !keepDamagedAside()) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (onDisk_ == OnDisk::Good) keepBackup();
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename");
    onDisk_ = OnDisk::Good;
    // The rename itself is durable once the folder is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileSettingsStore::keepDamagedAside() {
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = format("%s.damaged-%d", path_.c_str(), n);
        // A second name for the damaged file: the rename that follows only drops the first.
        int r = ::link(path_.c_str(), aside.c_str());
        if (r != 0 && noHardLinks(errno)) {  // no hard links here: move it, to a name that is free
            struct stat st {};
            if (::lstat(aside.c_str(), &st) == 0) continue;
            r = ::rename(path_.c_str(), aside.c_str());
        }
        if (r == 0) {
            log("UserDefault: damaged settings file kept as %s", aside.c_str());
            return true;
        }
        if (errno == ENOENT) return true;  // gone already: nothing to keep
        if (errno != EEXIST) break;
    }
    log("UserDefault: not saving %s: the damaged file could not be kept aside (%s)", path_.c_str(),
        std::strerror(errno));
    return false;
}

void FileSettingsStore::keepBackup() {
    const std::string backup = backupPath(path_);
    ::unlink(backup.c_str());
    if (::link(path_.c_str(), backup.c_str()) == 0 || errno == EEXIST || errno == ENOENT) return;
    // No hard links here: the good file itself becomes the backup, just before
    // the new one is renamed into its place.
    if (noHardLinks(errno) && ::rename(path_.c_str(), backup.c_str()) == 0) return;
    if (!warnedNoBackup_) log("UserDefault: no backup of %s kept (%s)", path_.c_str(), std::strerror(errno));
    warnedNoBackup_ = true;
}

}  // namespace engine
