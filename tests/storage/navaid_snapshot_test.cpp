// The in-memory navaid database against the file scans: the same records in the same
// order for every lookup, before and after writes, and writes that leave the old letter
// file whole when they are interrupted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "storage/conversions.h"
#include "storage/file_stamp.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::navaid;
using test::TempDir;

// --- A generated database with the cases a lookup trips over.

// Identifiers sharing letters and cases, names with blanks and ", ", states in both
// cases or empty, every type code and a few odd ones, positions with a blank in LonDeg
// or text that is no number; a navaid whose identifier no longer starts with its file's
// letter; files of other characters ("/" lives in "_.IDX"); an empty and a missing file.
void writeGeneratedDatabase(const std::string& home) {
    std::mt19937 random(20240611);
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::string letters = "0129ABCKQXZ_#";
    std::map<char, std::vector<NavaidRecord>> files;
    for (int i = 0; i < 1500; ++i) {
        const char file = letters[static_cast<std::size_t>(number(0, 11))];  // never 'Q' or '#' at first
        if (file == 'Z' || file == 'Q') continue;                            // Z stays empty, Q missing
        std::string first(1, file == '_' ? pick({"/", "_"})[0] : file);
        if (number(0, 4) == 0) first[0] = static_cast<char>(std::tolower(first[0]));
        if (number(0, 60) == 0) first = "K";  // edited in place: another first letter
        NavaidRecord r = navaid(first + pick({"", "A", "B", "1", "AB", "A1", "BB", " A"}),
                                pick({"ALPHA", "SPRING VALLEY", "A B", "", "X, Y", "ALPHA "}),
                                pick({"NV", "nv", "CA", "", "N", " V"}), pick({"V", "N", "A", "*", "v", "x"}),
                                number(0, 60), number(0, 59), number(0, 130), number(0, 59));
        if (number(0, 30) == 0) r.LonDeg = std::to_string(number(10, 99)) + " ";
        if (number(0, 50) == 0) r.LatMin = "x";
        files[file].push_back(r);
    }
    NavaidRecord overlong = navaid("AVERYLONG", "NAME", "NV", "A", 40, 0, 75, 0);
    overlong.Ident.length = 200;  // a length byte above the field: read as 3 characters
    files['A'].push_back(overlong);
    files['A'].push_back(files['A'][3]);  // the same key twice: the first one is found
    files['Z'];
    for (auto& [letter, records] : files) writeAllRecords(home + navaidFileName(letter), records);
}

// --- The answers of the file scans: every letter file read once with NavaidDatabase.

struct Found {
    NavaidRef ref;
    NavaidRecord record;
};

class FileScans {
public:
    explicit FileScans(const std::string& home) : db_(home) {
        for (int c = 1; c < 256; ++c) {
            const char letter = NavaidSnapshot::letterOf(static_cast<char>(c));
            if (!files_.count(letter) && db_.fileExists(letter)) files_[letter] = db_.scan(letter);
        }
    }
    bool exists(char letter) const { return files_.count(NavaidSnapshot::letterOf(letter)) > 0; }
    const std::vector<NavaidRecord>& records(char letter) const {
        static const std::vector<NavaidRecord> none;
        const auto it = files_.find(NavaidSnapshot::letterOf(letter));
        return it == files_.end() ? none : it->second;
    }
    std::vector<Found> where(const std::string& letters,
                             const std::function<bool(const NavaidRecord&)>& wanted) const {
        std::vector<Found> found;
        for (char letter : letters) {
            const std::vector<NavaidRecord>& file = records(letter);
            for (std::size_t i = 0; i < file.size(); ++i)
                if (wanted(file[i])) found.push_back({{NavaidSnapshot::letterOf(letter), i}, file[i]});
        }
        return found;
    }

private:
    NavaidDatabase db_;
    std::map<char, std::vector<NavaidRecord>> files_;
};

