#include "maintenance/navaid_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "maintenance/file_stamp.h"
#include "storage/airport_codes.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

constexpr std::size_t kRecordSize = sizeof(NavaidRecord);

// A letter file's whole records and the bytes of a partial record after them.
struct LetterContent {
    std::vector<NavaidRecord> records;
    std::vector<unsigned char> tail;
};

class OpenFile {
public:
    // A FIFO, a directory or a device is refused, never waited on.
    explicit OpenFile(const std::string& path) : fd_(openRegularFile(path, O_RDONLY)) {
        if (fd_ < 0) throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
    }
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

void readAt(int fd, void* buffer, std::size_t bytes, std::size_t offset, const std::string& path) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(fd, out + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path);
        done += static_cast<std::size_t>(got);
    }
}

// The whole file with one read straight into its records (and one more for a tail). A
// directory, FIFO or device, and a file over 256 MB, are IoErrors naming the file.
LetterContent readLetter(const std::string& path) {
    const OpenFile file(path);
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) throw IoError(ioerr::kReadError, path);
    requireReadableSize(static_cast<std::uint64_t>(info.st_size), path);
    const auto size = static_cast<std::size_t>(info.st_size);
    LetterContent content;
    content.records.resize(size / kRecordSize);
    content.tail.resize(size % kRecordSize);
    const std::size_t recordBytes = content.records.size() * kRecordSize;
    readAt(file.fd(), content.records.data(), recordBytes, 0, path);
    readAt(file.fd(), content.tail.data(), content.tail.size(), recordBytes, path);
    return content;
}

// One current letter file in memory: its records, the bytes of a partial record at its
// end (kept when nothing is appended, as a rewrite in place would keep them), and the
// positions of its records by UpdateKey in file order.
class CurrentLetter {
public:
    CurrentLetter(std::string path, bool exists) : path_(std::move(path)) {
        if (!exists) return;
        LetterContent content = readLetter(path_);
        records_ = std::move(content.records);
        tail_ = std::move(content.tail);
        positions_.reserve(records_.size());
        for (std::size_t m = 0; m < records_.size(); ++m) positions_[updateKey(records_[m])].push_back(m);
    }

    bool empty() const { return records_.empty(); }
    const NavaidRecord& record(std::size_t m) const { return records_[m]; }

    // Positions of the records with this key, in file order; null when there is none.
    // The list grows at its end when a record of the key is appended.
    const std::vector<std::size_t>* positions(const std::string& key) const {
        const auto it = positions_.find(key);
        return it == positions_.end() ? nullptr : &it->second;
    }

    void append(const std::string& key, const NavaidRecord& record) {
        positions_[key].push_back(records_.size());
        records_.push_back(record);
        // An appended record is written where the partial record began, over it.
        tail_.clear();
        changed_ = true;
    }
    // Replaces record m by a record of the same key.
    void replace(std::size_t m, const NavaidRecord& record) {
        records_[m] = record;
        changed_ = true;
    }
    void takeAll(const std::vector<NavaidRecord>& records) {
        for (const NavaidRecord& record : records) append(updateKey(record), record);
    }

    bool changed() const { return changed_; }

    // Writes the file whole (a temporary file renamed over it) and gives it `stamp`.
    void write(const FileStamp& stamp) const {
        const std::size_t recordBytes = records_.size() * kRecordSize;
        if (tail_.empty()) {
            writeFileSafely(path_, records_.data(), recordBytes);
        } else {
            std::vector<unsigned char> bytes(recordBytes + tail_.size());
            std::memcpy(bytes.data(), records_.data(), recordBytes);
            std::memcpy(bytes.data() + recordBytes, tail_.data(), tail_.size());
            writeFileSafely(path_, bytes.data(), bytes.size());
        }
        setFileStamp(path_, stamp);
    }

private:
    std::string path_;
    std::vector<NavaidRecord> records_;
    std::vector<unsigned char> tail_;
    std::unordered_map<std::string, std::vector<std::size_t>> positions_;
    bool changed_ = false;
};

struct MarkedLetter {
    char letter;
    std::string newPath;
    std::string currentPath;
    bool currentExists;
    FileStamp newStamp;
};

