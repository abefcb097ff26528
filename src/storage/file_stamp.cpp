/*
 * Reads a file's size, nanosecond modification time, device and inode from stat or fstat into a
 * FileVersion, and sets the modification time alone with utimensat. A missing entry gives no
 * version instead of an error, and every other failure becomes an IoError naming the path.
 */
#include "storage/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "storage/io_error.h"

namespace korvelin {

namespace {
FileVersion versionOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_size),
            {static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::int64_t>(info.st_mtim.tv_nsec)},
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino)};
}
}  // namespace

std::optional<FileVersion> readFileVersion(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR arises when a path component is not a directory; like ENOENT it means no entry
        // of that name.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
    }
    return versionOf(info);
}

FileVersion fileVersionOf(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw IoError(ioerr::kReadError, path);
    return versionOf(info);
}

std::optional<FileStamp> readFileStamp(const std::string& path) {
    const std::optional<FileVersion> version = readFileVersion(path);
    if (!version) return std::nullopt;
    return version->modified;
}

void setFileStamp(const std::string& path, const FileStamp& stamp) {
    struct timespec times[2]{};
    // UTIME_OMIT leaves the access time unchanged; times[1] is the modification time being set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(stamp.seconds);
    times[1].tv_nsec = static_cast<long>(stamp.nanoseconds);
    // Flags 0 follows a symbolic link and stamps the file it points to.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
}

}  // namespace korvelin