// One line per record: where it is, its NavaidKey and position, and whether the record
// bytes are those the file holds there.
std::string describe(NavaidRef ref, const NavaidRecord& r, Position p, const NavaidRecord& expected) {
    std::ostringstream out;
    out << ref.letter << "#" << ref.index << " " << navaidKey(r) << " " << p.latitudeDeg << "/"
        << p.longitudeWestDeg << (std::memcmp(&r, &expected, sizeof r) == 0 ? "" : " (other bytes)");
    return out.str();
}
std::vector<std::string> describe(const std::vector<Found>& found) {
    std::vector<std::string> lines;
    for (const Found& f : found)
        lines.push_back(describe(f.ref, f.record, readNavaidPosition(f.record), f.record));
    return lines;
}
std::vector<std::string> describe(const NavaidSnapshot& snapshot, const std::vector<NavaidEntry>& entries,
                                  const FileScans& files) {
    std::vector<std::string> lines;
    for (const NavaidEntry& e : entries) {
        const std::vector<NavaidRecord>& file = files.records(e.ref.letter);
        lines.push_back(describe(e.ref, snapshot.record(e.ref), e.position,
                                 e.ref.index < file.size() ? file[e.ref.index] : NavaidRecord{}));
    }
    return lines;
}
std::vector<std::string> describe(const NavaidSnapshot& snapshot, const std::optional<NavaidEntry>& entry,
                                  const FileScans& files) {
    return entry ? describe(snapshot, std::vector<NavaidEntry>{*entry}, files) : std::vector<std::string>{};
}

// Every lookup of the snapshot against the file scans, for the texts the database holds
// and a few it does not.
void expectSameAnswers(const NavaidSnapshot& snapshot, const std::string& home) {
    const FileScans files(home);
    const std::string& standard = standardNavaidLetters();
    const std::string every = standard + "_#";
    std::set<std::string> idents{"", "ZZZ", "abcd", "/", "/A", "_"}, keys{"", "NOPE", "A ALPHA"};
    std::set<std::string> states{"", "nv", "XYZ"};
    for (const Found& f : files.where(every, [](const NavaidRecord&) { return true; })) {
        const std::string ident = f.record.Ident.text();
        idents.insert({ident, upperAscii(ident), ident + "Q"});
        if (!ident.empty()) idents.insert(static_cast<char>(std::tolower(ident[0])) + ident.substr(1));
        keys.insert(navaidKey(f.record));
        states.insert(f.record.State.text());
    }
    for (const std::string& ident : idents) {
        const std::string letter = ident.substr(0, 1);
        for (bool airportsOnly : {false, true}) {
            const auto expected = files.where(letter, [&](const NavaidRecord& r) {
                if (airportsOnly && (r.TypeCode.view() == "V" || r.TypeCode.view() == "N")) return false;
                return upperAscii(r.Ident.view()) == upperAscii(ident);
            });
            EXPECT_EQ(describe(snapshot, snapshot.findByIdent(ident, airportsOnly), files), describe(expected))
                << "ident '" << ident << "' airports only " << airportsOnly;
        }
        auto exact = files.where(letter, [&](const NavaidRecord& r) { return r.Ident.view() == ident; });
        exact.resize(std::min<std::size_t>(exact.size(), 1));
        EXPECT_EQ(describe(snapshot, snapshot.findFirstWithIdent(ident), files), describe(exact))
            << "ident '" << ident << "'";
    }
    for (const std::string& key : keys) {
        auto expected =
            files.where(key.substr(0, 1), [&](const NavaidRecord& r) { return navaidKey(r) == key; });
        expected.resize(std::min<std::size_t>(expected.size(), 1));
        EXPECT_EQ(describe(snapshot, snapshot.findByKey(key), files), describe(expected)) << "key '" << key << "'";
    }
    for (char letter : every) {
        std::set<std::string> keysOfFile{"", "ANVV", "anvv"};
        for (const NavaidRecord& r : files.records(letter)) keysOfFile.insert(updateKey(r));
        for (const std::string& key : keysOfFile)
            EXPECT_EQ(describe(snapshot, snapshot.findByUpdateKey(letter, key), files),
                      describe(files.where(std::string(1, letter),
                                           [&](const NavaidRecord& r) { return updateKey(r) == key; })))
                << "letter " << letter << " update key '" << key << "'";
    }
    for (const std::string& state : states)
        EXPECT_EQ(describe(snapshot, snapshot.findByState(state), files),
                  describe(files.where(standard,
                                       [&](const NavaidRecord& r) {
                                           return upperAscii(r.State.view()) == upperAscii(state);
                                       })))
            << "state '" << state << "'";
    EXPECT_EQ(describe(snapshot, snapshot.all(), files),
              describe(files.where(standard, [](const NavaidRecord&) { return true; })));
    const NavaidBox boxes[] = {
        {30.0, 45.0, 70.0, 100.0}, {10.5, 10.75, 0.0, 200.0},      {-5.0, 0.5, -5.0, 0.5},
        {20.0, 21.0, 20.0, 21.0},  {0.0, 70.0, 0.0, 140.0},        {40.0, 40.0, 0.0, 140.0},
        {45.0, 30.0, 70.0, 100.0}, {-1e300, 1e300, -1e300, 1e300},
    };
    for (const NavaidBox& box : boxes)
        EXPECT_EQ(describe(snapshot, snapshot.insideBox(box), files),
                  describe(files.where(standard,
                                       [&](const NavaidRecord& r) {
                                           const Position p = readNavaidPosition(r);
                                           return p.latitudeDeg > box.minLatDeg &&
                                                  p.latitudeDeg < box.maxLatDeg &&
                                                  p.longitudeWestDeg > box.minLonDeg &&
                                                  p.longitudeWestDeg < box.maxLonDeg;
                                       })))
            << "box " << box.minLatDeg << " " << box.maxLatDeg << " " << box.minLonDeg << " "
            << box.maxLonDeg;
    for (char letter : every) {
        EXPECT_EQ(snapshot.fileExists(letter), files.exists(letter)) << letter;
        EXPECT_EQ(snapshot.count(letter), files.records(letter).size()) << letter;
    }
}

