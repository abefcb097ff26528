#pragma once
// Opening a data file as a regular file without waiting: a FIFO would block the open
// until a writer comes, a device or a directory is no data file. Every reader of a file
// named by the user or found in the home directory opens it here.

#include <cstdint>
#include <string>

namespace korvelin {

// A file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// What opening an existing file without waiting found.
struct OpenedFile {
    enum class Outcome { Regular, OpenFailed, Unknown, Directory, NotRegular };
    Outcome outcome = Outcome::OpenFailed;
    FileDescriptor file;        // open (and blocking) only for a regular file
    int openErrno = 0;          // with OpenFailed
    std::uint64_t sizeBytes = 0;  // a regular file's size when it was opened
};

// Opens `path` with `flags` (O_RDONLY, O_RDWR) and O_NONBLOCK, so a FIFO is refused
// instead of waited on; a regular file is made blocking again. Unknown: the open
// worked but the file could not be asked what it is. Never throws.
OpenedFile openWithoutWaiting(const std::string& path, int flags);

// openWithoutWaiting for a data file: a directory, FIFO or device (which could block or
// never end), or a file that cannot be asked, is an IoError naming it (code 5, or 100
// for the last). A failed open gives a closed descriptor with errno set, for the caller
// to name its way.
FileDescriptor openRegularFile(const std::string& path, int flags);

// The whole content of a regular file; an IoError when it cannot be read (code 2 when
// it is missing).
std::string readWholeFile(const std::string& path);

}  // namespace korvelin
