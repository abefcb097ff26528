/*
 * Builds IoError messages of the form "Run-time error CODE: meaning (cause) in path" and maps
 * errno values onto the few codes an IoError uses. ioErrorFromErrno gives a cause for overlong
 * paths and full disks before falling back to the plain mapping. shortenedPath keeps long paths in
 * messages readable without splitting a UTF-8 character.
 */
#include "storage/io_error.h"

#include <cerrno>

namespace korvelin {

namespace {
std::string describe(IoErrorCode code, const std::string& path, const std::string& cause = {}) {
    // The brackets appear only with a cause: code 101 with "disk full" on A.IDX reads "Run-time
    // error 101: disk write error (disk full) in A.IDX".
    return "Run-time error " + std::to_string(static_cast<int>(code)) + ": " + ioErrorMeaning(code) +
           (cause.empty() ? "" : " (" + cause + ")") + " in " + shortenedPath(path);
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx; a cut must not fall before one.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string shortenedPath(const std::string& path) {
    constexpr std::size_t kLongest = 160, kHead = 100, kTail = 50;
    if (path.size() <= kLongest) return path;
    // For a 200-byte path the head starts at byte 100 and steps back while it points at a
    // continuation byte, so the kept head ends just before a character's first byte.
    std::size_t head = kHead;
    while (head > 0 && continuationByte(path[head])) --head;
    // The tail starts 50 bytes from the end and steps forward past continuation bytes to the next
    // character's first byte, so it may keep fewer than 50.
    std::size_t tail = path.size() - kTail;
    while (tail < path.size() && continuationByte(path[tail])) ++tail;
    return path.substr(0, head) + "..." + path.substr(tail);
}

IoError ioErrorFromErrno(int err, std::string path, IoErrorCode fallback) {
    // An overlong name is reported as path not found (3) with "path too long" as the cause.
    if (err == ENAMETOOLONG) return IoError(ioerr::kPathNotFound, std::move(path), kPathTooLong);
    // A full device or quota always becomes 101 "disk full", whatever fallback the caller gave.
    if (err == ENOSPC || err == EDQUOT) return writeError(err, std::move(path));
    return IoError(ioErrorCodeFromErrno(err, fallback), std::move(path));
}

IoError::IoError(IoErrorCode code, std::string path)
    : std::runtime_error(describe(code, path)), code_(code), path_(std::move(path)) {}

IoError::IoError(IoErrorCode code, std::string path, const std::string& cause)
    : std::runtime_error(describe(code, path, cause)), code_(code), path_(std::move(path)), cause_(cause) {}

IoError writeError(int err, std::string path) {
    if (err == ENOSPC || err == EDQUOT) return IoError(ioerr::kWriteError, std::move(path), "disk full");
    return IoError(ioerr::kWriteError, std::move(path));
}

std::string ioErrorMeaning(IoErrorCode code) {
    switch (code) {
        case ioerr::kFileNotFound:
            return "file not found";
        case ioerr::kPathNotFound:
            return "path not found";
        case ioerr::kAccessDenied:
            return "file access denied";
        case ioerr::kReadError:
            return "disk read error";
        case ioerr::kWriteError:
            return "disk write error";
        case ioerr::kNotOpen:
            return "file not open";
        // Covers integers cast to IoErrorCode that are none of the listed codes.
        default:
            return "input/output error";
    }
}

IoErrorCode ioErrorCodeFromErrno(int err, IoErrorCode fallback) {
    switch (err) {
        case ENOENT:
            return ioerr::kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
            return ioerr::kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ioerr::kAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return ioerr::kWriteError;
        // An unlisted errno takes the caller's code, e.g. access denied when removing or renaming
        // a file.
        default:
            return fallback;
    }
}

}  // namespace korvelin