TEST(NavaidSnapshot, AnswersAsTheFileScansDo) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    const NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    ASSERT_GT(snapshot.all().size(), 900u);
    EXPECT_FALSE(snapshot.fileExists('Q'));
    EXPECT_TRUE(snapshot.fileExists('_'));
    EXPECT_TRUE(snapshot.fileExists('/'));
    expectSameAnswers(snapshot, home.path());
}

TEST(NavaidSnapshot, EmptyDatabaseFindsNothing) {
    TempDir home;
    NavaidDatabase(home.path()).createMissingFiles();
    const NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    EXPECT_TRUE(snapshot.all().empty());
    EXPECT_TRUE(snapshot.findByIdent("ABC").empty());
    EXPECT_FALSE(snapshot.findByKey("ABCX"));
    EXPECT_TRUE(snapshot.findByState("").empty());
    EXPECT_TRUE(snapshot.fileExists('a'));
    EXPECT_THROW(snapshot.record({'A', 0}), IoError);
}

TEST(NavaidSnapshot, LetterOfNamesTheFileOfEveryCharacter) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(std::string(1, NavaidSnapshot::letterOf(ch)) + ".IDX", navaidFileName(ch)) << c;
    }
}

// --- Writes.

struct WriteStep {
    const char* what;
    std::function<void(NavaidSnapshot&)> change;
};

