// The indexed update against a plain one without an index: the records of a marked
// letter are paired key by key by scanning the whole current letter file (equal
// records first, then the others in file order), the current file is written in
// place and its stamp copied after every write. Both run over the same generated databases with the same scripted
// answers and must ask the same questions and leave the same bytes and stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "maintenance/navaid_update.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "support/records.h"
#include "update_fixtures.h"

namespace korvelin {
namespace {

using test::TempDir;

// ---- the reference -------------------------------------------------------------

UpdateOutcome referenceUpdate(const std::string& currentDirectory, const std::string& newDirectory,
                              UpdateQuestions& questions) {
    constexpr std::size_t kSize = sizeof(NavaidRecord);
    UpdateOutcome outcome;
    std::vector<char> marked;
    for (char letter : standardNavaidLetters()) {
        const std::string name = navaidFileName(letter);
        if (!dataFileExists(currentDirectory, name))
            RecordFile::create(currentDirectory + name, kSize).close();
        if (!dataFileExists(newDirectory, name)) continue;  // read as empty, never made
        const std::string newPath = resolveDataPath(newDirectory, name);
        if (readFileStamp(newPath) != readFileStamp(resolveDataPath(currentDirectory, name)) &&
            recordCount(newPath, kSize) > 0)
            marked.push_back(letter);
    }
    bool anything = false;  // a question asked or a file copied
    for (char letter : marked) {
        const std::string newPath = resolveDataPath(newDirectory, navaidFileName(letter));
        const std::string currentPath = resolveDataPath(currentDirectory, navaidFileName(letter));
        const auto copyStamp = [&] { setFileStamp(currentPath, *readFileStamp(newPath)); };
        LetterUpdate& counts = outcome.letters.emplace_back();
        counts.letter = letter;
        RecordFile newFile = RecordFile::open(newPath, kSize, RecordFile::Access::ReadOnly);
        const std::vector<NavaidRecord> found = readAllRecords<NavaidRecord>(newPath);
        RecordFile currentFile = RecordFile::open(currentPath, kSize);
        const std::size_t m0 = currentFile.count();
        if (m0 == 0) {
            for (std::size_t j = 0; j < found.size(); ++j) {
                currentFile.seek(j);
                currentFile.write(&found[j]);
            }
            currentFile.close();
            copyStamp();
            counts.copiedWhole = true;
            counts.added = found.size();
            anything = true;
            continue;
        }
        std::vector<NavaidRecord> held(m0);
        for (std::size_t m = 0; m < m0; ++m) {
            currentFile.seek(m);
            currentFile.read(&held[m]);
        }
        // Each new record claims the first unclaimed equal record of its key; the ones
        // left take, in order, the first unclaimed record of their key.
        constexpr std::size_t kNone = ~std::size_t{0};
        std::vector<std::size_t> partner(found.size(), kNone);
        std::vector<bool> claimed(m0, false), equal(found.size(), false);
        for (std::size_t k = 0; k < found.size(); ++k)
            for (std::size_t m = 0; m < m0 && partner[k] == kNone; ++m)
                if (!claimed[m] && updateKey(held[m]) == updateKey(found[k]) && !comparedFieldsDiffer(held[m], found[k])) {
                    claimed[m] = equal[k] = true;
                    partner[k] = m;
                }
        for (std::size_t k = 0; k < found.size(); ++k)
            for (std::size_t m = 0; m < m0 && partner[k] == kNone; ++m)
                if (!claimed[m] && updateKey(held[m]) == updateKey(found[k])) {
                    claimed[m] = true;
                    partner[k] = m;
                }
        for (std::size_t k = 0; k < found.size(); ++k) {
            const NavaidRecord& offered = found[k];
            if (partner[k] != kNone && equal[k]) continue;
            anything = true;
            if (partner[k] == kNone) {
                if (questions.addNewNavaid(offered)) {
                    currentFile.seek(currentFile.count());
                    currentFile.write(&offered);
                    copyStamp();
                    ++counts.added;
                } else {
                    ++counts.skipped;
                }
                continue;
            }
            switch (questions.changedNavaid(held[partner[k]], offered)) {
                case ChangedAnswer::Add:
                    currentFile.seek(currentFile.count());
                    currentFile.write(&offered);
                    copyStamp();
                    ++counts.added;
                    break;
                case ChangedAnswer::Update:
                    currentFile.seek(partner[k]);
                    currentFile.write(&offered);
                    copyStamp();
                    ++counts.updated;
                    break;
                case ChangedAnswer::Skip:
                    ++counts.skipped;
                    break;
                case ChangedAnswer::Abort:
                    outcome.aborted = true;
                    return outcome;
            }
        }
    }
    outcome.identical = !anything;
    return outcome;
}

// ---- generated databases -------------------------------------------------------

struct Letter {
    std::vector<NavaidRecord> records;
    FileStamp stamp;
};
using Database = std::map<char, Letter>;

struct Pair {
    Database current;
    Database newer;
};

// Few identifiers, two states and two types per letter, so that keys repeat; some
// identifiers in small letters; new versions that change a compared field, only the
// name, or nothing; navaids the current database lacks. Letter C carries equal
// stamps, K is empty in the current database, Z in the new one.
Pair generatePair(unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    Pair pair;
    const std::string letters = "0ABCKZ";
    for (std::size_t l = 0; l < letters.size(); ++l) {
        const char letter = letters[l];
        auto make = [&] {
            std::string ident{letter, "BCDEF"[pick(5)], "XYZ"[pick(3)]};
            if (pick(6) == 0) ident[1] = static_cast<char>(ident[1] - 'A' + 'a');
            if (pick(8) == 0 && letter != '0') ident[0] = static_cast<char>(letter - 'A' + 'a');
            const std::string state = pick(2) ? "NV" : "CA";
            const std::string type = pick(2) ? "V" : "A";
            return test::navaid(ident, "NAVAID " + std::to_string(pick(100)), state, type, 39, 10, 119, 20,
                                "14E", std::to_string(pick(4)));
        };
        Letter current{{}, {1'600'000'000 + static_cast<std::int64_t>(l), 100}};
        Letter newer{{}, {1'700'000'000 + static_cast<std::int64_t>(l), 200}};
        if (letter == 'C') newer.stamp = current.stamp;
        if (letter != 'K')
            for (int i = 0; i < 40; ++i) current.records.push_back(make());
        for (const NavaidRecord& held : current.records) {
            if (pick(10) < 3) continue;
            NavaidRecord version = held;
            const std::size_t change = pick(10);
            if (change < 3)
                version.Elevation = std::to_string(10 + pick(3));
            else if (change < 4)
                version.Freq[pick(14)] = "118.5";
            else if (change < 5)
                version.Name = "RENAMED";
            newer.records.push_back(version);
        }
        for (int i = 0; i < 15; ++i) newer.records.push_back(make());
        std::shuffle(newer.records.begin(), newer.records.end(), random);
        if (letter == 'Z') newer.records.clear();
        pair.current[letter] = current;
        pair.newer[letter] = newer;
    }
    return pair;
}

void write(const TempDir& dir, const Database& database) {
    for (const auto& [letter, file] : database) test::writeLetter(dir, letter, file.records, file.stamp);
}

// Answers that depend only on how many questions came before.
class CountingAnswers final : public UpdateQuestions {
public:
    explicit CountingAnswers(std::size_t abortAt) : abortAt_(abortAt) {}
    bool addNewNavaid(const NavaidRecord& found) override {
        asked.push_back("add " + bytes(found));
        return asked.size() % 3 != 0;
    }
    ChangedAnswer changedNavaid(const NavaidRecord& current, const NavaidRecord& found) override {
        asked.push_back("compare " + bytes(current) + " / " + bytes(found));
        if (asked.size() == abortAt_) return ChangedAnswer::Abort;
        constexpr ChangedAnswer kCycle[] = {ChangedAnswer::Update, ChangedAnswer::Add, ChangedAnswer::Skip,
                                            ChangedAnswer::Add, ChangedAnswer::Update};
        return kCycle[asked.size() % 5];
    }
    std::vector<std::string> asked;

private:
    static std::string bytes(const NavaidRecord& record) {
        return test::describe(record) + " " +
               std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
    std::size_t abortAt_;
};

TEST(NavaidUpdateReference, TheIndexedUpdateAsksAndWritesAsTheReference) {
    for (unsigned seed : {1u, 2u, 3u}) {
        for (std::size_t abortAt : {std::size_t{0}, std::size_t{25}}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", abort at " + std::to_string(abortAt));
            const Pair pair = generatePair(seed);
            TempDir newer, indexed, reference;
            write(newer, pair.newer);
            write(indexed, pair.current);
            write(reference, pair.current);

            CountingAnswers indexedAnswers(abortAt), referenceAnswers(abortAt);
            const UpdateOutcome got = updateNavaidDatabase(indexed.path(), newer.path(), indexedAnswers);
            const UpdateOutcome want = referenceUpdate(reference.path(), newer.path(), referenceAnswers);

            EXPECT_GT(referenceAnswers.asked.size(), 20u);
            EXPECT_EQ(indexedAnswers.asked, referenceAnswers.asked);
            EXPECT_EQ(got.identical, want.identical);
            EXPECT_EQ(got.aborted, want.aborted);
            EXPECT_EQ(got.aborted, abortAt != 0);
            EXPECT_EQ(got.letters, want.letters);
            ASSERT_EQ(indexed.entries(), reference.entries());
            for (const std::string& name : reference.entries()) {
                EXPECT_EQ(indexed.readBytes(name), reference.readBytes(name)) << name;
            }
            // The letter files made empty during the run carry the time they were made.
            for (const auto& [letter, file] : pair.current)
                EXPECT_EQ(test::stampOf(indexed, letter), test::stampOf(reference, letter)) << letter;
        }
    }
}

}  // namespace
}  // namespace korvelin