// Merges one letter; false when the user aborted.
bool mergeLetter(const MarkedLetter& marked, UpdateQuestions& questions, const UpdateOptions& options,
                 LetterUpdate& counts) {
    const std::vector<NavaidRecord> found = readLetter(marked.newPath).records;
    CurrentLetter current(marked.currentPath, marked.currentExists);
    bool aborted = false;
    const auto tell = [&](NavaidChange change, const NavaidRecord& navaid) {
        if (options.changed) options.changed(marked.letter, change, navaid);
    };
    if (current.empty()) {
        current.takeAll(found);
        counts.copiedWhole = true;
        counts.added = found.size();
        for (const NavaidRecord& navaid : found) tell(NavaidChange::Added, navaid);
    } else {
        for (std::size_t k = 0; k < found.size() && !aborted; ++k) {
            const NavaidRecord& offered = found[k];
            const std::string key = updateKey(offered);
            const std::vector<std::size_t>* positions = current.positions(key);
            // Records appended while this one is examined are not compared with it.
            const std::size_t compared = positions ? positions->size() : 0;
            for (std::size_t i = 0; i < compared && !aborted; ++i) {
                const std::size_t m = (*positions)[i];
                if (!comparedFieldsDiffer(current.record(m), offered)) continue;
                switch (questions.changedNavaid(current.record(m), offered)) {
                    case ChangedAnswer::Add:
                        current.append(key, offered);
                        positions = current.positions(key);
                        ++counts.added;
                        tell(NavaidChange::Added, offered);
                        break;
                    case ChangedAnswer::Update:
                        current.replace(m, offered);
                        ++counts.updated;
                        tell(NavaidChange::Updated, offered);
                        break;
                    case ChangedAnswer::Skip:
                        ++counts.skipped;
                        break;
                    case ChangedAnswer::Abort:
                        aborted = true;
                        break;
                }
            }
            if (compared > 0 || aborted) continue;
            if (questions.addNewNavaid(offered)) {
                current.append(key, offered);
                ++counts.added;
                tell(NavaidChange::Added, offered);
            } else {
                ++counts.skipped;
            }
        }
    }
    if (current.changed() && !options.dryRun) current.write(marked.newStamp);
    return !aborted;
}

}  // namespace

bool comparedFieldsDiffer(const NavaidRecord& a, const NavaidRecord& b) {
    if (a.LatDeg.view() != b.LatDeg.view() || a.LatMin.view() != b.LatMin.view() ||
        a.LonDeg.view() != b.LonDeg.view() || a.LonMin.view() != b.LonMin.view() ||
        a.MagVar.view() != b.MagVar.view() || a.Elevation.view() != b.Elevation.view())
        return true;
    for (std::size_t k = 0; k < 6; ++k)
        if (a.Runway[k].view() != b.Runway[k].view() || a.Ils[k].view() != b.Ils[k].view()) return true;
    for (std::size_t k = 0; k < 14; ++k)
        if (a.Freq[k].view() != b.Freq[k].view()) return true;
    return false;
}

UpdateOutcome updateNavaidDatabase(const std::string& currentDirectory, const std::string& newDirectory,
                                   UpdateQuestions& questions, const UpdateOptions& options) {
    UpdateOutcome outcome;
    std::vector<MarkedLetter> marked;
    for (char letter : standardNavaidLetters()) {
        const std::string name = navaidFileName(letter);
        const std::string currentPath = resolveDataPath(currentDirectory, name);
        std::optional<FileStamp> currentStamp = readFileStamp(currentPath);
        if (!currentStamp && !options.dryRun) {
            RecordFile::create(currentPath, kRecordSize).close();
            currentStamp = readFileStamp(currentPath);
        }
        // The new database is only read: a missing letter file counts as empty.
        const std::string newPath = resolveDataPath(newDirectory, name);
        const std::optional<FileStamp> newStamp = readFileStamp(newPath);
        if (!newStamp || newStamp == currentStamp || recordCount(newPath, kRecordSize) == 0) continue;
        marked.push_back({letter, newPath, currentPath, currentStamp.has_value(), *newStamp});
    }
    outcome.identical = marked.empty();
    for (const MarkedLetter& letter : marked) {
        LetterUpdate& counts = outcome.letters.emplace_back();
        counts.letter = letter.letter;
        if (!mergeLetter(letter, questions, options, counts)) {
            outcome.aborted = true;
            break;
        }
    }
    // The airports' simulator codes of the new database come along (a side file).
    if (!options.dryRun) mergeAirportCodeFiles(currentDirectory, newDirectory);
    return outcome;
}

}  // namespace korvelin