const std::vector<WriteStep>& writeSteps() {
    static const std::vector<WriteStep> steps = {
        {"append", [](NavaidSnapshot& s) { s.append(navaid("ANEW", "NEW ONE", "NV", "V", 41, 30, 80, 15)); }},
        {"append lower case",
         [](NavaidSnapshot& s) { s.append(navaid("bnew", "NEW TWO", "ca", "A", 10, 59, 11, 1)); }},
        {"append to a missing file",
         [](NavaidSnapshot& s) { s.append(navaid("QQQ", "QUEBEC", "QC", "N", 45, 0, 73, 0)); }},
        {"append to a file of another character",
         [](NavaidSnapshot& s) { s.append(navaid("#1", "HASH", "NV", "V", 30, 0, 90, 0)); }},
        {"append without identifier",
         [](NavaidSnapshot& s) { s.append(navaid("", "NONE", "NV", "V", 30, 0, 90, 0)); }},
        {"replace, identifier moved to another letter",
         [](NavaidSnapshot& s) {
             s.replace({'A', 2}, navaid("BXY", "MOVED", "TX", "*", 32, 0, 97, 0));
         }},
        {"replace, new position and state",
         [](NavaidSnapshot& s) {
             NavaidRecord r = s.record({'B', 0});
             r.LatDeg = "12";
             r.State = "ZZ";
             s.replace({'B', 0}, r);
         }},
        {"remove the first",
         [](NavaidSnapshot& s) {
             s.remove({'A', 0});
         }},
        {"remove from the middle",
         [](NavaidSnapshot& s) {
             s.remove({'K', s.count('K') / 2});
         }},
        {"remove the last",
         [](NavaidSnapshot& s) {
             s.remove({'C', s.count('C') - 1});
         }},
        {"rewrite a file",
         [](NavaidSnapshot& s) {
             std::vector<NavaidRecord> records(s.records('X').begin(), s.records('X').end());
             std::reverse(records.begin(), records.end());
             s.rewrite('x', records);
         }},
    };
    return steps;
}

// The snapshot holds what a fresh load of the files gives.
void expectSameAsFreshLoad(const NavaidSnapshot& snapshot, const std::string& home) {
    const NavaidSnapshot fresh = NavaidSnapshot::load(home);
    for (int c = 1; c < 256; ++c) {
        const char letter = static_cast<char>(c);
        const auto mine = snapshot.records(letter), theirs = fresh.records(letter);
        ASSERT_EQ(mine.size(), theirs.size()) << letter;
        EXPECT_TRUE(std::equal(
            mine.begin(), mine.end(), theirs.begin(),
            [](const NavaidRecord& a, const NavaidRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }))
            << letter;
    }
}

TEST(NavaidSnapshot, WritesKeepItAsTheFilesAre) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    for (const WriteStep& step : writeSteps()) {
        SCOPED_TRACE(step.what);
        step.change(snapshot);
        expectSameAnswers(snapshot, home.path());
        expectSameAsFreshLoad(snapshot, home.path());
    }
    EXPECT_TRUE(home.exists("Q.IDX"));
    EXPECT_EQ(snapshot.findByIdent("bxy").size(), 0u);  // in A.IDX, where a B lookup does not look
    EXPECT_EQ(snapshot.findByKey("QQQQUEBECQC")->ref, (NavaidRef{'Q', 0}));
}

// Another program changes the files; refresh() reads again exactly the letter files
// whose stamp changed, and the snapshot then answers as a fresh load.
TEST(NavaidSnapshot, RefreshReadsAgainWhatAnotherProgramChanged) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    EXPECT_EQ(snapshot.refresh(), 0u);
    // Its own writes are no change to read again.
    for (const WriteStep& step : writeSteps()) step.change(snapshot);
    EXPECT_EQ(snapshot.refresh(), 0u);

    const std::string path = home.file("A.IDX");
    std::vector<NavaidRecord> a = readAllRecords<NavaidRecord>(path);
    a[1].Name = "CHANGED IN PLACE";  // the same size, written in place: only the time tells
    const FileStamp before = *readFileStamp(path);
    writeAllRecords(path, a);
    setFileStamp(path, {before.seconds + 1, before.nanoseconds});
    std::vector<NavaidRecord> b = readAllRecords<NavaidRecord>(home.file("B.IDX"));
    b.push_back(navaid("BZZ", "ADDED OUTSIDE", "NV", "V", 40, 0, 90, 0));
    writeRecordsSafely(home.file("B.IDX"), b);  // renamed over the old file
    std::remove(home.file("C.IDX").c_str());
    std::remove(home.file("_.IDX").c_str());  // a file of another character, gone
    writeAllRecords(home.file("#.IDX"), std::vector<NavaidRecord>{navaid("#2", "HASH", "NV", "V", 1, 0, 2, 0)});

    EXPECT_EQ(snapshot.refresh(), 5u);
    expectSameAnswers(snapshot, home.path());
    expectSameAsFreshLoad(snapshot, home.path());
    EXPECT_FALSE(snapshot.fileExists('C'));
    EXPECT_EQ(snapshot.findByIdent("BZZ").size(), 1u);
    EXPECT_EQ(snapshot.records('A')[1].Name.text(), "CHANGED IN PLACE");
    EXPECT_EQ(snapshot.refresh(), 0u);
}

