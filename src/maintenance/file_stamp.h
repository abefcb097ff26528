#pragma once
// A file's last-modification stamp, to the nanosecond. The database update copies the
// stamp of a new letter file onto the current one it merged, and later compares the two
// for exact equality.

#include <cstdint>
#include <optional>
#include <string>

namespace korvelin {

struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, or nothing when there is no entry of that name.
// Any other failure is an IoError.
std::optional<FileStamp> readFileStamp(const std::string& path);

// Sets the file's last-modification stamp (its access time is left alone); an IoError
// when that fails.
void setFileStamp(const std::string& path, const FileStamp& stamp);

}  // namespace korvelin
