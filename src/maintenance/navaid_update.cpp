#include "maintenance/navaid_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "storage/airport_codes.h"
#include "storage/file_stamp.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "storage/regular_file.h"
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
    explicit OpenFile(const std::string& path) : fd_(openRegularFile(path, O_RDONLY).release()) {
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
// end (kept when nothing is appended, as a rewrite in place would keep them), the
// positions of its records by UpdateKey in file order, and the version of the file read.
class CurrentLetter {
public:
    CurrentLetter(std::string path, bool exists) : path_(std::move(path)) {
        if (!exists) return;
        version_ = readFileVersion(path_);
        LetterContent content = readLetter(path_);
        records_ = std::move(content.records);
        tail_ = std::move(content.tail);
        positions_.reserve(records_.size());
        for (std::size_t m = 0; m < records_.size(); ++m) positions_[updateKey(records_[m])].push_back(m);
    }

    bool empty() const { return records_.empty(); }
    const NavaidRecord& record(std::size_t m) const { return records_[m]; }

    // Positions of the records read with this key, in file order; null when there is none.
    const std::vector<std::size_t>* positions(const std::string& key) const {
        const auto it = positions_.find(key);
        return it == positions_.end() ? nullptr : &it->second;
    }

    void append(const NavaidRecord& record) {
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
        for (const NavaidRecord& record : records) append(record);
    }

    bool changed() const { return changed_; }
    // True while the file is still the one read (nobody wrote it meanwhile).
    bool unchangedOnDisk() const { return readFileVersion(path_) == version_; }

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
    std::optional<FileVersion> version_;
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

constexpr std::size_t kNoPartner = ~std::size_t{0};

// What each new record meets, by the pairwise rule of each UpdateKey: a new record first
// claims the first unclaimed current record of its key that is equal in the compared
// fields; the new records left pair, in file order, with the current records of the key
// not claimed; the new records still left have no partner (new navaids). Entry k holds
// the current record of new record k, and whether the two are equal.
struct Pairing {
    std::vector<std::size_t> partner;
    std::vector<bool> equal;
};
Pairing pairRecords(const std::vector<NavaidRecord>& found, const CurrentLetter& current) {
    Pairing pairing{std::vector<std::size_t>(found.size(), kNoPartner), std::vector<bool>(found.size(), false)};
    struct KeyState {
        const std::vector<std::size_t>* positions = nullptr;
        std::vector<bool> claimed;
        std::vector<std::size_t> left;  // new records without an equal partner, in file order
    };
    std::unordered_map<std::string, KeyState> keys;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const std::string key = updateKey(found[k]);
        auto [it, fresh] = keys.try_emplace(key);
        KeyState& state = it->second;
        if (fresh) {
            state.positions = current.positions(key);
            state.claimed.assign(state.positions ? state.positions->size() : 0, false);
        }
        bool claimed = false;
        for (std::size_t i = 0; i < state.claimed.size() && !claimed; ++i) {
            if (state.claimed[i] || comparedFieldsDiffer(current.record((*state.positions)[i]), found[k])) continue;
            state.claimed[i] = claimed = true;
            pairing.partner[k] = (*state.positions)[i];
            pairing.equal[k] = true;
        }
        if (!claimed) state.left.push_back(k);
    }
    for (auto& entry : keys) {
        KeyState& state = entry.second;
        std::size_t i = 0;
        for (std::size_t k : state.left) {
            while (i < state.claimed.size() && state.claimed[i]) ++i;
            if (i == state.claimed.size()) break;
            pairing.partner[k] = (*state.positions)[i++];
        }
    }
    return pairing;
}

// Remembers every answer, so that a letter merged again (its file changed meanwhile)
// asks only what it did not ask before.
class RememberedAnswers final : public UpdateQuestions {
public:
    explicit RememberedAnswers(UpdateQuestions& questions) : questions_(questions) {}
    bool addNewNavaid(const NavaidRecord& found) override {
        const std::string pair = bytesOf(found);
        const auto it = adds_.find(pair);
        if (it != adds_.end()) return it->second;
        return adds_[pair] = questions_.addNewNavaid(found);
    }
    ChangedAnswer changedNavaid(const NavaidRecord& current, const NavaidRecord& found) override {
        const std::string pair = bytesOf(current) + bytesOf(found);
        const auto it = changes_.find(pair);
        if (it != changes_.end()) return it->second;
        return changes_[pair] = questions_.changedNavaid(current, found);
    }

private:
    static std::string bytesOf(const NavaidRecord& record) {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
    UpdateQuestions& questions_;
    std::unordered_map<std::string, bool> adds_;
    std::unordered_map<std::string, ChangedAnswer> changes_;
};

// What a letter's merge did to each navaid, told once the letter is done.
using Told = std::vector<std::pair<NavaidChange, NavaidRecord>>;

// Asks about the new records of one letter and applies the answers to `current`; false
// when the user aborted.
bool decideLetter(const std::vector<NavaidRecord>& found, CurrentLetter& current, UpdateQuestions& questions,
                  LetterUpdate& counts, Told& told) {
    if (current.empty()) {
        current.takeAll(found);
        counts.copiedWhole = true;
        counts.added = found.size();
        for (const NavaidRecord& navaid : found) told.emplace_back(NavaidChange::Added, navaid);
        return true;
    }
    const Pairing pairing = pairRecords(found, current);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const NavaidRecord& offered = found[k];
        const std::size_t m = pairing.partner[k];
        if (m == kNoPartner) {
            ++counts.asked;
            if (questions.addNewNavaid(offered)) {
                current.append(offered);
                ++counts.added;
                told.emplace_back(NavaidChange::Added, offered);
            } else {
                ++counts.skipped;
            }
            continue;
        }
        if (pairing.equal[k] || !comparedFieldsDiffer(current.record(m), offered)) continue;
        ++counts.asked;
        switch (questions.changedNavaid(current.record(m), offered)) {
            case ChangedAnswer::Add:
                current.append(offered);
                ++counts.added;
                told.emplace_back(NavaidChange::Added, offered);
                break;
            case ChangedAnswer::Update:
                current.replace(m, offered);
                ++counts.updated;
                told.emplace_back(NavaidChange::Updated, offered);
                break;
            case ChangedAnswer::Skip:
                ++counts.skipped;
                break;
            case ChangedAnswer::Abort:
                return false;
        }
    }
    return true;
}

// Merges one letter; false when the user aborted. The current file is written only
// while it is still the file read; when another program wrote it meanwhile, the letter
// is merged again over the fresh file with the answers already given.
bool mergeLetter(const MarkedLetter& marked, UpdateQuestions& questions, const UpdateOptions& options,
                 LetterUpdate& counts) {
    const std::vector<NavaidRecord> found = readLetter(marked.newPath).records;
    RememberedAnswers remembered(questions);
    const auto tell = [&](const Told& told) {
        if (options.changed)
            for (const auto& [change, navaid] : told) options.changed(marked.letter, change, navaid);
    };
    for (int attempt = 0;; ++attempt) {
        counts = LetterUpdate{marked.letter};
        CurrentLetter current(marked.currentPath, marked.currentExists || attempt > 0);
        Told told;
        const bool finished = decideLetter(found, current, remembered, counts, told);
        if (!current.changed() || options.dryRun) {
            tell(told);
            return finished;
        }
        if (current.unchangedOnDisk()) {
            current.write(marked.newStamp);
            counts.written = true;
            tell(told);
            return finished;
        }
        if (attempt == 3) throw IoError(ioerr::kWriteError, marked.currentPath, "changed by another program while merging");
    }
}

// Names the letter files already written before `path` failed.
std::string writtenLetters(const std::vector<LetterUpdate>& letters) {
    std::string names;
    for (const LetterUpdate& letter : letters)
        if (letter.written) names += (names.empty() ? "" : ", ") + navaidFileName(letter.letter);
    return names;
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

UpdateStopped::UpdateStopped(const IoError& cause, const std::string& written)
    : IoError(cause.code(), cause.path(), cause.cause()),
      message_(std::string(cause.what()) + ". " +
               (written.empty() ? std::string("No letter file was merged yet")
                                : "Already merged: " + written) +
               "; running the merge again finishes the rest.") {}

UpdateOutcome updateNavaidDatabase(const std::string& currentDirectory, const std::string& newDirectory,
                                   UpdateQuestions& questions, const UpdateOptions& options) {
    UpdateOutcome outcome;
    std::optional<DirectoryLock> lock;
    if (!options.dryRun) lock.emplace(currentDirectory);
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
    if (!options.dryRun)
        for (const MarkedLetter& letter : marked)
            if (letter.currentExists && ::access(letter.currentPath.c_str(), W_OK) != 0)
                throw IoError(ioerr::kAccessDenied, letter.currentPath,
                              "the letter file is read-only; nothing was merged");
    for (const MarkedLetter& letter : marked) {
        LetterUpdate& counts = outcome.letters.emplace_back();
        try {
            if (!mergeLetter(letter, questions, options, counts)) {
                outcome.aborted = true;
                break;
            }
        } catch (const IoError& e) {
            throw UpdateStopped(e, writtenLetters(outcome.letters));
        }
    }
    // The airports' simulator codes of the new database come along (a side file).
    if (!options.dryRun) mergeAirportCodeFiles(currentDirectory, newDirectory);
    // Nothing differed anywhere: the databases hold the same navaids.
    outcome.identical = std::none_of(outcome.letters.begin(), outcome.letters.end(),
                                     [](const LetterUpdate& l) { return l.copiedWhole || l.asked > 0; });
    return outcome;
}

}  // namespace korvelin
