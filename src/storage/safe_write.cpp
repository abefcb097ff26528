#include "storage/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "storage/io_error.h"

namespace korvelin {

namespace {

BeforeRenameHook& beforeRename() {
    static BeforeRenameHook hook;
    return hook;
}

// The file a write replaces: a symbolic link is followed, so the file it names gets the
// new content (or is made, when it is missing) and the link stays.
std::string replacedFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    // A dangling link: the file it names is made.
    const ssize_t length = ::readlink(path.c_str(), resolved, sizeof resolved - 1);
    if (length <= 0) return path;
    const std::string target(resolved, static_cast<std::size_t>(length));
    const std::size_t slash = path.find_last_of('/');
    if (target.front() == '/' || slash == std::string::npos) return target;
    return path.substr(0, slash + 1) + target;
}

// A new, empty temporary file beside `target`: ".NAME.tmp-PID-N" in the same directory,
// so the rename never crosses a file system. The name never matches a data file name.
struct Temporary {
    int fd;
    std::string path;
};
// The process id of a temporary's name ".NAME.tmp-PID-N", or 0 when the name is none.
pid_t temporaryOwner(std::string_view name) {
    const std::size_t tmp = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || tmp == std::string_view::npos || tmp == 0) return 0;
    const std::string_view rest = name.substr(tmp + 5);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

}  // namespace

void removeLeftTemporaries(const std::string& dir) {
    std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!handle) return;
    while (const dirent* entry = ::readdir(handle.get())) {
        const pid_t owner = temporaryOwner(entry->d_name);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        const std::string path = dir + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
}

namespace {

Temporary createTemporary(const std::string& target) {
    static unsigned long counter = 0;
    const std::size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    removeLeftTemporaries(dir);
    for (;;) {
        std::string path =
            dir + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return {fd, std::move(path)};
        if (errno == EEXIST) continue;
        const int err = errno;
        if (err == ENOENT) throw IoError(ioerr::kPathNotFound, target);
        throw ioErrorFromErrno(err, target, ioerr::kAccessDenied);
    }
}

// 0 when every byte is written, else the errno of the failure.
int writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    for (const Staged& s : staged_)
        if (!s.temporary.empty()) ::unlink(s.temporary.c_str());
}

void SafeFileWriter::stage(const std::string& path, const void* data, std::size_t size) {
    staged_.push_back({replacedFile(path), {}});
    Staged& s = staged_.back();
    Temporary temporary = createTemporary(s.target);
    const int fd = temporary.fd;
    s.temporary = std::move(temporary.path);  // from here on the destructor removes it
    struct stat old {};
    if (::stat(s.target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    int err = writeAll(fd, data, size);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) throw writeError(err, s.target);
}

void SafeFileWriter::commit() {
    for (Staged& s : staged_) {
        if (s.temporary.empty()) continue;
        if (beforeRename()) beforeRename()(s.target);
        if (std::rename(s.temporary.c_str(), s.target.c_str()) != 0)
            throw ioErrorFromErrno(errno, s.target, ioerr::kWriteError);
        s.temporary.clear();
    }
}

void writeFileSafely(const std::string& path, const void* data, std::size_t size) {
    SafeFileWriter writer;
    writer.stage(path, data, size);
    writer.commit();
}

BeforeRenameHook setBeforeRenameHook(BeforeRenameHook hook) {
    BeforeRenameHook previous = std::move(beforeRename());
    beforeRename() = std::move(hook);
    return previous;
}

}  // namespace korvelin
