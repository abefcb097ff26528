/*
 * Reads and writes a file of fixed-size records by record number, using pread and pwrite at record
 * × size, so the descriptor's own offset is never used. position_ is the record where the next
 * read or write starts: seek sets it, read and writeMany advance it, readFromStart sets it to the
 * number of records read, and truncate cuts the file there. count takes the size from fstat and
 * drops any partial record at the end, which readTail returns. The descriptor has a single owner:
 * a move passes it on and leaves -1 behind, which requireOpen turns into an error.
 */
#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/io_error.h"
#include "storage/regular_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

IoError openError(const std::string& path) {
    // errno is saved first because the stat below may change it.
    const int err = errno;
    // A missing file whose directory is also missing becomes path not found ("gone/A.IDX" when
    // "gone" is absent); a path with no slash, or directly under "/", skips this check.
    if (err == ENOENT) {
        const std::size_t slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat info {};
            if (::stat(path.substr(0, slash).c_str(), &info) != 0) return IoError(ioerr::kPathNotFound, path);
        }
    }
    return ioErrorFromErrno(err, path, ioerr::kAccessDenied);
}

}  // namespace

RecordFile::RecordFile(int fd, std::string path, std::size_t recordSize)
    : fd_(fd), path_(std::move(path)), recordSize_(recordSize) {}

RecordFile RecordFile::open(const std::string& path, std::size_t recordSize, Access access) {
    FileDescriptor file = openRegularFile(path, access == Access::ReadOnly ? O_RDONLY : O_RDWR);
    if (!file.isOpen()) throw openError(path);
    // release hands the descriptor to the RecordFile, so the FileDescriptor no longer closes it.
    return RecordFile(file.release(), path, recordSize);
}

RecordFile RecordFile::create(const std::string& path, std::size_t recordSize) {
    const std::size_t slash = path.find_last_of('/');
    // The directory part keeps its trailing slash; a bare file name passes an empty directory.
    removeLeftTemporaries(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    // O_TRUNC empties an existing file, so create always starts with zero records.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw openError(path);
    return RecordFile(fd, path, recordSize);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      recordSize_(other.recordSize_),
      position_(other.position_) {
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    // The self-check keeps a self-move from closing the descriptor it keeps.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        recordSize_ = other.recordSize_;
        position_ = other.position_;
        other.fd_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordFile::requireOpen() const {
    if (fd_ < 0) throw IoError(ioerr::kNotOpen, path_);
}

std::size_t RecordFile::count() const {
    requireOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw IoError(ioerr::kReadError, path_);
    // A 100-byte file with 30-byte records holds 3 records; the last 10 bytes are a partial record
    // and are not counted.
    return static_cast<std::size_t>(info.st_size) / recordSize_;
}

std::size_t RecordFile::countToReadWhole() const {
    const std::size_t n = count();
    // The product is taken in 64 bits, so the whole read's byte size is checked against
    // kLargestDataFile before it is read.
    requireReadableSize(static_cast<std::uint64_t>(n) * recordSize_, path_);
    return n;
}

void requireReadableSize(std::uint64_t bytes, const std::string& path) {
    if (bytes > kLargestDataFile)
        throw IoError(ioerr::kReadError, path, "larger than 256 MB, too large for a data file");
}

void RecordFile::seek(std::size_t n) {
    // Seeking to count() is allowed, since that is where a write appends; any record beyond it is
    // refused.
    if (n > count()) throw IoError(ioerr::kReadError, path_);
    position_ = n;
}

void RecordFile::read(void* buffer) {
    requireOpen();
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on until the record is whole;
    // EINTR retries, and 0 (end of file inside a record) is a read error.
    while (done < recordSize_) {
        const ssize_t got =
            ::pread(fd_, out + done, recordSize_ - done, static_cast<off_t>(position_ * recordSize_ + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path_);
        done += static_cast<std::size_t>(got);
    }
    ++position_;
}

void RecordFile::write(const void* buffer) { writeMany(buffer, 1); }

void RecordFile::writeMany(const void* buffer, std::size_t records) {
    requireOpen();
    const auto* in = static_cast<const unsigned char*>(buffer);
    const std::size_t bytes = records * recordSize_;
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t put =
            ::pwrite(fd_, in + done, bytes - done, static_cast<off_t>(position_ * recordSize_ + done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw writeError(errno, path_);
        // A write that makes no progress is reported as a full disk.
        if (put == 0) throw writeError(ENOSPC, path_);
        done += static_cast<std::size_t>(put);
    }
    position_ += records;
}

void RecordFile::truncate() {
    requireOpen();
    // Cuts the file at position_, dropping every record and any partial tail after it.
    if (::ftruncate(fd_, static_cast<off_t>(position_ * recordSize_)) != 0) throw writeError(errno, path_);
}

void RecordFile::readFromStart(void* buffer, std::size_t records) {
    requireOpen();
    auto* out = static_cast<unsigned char*>(buffer);
    const std::size_t bytes = records * recordSize_;
    std::size_t done = 0;
    while (done < bytes) {
        // Always reads from offset 0, whatever position_ is, then leaves position_ just after the
        // records read.
        const ssize_t got = ::pread(fd_, out + done, bytes - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path_);
        done += static_cast<std::size_t>(got);
    }
    position_ = records;
}

std::vector<unsigned char> RecordFile::readTail() {
    requireOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw IoError(ioerr::kReadError, path_);
    const auto size = static_cast<std::size_t>(info.st_size);
    // For a 100-byte file with 30-byte records, the tail is 10 bytes read from offset 90; a file
    // of whole records gives an empty tail.
    std::vector<unsigned char> tail(size % recordSize_);
    const std::size_t from = size - tail.size();
    std::size_t done = 0;
    while (done < tail.size()) {
        const ssize_t got = ::pread(fd_, tail.data() + done, tail.size() - done, static_cast<off_t>(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path_);
        done += static_cast<std::size_t>(got);
    }
    return tail;
}

FileVersion RecordFile::version() const {
    requireOpen();
    return fileVersionOf(fd_, path_);
}

void RecordFile::close() {
    requireOpen();
    const int fd = fd_;
    // fd_ is set to -1 before closing, so the destructor never closes the descriptor again after a
    // close that fails.
    fd_ = -1;
    if (::close(fd) != 0) throw writeError(errno, path_);
}

std::size_t recordCount(const std::string& path, std::size_t recordSize) {
    // The temporary read-only RecordFile closes its descriptor as it goes out of scope.
    return RecordFile::open(path, recordSize, RecordFile::Access::ReadOnly).count();
}

}  // namespace korvelin
