#pragma once
// IoError: an input/output failure on a data file. Nothing below the application
// shell catches it; the shell reports it and ends the program.

#include <stdexcept>
#include <string>

namespace korvelin {

namespace ioerr {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kReadError = 100;   // read failure or short record
constexpr int kWriteError = 101;  // write failure or disk full
constexpr int kNotOpen = 103;
}  // namespace ioerr

class IoError : public std::runtime_error {
public:
    IoError(int code, std::string path);
    // With the cause in brackets after the meaning: "disk write error (disk full) in ...".
    IoError(int code, std::string path, const std::string& cause);
    int code() const { return code_; }
    const std::string& path() const { return path_; }

private:
    int code_;
    std::string path_;
};

// "file not found", "disk read error", ...
std::string ioErrorMeaning(int code);

// The failed write's IoError: 101, saying "disk full" when the device or quota is full.
IoError writeError(int err, std::string path);

// Maps an errno value of a failed open to an IoError code.
int ioErrorCodeFromErrno(int err, int fallback);

}  // namespace korvelin