// The running program's database: read once, then refreshed; another home is read whole.
TEST(LoadedNavaids, KeepsOneSnapshotPerHome) {
    TempDir one, two;
    writeAllRecords(one.file("A.IDX"), std::vector<NavaidRecord>{navaid("ABC", "ONE", "NV", "V", 1, 0, 2, 0)});
    writeAllRecords(two.file("A.IDX"), std::vector<NavaidRecord>{navaid("ABC", "TWO", "NV", "V", 1, 0, 2, 0)});
    LoadedNavaids loaded;
    const NavaidSnapshot* first = &loaded.at(one.path());
    EXPECT_EQ(&loaded.at(one.path()), first);
    EXPECT_EQ(first->records('A')[0].Name.text(), "ONE");
    EXPECT_EQ(loaded.at(two.path()).records('A')[0].Name.text(), "TWO");
    writeRecordsSafely(two.file("A.IDX"), std::vector<NavaidRecord>{});
    EXPECT_EQ(loaded.at(two.path()).count('A'), 0u);
}

TEST(NavaidSnapshot, AWriteRefusesARecordThatIsNotThere) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    const NavaidRecord r = navaid("AAA", "A", "NV", "V", 1, 0, 1, 0);
    EXPECT_THROW(snapshot.replace({'A', snapshot.count('A')}, r), IoError);
    EXPECT_THROW(snapshot.remove({'Q', 0}), IoError);
    expectSameAsFreshLoad(snapshot, home.path());
}

// A write stopped between the temporary file and the rename, as by a crash or a full
// disk: the old letter file stays whole, no temporary is left and the snapshot still
// holds what the files hold.
TEST(NavaidSnapshot, AnInterruptedWriteLeavesTheOldFileWhole) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
    for (const WriteStep& step : writeSteps()) {
        SCOPED_TRACE(step.what);
        const std::vector<std::string> before = home.entries();
        std::map<std::string, std::vector<unsigned char>> bytes;
        for (const std::string& name : before) bytes[name] = home.readBytes(name);
        std::vector<std::string> interrupted;
        const BeforeRenameHook previous = setBeforeRenameHook([&](const std::string& target) {
            interrupted.push_back(target);
            throw std::runtime_error("interrupted");
        });
        EXPECT_THROW(step.change(snapshot), std::runtime_error);
        setBeforeRenameHook(previous);
        EXPECT_EQ(interrupted.size(), 1u);
        EXPECT_EQ(home.entries(), before);
        for (const std::string& name : before) EXPECT_EQ(home.readBytes(name), bytes[name]) << name;
        expectSameAsFreshLoad(snapshot, home.path());
        step.change(snapshot);  // and then it is written
    }
    expectSameAnswers(snapshot, home.path());
}

