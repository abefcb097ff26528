#pragma once
// IoError: an input/output failure on a data file. Nothing below the application
// shell catches it; the shell reports it and ends the program. Its message names the
// file (a very long path cut short); path() gives it whole.

#include <stdexcept>
#include <string>

namespace korvelin {

// The error numbers of an IoError, as its message shows them ("Run-time error 2: ...").
// Unscoped so that a code compares with its number; an IoError takes only these.
namespace ioerr {
enum IoErrorCode : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kReadError = 100,   // read failure or short record
    kWriteError = 101,  // write failure or disk full
    kNotOpen = 103,
};
}  // namespace ioerr
using ioerr::IoErrorCode;

class IoError : public std::runtime_error {
public:
    IoError(IoErrorCode code, std::string path);
    // With the cause in brackets after the meaning: "disk write error (disk full) in ...".
    IoError(IoErrorCode code, std::string path, const std::string& cause);
    IoErrorCode code() const { return code_; }
    const std::string& path() const { return path_; }
    const std::string& cause() const { return cause_; }

private:
    IoErrorCode code_;
    std::string path_;
    std::string cause_;
};

// "file not found", "disk read error", ...
std::string ioErrorMeaning(IoErrorCode code);

// The failed write's IoError: 101, saying "disk full" when the device or quota is full.
IoError writeError(int err, std::string path);

// Maps an errno value of a failed open to an IoError code.
IoErrorCode ioErrorCodeFromErrno(int err, IoErrorCode fallback);

inline constexpr const char* kPathTooLong = "path too long";

// The IoError of a failed call on `path`: its code from ioErrorCodeFromErrno, with
// "path too long" (code 3) or "disk full" (code 101) given as the cause.
IoError ioErrorFromErrno(int err, std::string path, IoErrorCode fallback);

// `path` for a message: a path of more than 160 bytes keeps its first 100 and its last
// 50 around "...", cut between characters.
std::string shortenedPath(const std::string& path);

}  // namespace korvelin
