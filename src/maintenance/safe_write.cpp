/*
 * Replaces a file's contents in one step. The bytes go to a uniquely named temporary file beside
 * the target, which gets the target's old permission bits (0644 when there was none) and the given
 * modification time. It is then renamed over the target. On a failure after mkstemp, the temporary
 * file is removed, and every failure throws an IoError naming the target path.
 */
#include "maintenance/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "storage/io_error.h"

namespace korvelin {

void writeFileReplacing(const std::string& path, const void* data, std::size_t size, const FileStamp& stamp) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // mkstemp replaces the six X's in place, so the name must be a writable buffer; it sits in the
    // target's directory so the final rename stays within one filesystem.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw IoError(ioErrorCodeFromErrno(errno, ioerr::kAccessDenied), path);
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw IoError(code, path);
    };
    std::size_t done = 0;
    // write may store fewer bytes than asked, so it loops; EINTR retries, and a return of 0 counts
    // as failure rather than spinning forever.
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) fail(ioErrorCodeFromErrno(errno, ioerr::kWriteError));
        done += static_cast<std::size_t>(put);
    }
    struct stat old {};
    // mkstemp creates the file with mode 0600, so without fchmod a replaced file would lose its
    // permissions; only the permission and special bits (07777) are copied.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    struct timespec times[2]{};
    // UTIME_OMIT leaves the access time as it is; only the modification time is set from the
    // stamp.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.seconds);
    times[1].tv_nsec = static_cast<long>(stamp.nanoseconds);
    if (::fchmod(fd, mode) != 0 || ::futimens(fd, times) != 0)
        fail(ioErrorCodeFromErrno(errno, ioerr::kWriteError));
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        throw IoError(ioerr::kWriteError, path);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // errno is saved first because unlink may overwrite it.
        const int err = errno;
        ::unlink(temporary.c_str());
        throw IoError(ioErrorCodeFromErrno(err, ioerr::kWriteError), path);
    }
}

}  // namespace korvelin
