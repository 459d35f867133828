#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FileRead readWholeFile(const std::string& path, std::string& contents, size_t maxBytes, std::string* why,
                       unsigned long long* fileBytes) {
    auto fail = [&](FileRead result, std::string reason) {
        if (why) *why = std::move(reason);
        return result;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return fail(missing ? FileRead::Missing : FileRead::Unreadable, std::strerror(errno));
    }
    auto done = [&](FileRead result, std::string reason) {
        ::close(fd);
        return fail(result, std::move(reason));
    };
    auto tooBig = [&](unsigned long long size) {
        if (fileBytes) *fileBytes = size;
        return done(FileRead::TooBig, format("over %zu bytes", maxBytes));
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return done(FileRead::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return done(FileRead::Unreadable, "not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooBig(static_cast<unsigned long long>(st.st_size));
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done(FileRead::Unreadable, std::strerror(errno));
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
        if (text.size() > maxBytes) return tooBig(text.size());  // it grew since it was sized
    }
    if (fileBytes) *fileBytes = text.size();
    contents.swap(text);
    return done(FileRead::Ok, "");
}

}  // namespace engine
