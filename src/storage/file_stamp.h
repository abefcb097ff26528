#pragma once
// What a file looked like when it was read. FileStamp is its last-modification stamp to
// the nanosecond: the database update copies the stamp of a new letter file onto the
// current one it merged, and later compares the two for exact equality. FileVersion adds
// the size and the file's identity: a writer that read a file earlier writes it back
// only when its version is still the one it read, so it never undoes what another
// program wrote in between.

#include <cstdint>
#include <optional>
#include <string>

namespace korvelin {

struct FileStamp {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

struct FileVersion {
    std::uint64_t size = 0;
    FileStamp modified;
    std::uint64_t device = 0, inode = 0;  // a file renamed over it is another file
    bool operator==(const FileVersion&) const = default;
};

// The stamp of the file at `path`, or nothing when there is no entry of that name.
// Any other failure is an IoError.
std::optional<FileStamp> readFileStamp(const std::string& path);

// Sets the file's last-modification stamp (its access time is left alone); an IoError
// when that fails.
void setFileStamp(const std::string& path, const FileStamp& stamp);

// The version of the file at `path` (a symbolic link followed), or nothing when there
// is no entry of that name. Any other failure is an IoError.
std::optional<FileVersion> readFileVersion(const std::string& path);

// The version of an open file; an IoError naming `path` when it cannot be asked.
FileVersion fileVersionOf(int fd, const std::string& path);

}  // namespace korvelin
