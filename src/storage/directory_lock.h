#pragma once
// The writers' lock of a data directory: an advisory lock (flock) on the file
// ".korvelin.lock" in it, taken by every writer of the program and of korvelin-cli,
// so two writers never interleave their reading and writing of one file. The holder
// writes its program name and process id into the lock file (and removes the file as
// it lets go); a second writer waits a little, then gives up with DirectoryBusy naming
// the holder. A lock file that is not a plain file of its own (a directory, a symbolic
// link, a FIFO, a file with other hard links) is never written: the writer is refused
// with DirectoryLockRefused. Within one process the lock nests: an inner lock of a
// directory already held costs nothing.

#include <chrono>
#include <stdexcept>
#include <string>

namespace korvelin {

class DirectoryBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lock cannot be taken because of its file (named in the text, with what is wrong
// with it): the writer must not write. Caught wherever DirectoryBusy is.
class DirectoryLockRefused : public DirectoryBusy {
public:
    using DirectoryBusy::DirectoryBusy;
};

// The program named in the lock file while this process holds a lock ("korvelin",
// "korvelin-cli merge"); the process's own name when never set.
void setLockHolderName(std::string name);

// How long a writer waits for a lock held by another program (3 seconds unless set).
void setDirectoryLockWait(std::chrono::milliseconds wait);

class DirectoryLock {
public:
    // Locks `directory` (a path ending in '/'), waiting as set above. A directory that
    // does not exist is not locked (the write that follows reports its own error); one
    // whose lock file cannot be made, opened or locked (read-only, the name taken by a
    // directory or a link) throws DirectoryLockRefused.
    explicit DirectoryLock(const std::string& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    std::string key_;  // empty when nothing was locked
};

// The name of the lock file in a data directory.
inline constexpr const char* kDirectoryLockName = ".korvelin.lock";

}  // namespace korvelin
