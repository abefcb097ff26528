/*
 * Reads and writes a file's last-modification time, nanoseconds included, through stat and
 * utimensat; a path with no entry gives no stamp, and every other failure becomes an IoError.
 */
#include "maintenance/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "storage/io_error.h"

namespace korvelin {

std::optional<FileStamp> readFileStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR counts as missing too: a path through a regular file cannot name an entry, so it
        // yields no stamp instead of an error.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
    }
    return FileStamp{static_cast<std::int64_t>(info.st_mtim.tv_sec),
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

void setFileStamp(const std::string& path, const FileStamp& stamp) {
    struct timespec times[2]{};
    // UTIME_OMIT in the access-time slot leaves that time as it is, so only the modification time
    // is changed.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.seconds);
    times[1].tv_nsec = static_cast<long>(stamp.nanoseconds);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
}

}  // namespace korvelin
