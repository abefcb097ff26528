#include "storage/directory_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace korvelin {

namespace {

struct Held {
    int fd = -1;
    int depth = 0;
};

struct LockState {
    std::mutex mutex;
    std::map<std::string, Held> held;  // by the directory's real path
    std::string holder;
    std::chrono::milliseconds wait{3000};
};

LockState& state() {
    static LockState s;
    return s;
}

std::string realDirectory(const std::string& directory) {
    char resolved[PATH_MAX];
    if (::realpath(directory.empty() ? "." : directory.c_str(), resolved) == nullptr) return {};
    return resolved;
}

// "korvelin-cli merge (process 1234)" from the lock file, or a plain text when it says nothing.
std::string holderOf(int fd) {
    char text[200];
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "another program";
    std::string line(text, static_cast<std::size_t>(got));
    if (const std::size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return "another program";
    return line.substr(space + 1) + " (process " + line.substr(0, space) + ")";
}

bool sameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// What keeps the lock file from being opened, as "PATH is a directory" goes on.
std::string openProblem(int error) {
    if (error == ELOOP) return "is a symbolic link";
    if (error == EISDIR) return "is a directory";
    return std::string("cannot be opened: ") + std::strerror(error);
}

// Why the open lock file is not ours to lock and write: only a regular file with no
// other name is (a second hard link would have its contents replaced).
std::string fileProblem(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "is not a regular file (a device, FIFO or socket)";
    if (info.st_nlink > 1) return "has other hard links, whose contents it would replace";
    return {};
}

[[noreturn]] void refuse(const std::string& directory, const std::string& path, const std::string& problem) {
    throw DirectoryLockRefused(
        "The lock file " + path + " " + problem + ", so the data directory " + directory +
        " cannot be locked for writing and nothing was written. Remove it and try again.");
}

void writeHolder(int fd, const std::string& holder) {
    const std::string line = std::to_string(::getpid()) + " " + holder + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t put = ::pwrite(fd, line.data(), line.size(), 0);
    }
}

}  // namespace

void setLockHolderName(std::string name) {
    std::lock_guard guard(state().mutex);
    state().holder = std::move(name);
}

void setDirectoryLockWait(std::chrono::milliseconds wait) {
    std::lock_guard guard(state().mutex);
    state().wait = wait;
}

DirectoryLock::DirectoryLock(const std::string& directory) {
    LockState& s = state();
    std::unique_lock guard(s.mutex);
    const std::string key = realDirectory(directory);
    if (key.empty()) return;
    if (auto it = s.held.find(key); it != s.held.end()) {
        ++it->second.depth;
        key_ = key;
        return;
    }
    const std::string path = key + "/" + kDirectoryLockName;
    const auto until = std::chrono::steady_clock::now() + s.wait;
    int fd = -1;
    for (;;) {
        // Never following a link and never truncating: the file is checked as ours
        // before anything is written into it.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) refuse(directory, path, openProblem(errno));
        if (const std::string problem = fileProblem(fd); !problem.empty()) {
            ::close(fd);
            refuse(directory, path, problem);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the file as it lets go: a lock on a removed file
            // is no lock, so take the file that is there now.
            if (sameFile(fd, path)) break;
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            refuse(directory, path, std::string("cannot be locked: ") + std::strerror(error));
        } else if (std::chrono::steady_clock::now() >= until) {
            const std::string holder = holderOf(fd);
            ::close(fd);
            throw DirectoryBusy("The data directory " + directory + " is being written by " + holder +
                                ". Try again when it has finished.");
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(fd);
    }
    writeHolder(fd, s.holder.empty() ? std::string(program_invocation_short_name) : s.holder);
    s.held[key] = {fd, 1};
    key_ = key;
}

DirectoryLock::~DirectoryLock() {
    if (key_.empty()) return;
    LockState& s = state();
    std::lock_guard guard(s.mutex);
    const auto it = s.held.find(key_);
    if (it == s.held.end() || --it->second.depth > 0) return;
    // Removed while held, so the directory keeps no trace of its writers.
    ::unlink((key_ + "/" + kDirectoryLockName).c_str());
    ::close(it->second.fd);  // releases the lock
    s.held.erase(it);
}

}  // namespace korvelin
