#include "maintenance/navaid_update.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "storage/airport_codes.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/file_stamp.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"

namespace korvelin {

namespace {

constexpr std::size_t kRecordSize = sizeof(NavaidRecord);

// One current letter file as the merge changes it: the records the snapshot read (copied
// at the first change) and, through the snapshot's index, the records of each UpdateKey
// as read, in file order.
class CurrentLetter {
public:
    // `room`: how many records may be appended (the new file's), so that the records are
    // copied once.
    CurrentLetter(const NavaidSnapshot& snapshot, char letter, std::size_t room)
        : snapshot_(snapshot), letter_(letter), read_(snapshot.records(letter)), room_(room) {}

    bool empty() const { return records().empty(); }
    const NavaidRecord& record(std::size_t m) const { return records()[m]; }
    std::span<const NavaidRecord> records() const {
        return changed_ ? std::span<const NavaidRecord>(edited_) : read_;
    }

    // Positions of the records read with this key, in file order.
    std::vector<std::size_t> positions(const std::string& key) const {
        std::vector<std::size_t> at;
        for (const NavaidEntry& entry : snapshot_.findByUpdateKey(letter_, key)) at.push_back(entry.ref.index);
        return at;
    }

    void append(const NavaidRecord& record) { edit().push_back(record); }
    // Replaces record m by a record of the same key.
    void replace(std::size_t m, const NavaidRecord& record) { edit()[m] = record; }
    void takeAll(std::span<const NavaidRecord> records) {
        for (const NavaidRecord& record : records) append(record);
    }

    bool changed() const { return changed_; }

private:
    std::vector<NavaidRecord>& edit() {
        if (!changed_) {
            edited_.reserve(read_.size() + room_);
            edited_.assign(read_.begin(), read_.end());
        }
        changed_ = true;
        return edited_;
    }

    const NavaidSnapshot& snapshot_;
    char letter_;
    std::span<const NavaidRecord> read_;
    std::size_t room_;
    std::vector<NavaidRecord> edited_;
    bool changed_ = false;
};

struct MarkedLetter {
    char letter;
    std::string currentPath;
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
Pairing pairRecords(std::span<const NavaidRecord> found, const CurrentLetter& current) {
    Pairing pairing{std::vector<std::size_t>(found.size(), kNoPartner), std::vector<bool>(found.size(), false)};
    struct KeyState {
        std::vector<std::size_t> positions;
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
            state.claimed.assign(state.positions.size(), false);
        }
        bool claimed = false;
        for (std::size_t i = 0; i < state.claimed.size() && !claimed; ++i) {
            if (state.claimed[i] || comparedFieldsDiffer(current.record(state.positions[i]), found[k])) continue;
            state.claimed[i] = claimed = true;
            pairing.partner[k] = state.positions[i];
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
            pairing.partner[k] = state.positions[i++];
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
bool decideLetter(std::span<const NavaidRecord> found, CurrentLetter& current, UpdateQuestions& questions,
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

// Merges one letter; false when the user aborted. Both letter files are read through a
// snapshot of that letter alone. The current file is written only while it is still the
// file read; when another program wrote it meanwhile, the letter is merged again over
// the fresh file with the answers already given.
bool mergeLetter(const MarkedLetter& marked, const std::string& currentDirectory, const std::string& newDirectory,
                 UpdateQuestions& questions, const UpdateOptions& options, LetterUpdate& counts) {
    const std::string letters(1, marked.letter);
    const NavaidSnapshot newer = NavaidSnapshot::loadLetters(newDirectory, letters);
    NavaidSnapshot current = NavaidSnapshot::loadLetters(currentDirectory, letters);
    const std::span<const NavaidRecord> found = newer.records(marked.letter);
    RememberedAnswers remembered(questions);
    const auto tell = [&](const Told& told) {
        if (options.changed)
            for (const auto& [change, navaid] : told) options.changed(marked.letter, change, navaid);
    };
    for (int attempt = 0;; ++attempt) {
        counts = LetterUpdate{marked.letter};
        CurrentLetter letter(current, marked.letter, found.size());
        Told told;
        const bool finished = decideLetter(found, letter, remembered, counts, told);
        if (!letter.changed() || options.dryRun) {
            tell(told);
            return finished;
        }
        if (current.rewrite(marked.letter, letter.records(), marked.newStamp)) {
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
        marked.push_back({letter, currentPath, *newStamp});
    }
    if (!options.dryRun)
        for (const MarkedLetter& letter : marked)
            if (::access(letter.currentPath.c_str(), W_OK) != 0)
                throw IoError(ioerr::kAccessDenied, letter.currentPath,
                              "the letter file is read-only; nothing was merged");
    for (const MarkedLetter& letter : marked) {
        LetterUpdate& counts = outcome.letters.emplace_back();
        try {
            if (!mergeLetter(letter, currentDirectory, newDirectory, questions, options, counts)) {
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