// A snapshot of some letter files (the database update reads the one it merges) holds
// those alone, as a whole load holds them, and refresh() looks at those alone.
TEST(NavaidSnapshot, ASnapshotOfSomeLetterFilesHoldsThoseAlone) {
    TempDir home;
    writeGeneratedDatabase(home.path());
    NavaidSnapshot some = NavaidSnapshot::loadLetters(home.path(), "a/QA");
    const NavaidSnapshot whole = NavaidSnapshot::load(home.path());
    for (int c = 1; c < 256; ++c) {
        const char letter = static_cast<char>(c);
        const char file = NavaidSnapshot::letterOf(letter);
        const bool held = file == 'A' || file == '_';
        EXPECT_EQ(some.fileExists(letter), held) << letter;
        const auto mine = some.records(letter), theirs = whole.records(letter);
        ASSERT_EQ(mine.size(), held ? theirs.size() : 0u) << letter;
        if (!mine.empty()) {  // an empty span may have no data pointer
            EXPECT_EQ(std::memcmp(mine.data(), theirs.data(), mine.size_bytes()), 0) << letter;
        }
    }
    EXPECT_EQ(some.all().size(), whole.count('A'));
    EXPECT_EQ(some.findByIdent(whole.records('A')[0].Ident.text()).size(),
              whole.findByIdent(whole.records('A')[0].Ident.text()).size());

    writeRecordsSafely(home.file("B.IDX"), std::vector<NavaidRecord>{navaid("BBB", "B", "NV", "V", 1, 0, 2, 0)});
    std::vector<NavaidRecord> a(whole.records('A').begin(), whole.records('A').end());
    a.push_back(navaid("AAA", "ADDED OUTSIDE", "NV", "V", 1, 0, 2, 0));
    writeRecordsSafely(home.file("A.IDX"), a);
    EXPECT_EQ(some.refresh(), 1u);
    EXPECT_FALSE(some.fileExists('B'));
    EXPECT_EQ(some.records('A').back().Name.text(), "ADDED OUTSIDE");
}

// rewrite() writes only the file the snapshot read: when another program wrote it
// meanwhile, nothing is written and the snapshot takes the file as it is now. A stamp
// given becomes the written file's, and the write is no change to read again.
TEST(NavaidSnapshot, RewriteWritesOnlyTheFileItReadAndGivesItTheStamp) {
    TempDir home;
    writeAllRecords(home.file("A.IDX"), std::vector<NavaidRecord>{navaid("ABC", "MINE", "NV", "V", 1, 0, 2, 0)});
    NavaidSnapshot snapshot = NavaidSnapshot::loadLetters(home.path(), "A");
    const std::vector<NavaidRecord> mine{navaid("ABC", "MINE", "NV", "V", 3, 0, 4, 0),
                                         navaid("ADD", "MINE TOO", "NV", "V", 5, 0, 6, 0)};
    const FileStamp stamp{1'600'000'000, 7};
    writeRecordsSafely(home.file("A.IDX"),
                       std::vector<NavaidRecord>{navaid("AOT", "OTHER PROGRAM", "NV", "V", 1, 0, 2, 0)});
    const std::vector<unsigned char> theirs = home.readBytes("A.IDX");

    EXPECT_FALSE(snapshot.rewrite('A', mine, stamp));
    EXPECT_TRUE(snapshot.lastWrite().reread);
    EXPECT_EQ(home.readBytes("A.IDX"), theirs);
    ASSERT_EQ(snapshot.count('A'), 1u);
    EXPECT_EQ(snapshot.records('A')[0].Name.text(), "OTHER PROGRAM");

    EXPECT_TRUE(snapshot.rewrite('a', mine, stamp));
    EXPECT_FALSE(snapshot.lastWrite().reread);
    EXPECT_EQ(readFileStamp(home.file("A.IDX")), stamp);
    EXPECT_EQ(readAllRecords<NavaidRecord>(home.file("A.IDX")).size(), 2u);
    EXPECT_EQ(snapshot.refresh(), 0u);
    expectSameAsFreshLoad(snapshot, home.path());
}

// A damaged letter file that ends in part of a record: the part stays while the file
// keeps its number of records and goes when a record is added or removed, as writing
// the records in place would do. The snapshot then holds what a fresh load gives.
TEST(NavaidSnapshot, APartialRecordAtTheEndStaysWhileTheFileKeepsItsNumberOfRecords) {
    const NavaidRecord one = navaid("ABC", "ONE", "NV", "V", 1, 0, 2, 0);
    const NavaidRecord two = navaid("ABD", "TWO", "NV", "V", 3, 0, 4, 0);
    const NavaidRecord other = navaid("ABE", "OTHER", "NV", "V", 5, 0, 6, 0);
    const struct {
        const char* what;
        std::function<void(NavaidSnapshot&)> change;
        std::size_t records;
        bool kept;
    } cases[] = {
        {"replace", [&](NavaidSnapshot& s) { s.replace({'A', 1}, other); }, 2, true},
        {"rewrite as many", [&](NavaidSnapshot& s) { s.rewrite('A', std::vector{other, one}); }, 2, true},
        {"append", [&](NavaidSnapshot& s) { s.append(other); }, 3, false},
        {"remove", [&](NavaidSnapshot& s) { s.remove({'A', 0}); }, 1, false},
        {"rewrite with one more", [&](NavaidSnapshot& s) { s.rewrite('A', std::vector{one, two, other}); }, 3,
         false},
    };
    const std::vector<unsigned char> tail(10, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir home;
        writeAllRecords(home.file("A.IDX"), std::vector<NavaidRecord>{one, two});
        std::vector<unsigned char> bytes = home.readBytes("A.IDX");
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        home.writeBytes("A.IDX", bytes);
        NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
        ASSERT_EQ(snapshot.count('A'), 2u);
        c.change(snapshot);
        const std::vector<unsigned char> after = home.readBytes("A.IDX");
        ASSERT_EQ(after.size(), c.records * sizeof(NavaidRecord) + (c.kept ? tail.size() : 0));
        if (c.kept) {
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 10));
        }
        expectSameAsFreshLoad(snapshot, home.path());
    }
}

