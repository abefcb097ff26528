#pragma once
// Record files: a file that is nothing but records of one fixed size, numbered from 0.
// Every failure throws IoError naming the file. A file whose length is not a multiple
// of the record size counts its whole records.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "storage/file_stamp.h"

namespace korvelin {

class RecordFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens an existing file; the position is record 0.
    static RecordFile open(const std::string& path, std::size_t recordSize,
                           Access access = Access::ReadWrite);
    // Creates the file, or empties an existing one; the position is record 0.
    static RecordFile create(const std::string& path, std::size_t recordSize);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    std::size_t count() const;
    // count() for reading the whole file: a file larger than kLargestDataFile is an
    // IoError naming it, raised before any memory is taken for its records.
    std::size_t countToReadWhole() const;
    // 0 <= n <= count().
    void seek(std::size_t n);
    // Reads the record at the position into `buffer` (recordSize bytes) and advances.
    void read(void* buffer);
    // Writes at the position (overwriting, or extending at count()) and advances.
    void write(const void* buffer);
    // Writes `records` consecutive records with one large write and advances.
    void writeMany(const void* buffer, std::size_t records);
    // Removes the records from the position on.
    void truncate();
    // Reads `records` records from record 0 straight into `buffer` (records * recordSize
    // bytes) and advances past them.
    void readFromStart(void* buffer, std::size_t records);
    // The bytes after the last whole record: the partial record a damaged file ends in
    // (empty for a sound file).
    std::vector<unsigned char> readTail();
    // The version of the open file (its size, time and identity).
    FileVersion version() const;
    void close();

    const std::string& path() const { return path_; }

private:
    RecordFile(int fd, std::string path, std::size_t recordSize);
    void requireOpen() const;

    int fd_ = -1;
    std::string path_;
    std::size_t recordSize_ = 0;
    std::size_t position_ = 0;
};

// The largest data file that is read whole. A navaid letter file of 100,000 records
// takes 52 MB; anything much larger is damaged or not a data file at all.
inline constexpr std::uint64_t kLargestDataFile = 256ull * 1024 * 1024;

// An IoError naming the file when `bytes` is more than kLargestDataFile.
void requireReadableSize(std::uint64_t bytes, const std::string& path);

// Composite uses over one record type R (a byte-exact struct). Each opens the file,
// works and closes it.
template <typename R>
std::vector<R> readAllRecords(const std::string& path) {
    RecordFile file = RecordFile::open(path, sizeof(R), RecordFile::Access::ReadOnly);
    std::vector<R> records(file.countToReadWhole());
    file.readFromStart(records.data(), records.size());
    return records;
}

template <typename R>
void readRecord(const std::string& path, std::size_t n, R& record) {
    RecordFile file = RecordFile::open(path, sizeof(R), RecordFile::Access::ReadOnly);
    file.seek(n);
    file.read(&record);
}

template <typename R>
void appendRecord(const std::string& path, const R& record) {
    RecordFile file = RecordFile::open(path, sizeof(R));
    file.seek(file.count());
    file.write(&record);
}

template <typename R>
void replaceRecord(const std::string& path, std::size_t n, const R& record) {
    RecordFile file = RecordFile::open(path, sizeof(R));
    file.seek(n);
    file.write(&record);
}

// Creates (or empties) the file and writes `records` in one write.
template <typename R>
void writeAllRecords(const std::string& path, const std::vector<R>& records) {
    RecordFile file = RecordFile::create(path, sizeof(R));
    file.writeMany(records.data(), records.size());
}

std::size_t recordCount(const std::string& path, std::size_t recordSize);

}  // namespace korvelin
