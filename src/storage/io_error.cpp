#include "storage/io_error.h"

#include <cerrno>

namespace korvelin {

namespace {
std::string describe(int code, const std::string& path, const std::string& cause = {}) {
    return "Run-time error " + std::to_string(code) + ": " + ioErrorMeaning(code) +
           (cause.empty() ? "" : " (" + cause + ")") + " in " + path;
}
}  // namespace

IoError::IoError(int code, std::string path)
    : std::runtime_error(describe(code, path)), code_(code), path_(std::move(path)) {}

IoError::IoError(int code, std::string path, const std::string& cause)
    : std::runtime_error(describe(code, path, cause)), code_(code), path_(std::move(path)) {}

IoError writeError(int err, std::string path) {
    if (err == ENOSPC || err == EDQUOT) return IoError(ioerr::kWriteError, std::move(path), "disk full");
    return IoError(ioerr::kWriteError, std::move(path));
}

std::string ioErrorMeaning(int code) {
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
        default:
            return "input/output error";
    }
}

int ioErrorCodeFromErrno(int err, int fallback) {
    switch (err) {
        case ENOENT:
            return ioerr::kFileNotFound;
        case ENOTDIR:
            return ioerr::kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ioerr::kAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return ioerr::kWriteError;
        default:
            return fallback;
    }
}

}  // namespace korvelin