// A standard letter file the snapshot holds none of: the IoError that reading it gives
// (the same code and file), raised without reading anything.
TEST(NavaidSnapshot, RequireFileRaisesTheErrorOfReadingAMissingLetterFile) {
    TempDir home;
    const std::string dir = home.file("data/");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    writeAllRecords(dir + "A.IDX", std::vector<NavaidRecord>{navaid("ABC", "ONE", "NV", "V", 1, 0, 2, 0)});
    const NavaidSnapshot snapshot = NavaidSnapshot::load(dir);
    EXPECT_NO_THROW(snapshot.requireFile('a'));
    EXPECT_NO_THROW(snapshot.requireFile('#'));  // a file of another character: no record
    const auto errorOf = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const IoError& e) {
            return std::to_string(e.code()) + " " + e.path() + " " + e.what();
        }
        return std::string("no error");
    };
    for (const bool homeGone : {false, true}) {
        SCOPED_TRACE(homeGone ? "home gone" : "file missing");
        if (homeGone) {
            std::remove((dir + "A.IDX").c_str());
            ASSERT_EQ(::rmdir(dir.c_str()), 0);
        }
        const std::string required = errorOf([&] { snapshot.requireFile('d'); });
        EXPECT_EQ(required, errorOf([&] { NavaidDatabase(dir).scan('d'); }));
        EXPECT_EQ(required.substr(0, 2), homeGone ? "3 " : "2 ");
    }
}

TEST(ReadNavaidPosition, DecodesTheTypedText) {
    const struct {
        const char *latDeg, *latMin, *lonDeg, *lonMin;
        double lat, lon;
    } cases[] = {
        {"40", "30", "75", "15", 40.5, 75.25},
        {"40", "0", "97 ", "6", 40.0, 97.1},  // the first blank of LonDeg is dropped
        {"40 ", "30", " 9 ", "0", 0.5, 0.0},  // a trailing blank elsewhere gives 0; two blanks stay one
        {"", "x", "1.5", "", 0.0, 0.0},       // not an integer: 0
        {" 5", "-6", "-75", "$F", 4.9, -74.75},
    };
    for (const auto& c : cases) {
        NavaidRecord r{};
        r.LatDeg = c.latDeg, r.LatMin = c.latMin, r.LonDeg = c.lonDeg, r.LonMin = c.lonMin;
        const Position p = readNavaidPosition(r);
        EXPECT_DOUBLE_EQ(p.latitudeDeg, c.lat) << c.latDeg << "|" << c.latMin;
        EXPECT_DOUBLE_EQ(p.longitudeWestDeg, c.lon) << c.lonDeg << "|" << c.lonMin;
    }
}

}  // namespace
}  // namespace korvelin
