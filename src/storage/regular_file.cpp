/*
 * Opens data files so that a FIFO, device or directory can neither block the caller nor be read as
 * data. openWithoutWaiting opens with O_NONBLOCK, asks fstat what it got, and keeps the
 * descriptor, switched back to blocking, only for a regular file. openRegularFile turns that
 * outcome into a descriptor, a closed descriptor with errno restored, or an IoError. readWholeFile
 * builds on it. FileDescriptor closes on scope exit, so every early return and throw below
 * releases the descriptor.
 */
#include "storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/io_error.h"

namespace korvelin {

// The self-check matters: without it, a self-move would close fd_ and then take back the same, now
// closed, number.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

OpenedFile openWithoutWaiting(const std::string& path, int flags) {
    OpenedFile opened;
    // O_NONBLOCK makes opening a FIFO with no writer return at once instead of waiting; O_CLOEXEC
    // keeps the descriptor out of programs this process executes.
    FileDescriptor file(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen()) {
        // outcome keeps its default OpenFailed; errno is saved at once, before fstat or close can
        // overwrite it.
        opened.openErrno = errno;
        return opened;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        opened.outcome = OpenedFile::Outcome::Unknown;
    } else if (S_ISDIR(info.st_mode)) {
        opened.outcome = OpenedFile::Outcome::Directory;
    } else if (!S_ISREG(info.st_mode)) {
        opened.outcome = OpenedFile::Outcome::NotRegular;
    } else {
        ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
        opened.outcome = OpenedFile::Outcome::Regular;
        opened.sizeBytes = static_cast<std::uint64_t>(info.st_size);
        // Only this branch moves the descriptor out; on the other outcomes `file` closes it when
        // the function returns.
        opened.file = std::move(file);
    }
    return opened;
}

FileDescriptor openRegularFile(const std::string& path, int flags) {
    OpenedFile opened = openWithoutWaiting(path, flags);
    switch (opened.outcome) {
        case OpenedFile::Outcome::Regular:
            return std::move(opened.file);
        case OpenedFile::Outcome::OpenFailed:
            // errno is set again from the saved value, since calls made after the open may have
            // changed it.
            errno = opened.openErrno;
            return FileDescriptor();
        case OpenedFile::Outcome::Unknown:
            throw IoError(ioerr::kReadError, path);
        case OpenedFile::Outcome::Directory:
            throw IoError(ioerr::kAccessDenied, path, "a directory, not a file");
        case OpenedFile::Outcome::NotRegular:
            break;
    }
    throw IoError(ioerr::kAccessDenied, path, "not a regular file");
}

std::string readWholeFile(const std::string& path) {
    const FileDescriptor file = openRegularFile(path, O_RDONLY);
    // A closed descriptor means the open failed, and errno still holds its reason.
    if (!file.isOpen()) throw ioErrorFromErrno(errno, path, ioerr::kFileNotFound);
    struct stat info {};
    std::string content;
    // The size only reserves memory; reading goes on to end of file, so a failed fstat or a file
    // that grows still reads correctly.
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported as a read error.
            if (errno == EINTR) continue;
            throw IoError(ioerr::kReadError, path);
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace korvelin
