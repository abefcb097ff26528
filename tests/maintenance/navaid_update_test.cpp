// The navaid database update over small databases: which letters are examined, which
// questions are asked in which order, and what each answer writes.
#include "maintenance/navaid_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"
#include "support/records.h"
#include "update_fixtures.h"

namespace korvelin {
namespace {

using test::describe;
using test::kNewStamp;
using test::kOldStamp;
using test::readLetter;
using test::stampOf;
using test::vor;
using test::writeLetter;

// Produces "Ident Elevation" per record, for example {"ABC 100", "ABD 1"}, so a test can check
// both the order and the contents of a letter file.
std::vector<std::string> elevations(const std::vector<NavaidRecord>& records) {
    std::vector<std::string> out;
    for (const NavaidRecord& record : records)
        out.push_back(record.Ident.text() + " " + record.Elevation.text());
    return out;
}

// run() merges newer into current with the scripted answers, using the default options unless a
// test passes its own.
class NavaidUpdate : public ::testing::Test {
protected:
    UpdateOutcome run(const UpdateOptions& options = {}) {
        return updateNavaidDatabase(current.path(), newer.path(), answers, options);
    }

    test::TempDir current;
    test::TempDir newer;
    test::ScriptedAnswers answers;
};

// With both paths the same, every stamp is equal, so no letter is examined and no answer is
// requested. Still, each missing letter file is created empty, which leaves 36 files, and A keeps
// its stamp.
TEST_F(NavaidUpdate, TheSameDirectoryTwiceIsIdentical) {
    writeLetter(current, 'A', {vor("ABC")}, kOldStamp);
    const UpdateOutcome outcome = updateNavaidDatabase(current.path(), current.path(), answers);
    EXPECT_TRUE(outcome.identical);
    EXPECT_TRUE(outcome.letters.empty());
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(current.entries().size(), 36u);
    EXPECT_EQ(stampOf(current, 'A'), kOldStamp);
}

// The new database is only read: its missing letter files count as empty and are not
// made. The current database gets every missing letter file, empty.
TEST_F(NavaidUpdate, MissingLetterFilesAreMadeOnlyInTheCurrentDatabase) {
    // Only letter B exists in the new database.
    writeLetter(newer, 'B', {vor("BCD")}, kNewStamp);
    const UpdateOutcome outcome = run();
    EXPECT_FALSE(outcome.identical);
    // The new directory is left exactly as it was written.
    EXPECT_EQ(newer.entries(), std::vector<std::string>{"B.IDX"});
    EXPECT_EQ(current.entries().size(), 36u);
    // B is created empty in current and then takes the whole new B file.
    EXPECT_EQ(elevations(readLetter(current, 'B')), std::vector<std::string>{"BCD 100"});
    EXPECT_EQ(readLetter(current, 'A').size(), 0u);
}

// New A holds no record, and new B is only 100 bytes, less than one record, so both count as
// empty. Neither letter is examined, even though the stamps differ.
TEST_F(NavaidUpdate, ANewLetterFileWithoutARecordIsNeverExamined) {
    writeLetter(current, 'A', {vor("ABC")}, kOldStamp);
    writeLetter(newer, 'A', {}, kNewStamp);
    newer.writeBytes("B.IDX", std::vector<unsigned char>(100, 'x'));  // part of a record only
    current.writeBytes("B.IDX", {});
    EXPECT_TRUE(run().identical);
    EXPECT_TRUE(answers.asked.empty());
}

// Ten stray bytes make no whole record, so the current A counts as empty. The new file is copied
// whole without a question, including the repeated ABC key. Its stamp is copied, and the counts
// read copied whole with three added.
TEST_F(NavaidUpdate, AnEmptyCurrentLetterFileTakesTheWholeNewFileWithoutAQuestion) {
    const std::vector<NavaidRecord> offered{vor("ABC", "1"), vor("ABD", "2"), vor("ABC", "3")};
    current.writeBytes("A.IDX", std::vector<unsigned char>(10, 'x'));  // no whole record
    writeLetter(newer, 'A', offered, kNewStamp);
    const UpdateOutcome outcome = run();
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(current.readBytes("A.IDX"), newer.readBytes("A.IDX"));
    EXPECT_EQ(stampOf(current, 'A'), kNewStamp);
    EXPECT_EQ(outcome.letters, (std::vector<LetterUpdate>{{'A', true, 3, 0, 0}}));
}

// A letter file that is no regular file, or over 256 MB (sparse here), is refused by
// name before it is read: never waited on, never read into memory.
TEST(NavaidUpdateFiles, SpecialAndHugeLetterFilesAreRefused) {
    // Each case prepares the directories its own way and names the part of the error text it
    // expects.
    const struct {
        const char* name;
        std::function<void(const test::TempDir& current, const test::TempDir& newer)> prepare;
        const char* errorPart;
    } cases[] = {
        {"a FIFO as the current file",
         [](const test::TempDir& current, const test::TempDir&) {
             // A FIFO would block a reader, so it must be refused by its file type before any
             // open.
             ASSERT_EQ(::mkfifo(current.file("A.IDX").c_str(), 0644), 0);
         },
         "file access denied (not a regular file) in "},
        {"a current file over 256 MB",
         [](const test::TempDir& current, const test::TempDir&) {
             current.writeBytes("A.IDX", {});
             // resize_file makes a sparse file 517 bytes past kLargestDataFile without writing
             // that much data.
             std::filesystem::resize_file(current.file("A.IDX"), kLargestDataFile + 517);
         },
         "disk read error (larger than 256 MB, too large for a data file) in "},
        {"a new file over 256 MB",
         [](const test::TempDir& current, const test::TempDir& newer) {
             writeLetter(current, 'A', {vor("ABC")}, kOldStamp);
             std::filesystem::resize_file(newer.file("A.IDX"), kLargestDataFile + 517);
         },
         "disk read error (larger than 256 MB, too large for a data file) in "},
    };
    for (const auto& c : cases) {
        test::TempDir current, newer;
        test::ScriptedAnswers answers;
        // The new A is written first in every case, so letter A is examined. prepare then enlarges
        // it or sets up the current A.
        writeLetter(newer, 'A', {vor("ABC", "2")}, kNewStamp);
        c.prepare(current, newer);
        // Reaching the line after the call is a failure. The error must name both the kind of
        // fault and A.IDX.
        try {
            updateNavaidDatabase(current.path(), newer.path(), answers);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.errorPart), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("A.IDX"), std::string::npos) << c.name;
        }
    }
}

struct FieldCase {
    const char* field;
    std::function<void(NavaidRecord&)> change;
    bool compared;
};

// Every field: a change of a compared one asks, a change of any other one does not.
TEST_F(NavaidUpdate, OnlyTheComparedFieldsRaiseTheComparison) {
    // A change to Name, TypeText, Scenery or Comments, or to a byte past the end of a field's
    // text, must not count as a difference. Every positional field must count.
    std::vector<FieldCase> cases{
        {"Name", [](NavaidRecord& r) { r.Name = "OTHER NAME"; }, false},
        {"TypeText", [](NavaidRecord& r) { r.TypeText = "other"; }, false},
        {"Scenery", [](NavaidRecord& r) { r.Scenery = "Other scenery"; }, false},
        {"Comments", [](NavaidRecord& r) { r.Comments = "Other\r\ncomments"; }, false},
        {"bytes after a text", [](NavaidRecord& r) { r.LatDeg.chars[2] = 'x'; }, false},
        {"LatDeg", [](NavaidRecord& r) { r.LatDeg = "40"; }, true},
        {"LatMin", [](NavaidRecord& r) { r.LatMin = "11"; }, true},
        {"LonDeg", [](NavaidRecord& r) { r.LonDeg = "120"; }, true},
        {"LonMin", [](NavaidRecord& r) { r.LonMin = "21"; }, true},
        {"MagVar", [](NavaidRecord& r) { r.MagVar = "14W"; }, true},
        {"Elevation", [](NavaidRecord& r) { r.Elevation = "101"; }, true},
    };
    // Each of the 6 runway slots, the 6 ILS slots and the 14 frequency slots is checked on its
    // own.
    for (std::size_t k = 0; k < 6; ++k) {
        cases.push_back({"Runway", [k](NavaidRecord& r) { r.Runway[k] = "09/27"; }, true});
        cases.push_back({"Ils", [k](NavaidRecord& r) { r.Ils[k] = "I-ABC"; }, true});
    }
    for (std::size_t k = 0; k < 14; ++k)
        cases.push_back({"Freq", [k](NavaidRecord& r) { r.Freq[k] = "118.0"; }, true});
    const NavaidRecord base = vor("ABC");
    for (const FieldCase& c : cases) {
        NavaidRecord changed = base;
        c.change(changed);
        EXPECT_EQ(comparedFieldsDiffer(base, changed), c.compared) << c.field;
    }
    // One run through the whole update for the uncompared ones.
    NavaidRecord renamed = base;
    // All the uncompared changes are applied to one record. The letter is examined because the
    // stamps differ, but nothing is asked or written, the old stamp stays and all counts are zero.
    for (const FieldCase& c : cases)
        if (!c.compared) c.change(renamed);
    writeLetter(current, 'A', {base}, kOldStamp);
    writeLetter(newer, 'A', {renamed}, kNewStamp);
    const auto before = current.readBytes("A.IDX");
    EXPECT_EQ(run().letters, (std::vector<LetterUpdate>{{'A', false, 0, 0, 0}}));
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(current.readBytes("A.IDX"), before);
    EXPECT_EQ(stampOf(current, 'A'), kOldStamp);
}

struct KeyCase {
    const char* ident;
    const char* state;
    const char* type;
    bool sameNavaid;
};

// The UpdateKey: Ident, State and TypeCode with a-z in capitals; blanks count.
TEST_F(NavaidUpdate, NavaidsMatchByIdentStateAndTypeIgnoringLetterCase) {
    // Letter case is folded in Ident and State, but a different State or Type makes a different
    // navaid. "AB " differs from "ABC" because blanks are part of the key.
    const KeyCase cases[] = {
        {"ABC", "NV", "V", true},  {"abc", "NV", "V", true},  {"aBc", "nv", "V", true},
        {"ABC", "CA", "V", false}, {"ABC", "NV", "A", false}, {"AB ", "NV", "V", false},
    };
    for (const KeyCase& c : cases) {
        test::TempDir cur, fresh;
        test::ScriptedAnswers asked;
        // An elevation of 200 against the current 100 guarantees that a matching key raises a
        // comparison, never a silent match.
        NavaidRecord offered = test::navaid(c.ident, "NAME", c.state, c.type, 39, 10, 119, 20, "14E", "200");
        writeLetter(cur, 'A', {vor("ABC")}, kOldStamp);
        writeLetter(fresh, 'A', {offered}, kNewStamp);
        updateNavaidDatabase(cur.path(), fresh.path(), asked);
        const std::string expected =
            c.sameNavaid ? "compare ABC NV V 100 / " + describe(offered) : "add " + describe(offered);
        EXPECT_EQ(asked.asked, std::vector<std::string>{expected}) << c.ident << c.state << c.type;
    }
}

// Records of one UpdateKey are matched pairwise: equal ones first, then the others in
// file order; new records left over are new navaids, current ones left over stay.
TEST_F(NavaidUpdate, RecordsOfOneKeyAreMatchedPairwise) {
    struct Case {
        const char* what;
        std::vector<std::string> current, found;  // elevations of ABC records
        ChangedAnswer answer;
        std::vector<std::string> asked;
        std::vector<std::string> result;
    };
    // Equal records pair first. In "one of two changed", 100 pairs with 100, so 200 takes the
    // leftover 150. In "two new for one current", 200 takes the only current record and 300 has no
    // partner left, so it is an add question. In "one copy of two", 150 matches exactly and the
    // leftover 100 stays unasked.
    const Case cases[] = {
        {"an identical copy", {"100", "150"}, {"100", "150"}, ChangedAnswer::Update, {}, {"100", "150"}},
        {"a copy in another order", {"100", "150"}, {"150", "100"}, ChangedAnswer::Add, {}, {"100", "150"}},
        {"a navaid kept twice", {"100", "100"}, {"100", "100"}, ChangedAnswer::Add, {}, {"100", "100"}},
        {"one of two changed", {"100", "150"}, {"100", "200"}, ChangedAnswer::Update,
         {"compare ABC NV V 150 / ABC NV V 200"}, {"100", "200"}},
        {"the first of two changed", {"100", "150"}, {"200", "150"}, ChangedAnswer::Update,
         {"compare ABC NV V 100 / ABC NV V 200"}, {"200", "150"}},
        {"both changed, in file order", {"100", "150"}, {"300", "200"}, ChangedAnswer::Update,
         {"compare ABC NV V 100 / ABC NV V 300", "compare ABC NV V 150 / ABC NV V 200"}, {"300", "200"}},
        {"Add of a changed one", {"100", "150"}, {"100", "200"}, ChangedAnswer::Add,
         {"compare ABC NV V 150 / ABC NV V 200"}, {"100", "150", "200"}},
        {"one more new than current", {"100"}, {"200", "100"}, ChangedAnswer::Update,
         {"add ABC NV V 200"}, {"100", "200"}},
        {"two new for one current", {"100"}, {"200", "300"}, ChangedAnswer::Update,
         {"compare ABC NV V 100 / ABC NV V 200", "add ABC NV V 300"}, {"200", "300"}},
        {"fewer new than current", {"100", "150", "175"}, {"200"}, ChangedAnswer::Update,
         {"compare ABC NV V 100 / ABC NV V 200"}, {"200", "150", "175"}},
        {"one copy of two", {"100", "150"}, {"150"}, ChangedAnswer::Update, {}, {"100", "150"}},
    };
    for (const Case& c : cases) {
        test::TempDir cur, fresh;
        test::ScriptedAnswers asked;
        // changeByDefault answers every comparison. Add questions get ScriptedAnswers' default,
        // which these results show as yes.
        asked.changeByDefault = c.answer;
        std::vector<NavaidRecord> currentRecords, foundRecords;
        for (const std::string& e : c.current) currentRecords.push_back(vor("ABC", e));
        for (const std::string& e : c.found) foundRecords.push_back(vor("ABC", e));
        writeLetter(cur, 'A', currentRecords, kOldStamp);
        writeLetter(fresh, 'A', foundRecords, kNewStamp);
        const UpdateOutcome outcome = updateNavaidDatabase(cur.path(), fresh.path(), asked);
        EXPECT_EQ(asked.asked, c.asked) << c.what;
        std::vector<std::string> result;
        for (const NavaidRecord& r : readLetter(cur, 'A')) result.push_back(r.Elevation.text());
        EXPECT_EQ(result, c.result) << c.what;
        // The outcome is identical exactly when no question was asked.
        EXPECT_EQ(outcome.identical, c.asked.empty()) << c.what;
    }
}

// A set merged into itself (a copy with other stamps) asks nothing, writes nothing and
// is identical, with --changed add too; merging it again does not grow it.
TEST_F(NavaidUpdate, MergingACopyOfItselfWritesNothingAndSaysIdentical) {
    // Repeated keys and repeated whole records: because equal records pair first, each copy finds
    // its twin.
    const std::vector<NavaidRecord> records{vor("ABC", "100"), vor("ABC", "100"), vor("ABC", "150"),
                                            vor("ABD", "1"), vor("ABC", "150")};
    writeLetter(current, 'A', records, kOldStamp);
    writeLetter(newer, 'A', records, kNewStamp);
    const auto before = current.readBytes("A.IDX");
    // With Add as the default, any comparison raised would grow the file, so an unchanged file
    // proves none was raised.
    answers.changeByDefault = ChangedAnswer::Add;
    // The current stamp stays old, so the second run examines A again and must still find
    // everything equal.
    for (int run = 0; run < 2; ++run) {
        const UpdateOutcome outcome = this->run();
        EXPECT_TRUE(outcome.identical);
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(current.readBytes("A.IDX"), before);
        EXPECT_EQ(stampOf(current, 'A'), kOldStamp);
    }
}

// Update overwrites the matching record in place and Add appends, and either one copies the new
// stamp. Skip writes nothing and keeps the old stamp.
TEST_F(NavaidUpdate, UpdateReplacesInPlaceAddKeepsBothSkipWritesNothing) {
    struct Case {
        ChangedAnswer answer;
        std::vector<std::string> result;
        FileStamp stamp;
        LetterUpdate counts;
    };
    const Case cases[] = {
        {ChangedAnswer::Update, {"ABC 200", "ABD 1"}, kNewStamp, {'A', false, 0, 1, 0}},
        {ChangedAnswer::Add, {"ABC 100", "ABD 1", "ABC 200"}, kNewStamp, {'A', false, 1, 0, 0}},
        {ChangedAnswer::Skip, {"ABC 100", "ABD 1"}, kOldStamp, {'A', false, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        test::TempDir cur;
        test::ScriptedAnswers asked;
        // The queued answer goes to the first comparison.
        asked.changes = {c.answer};
        writeLetter(cur, 'A', {vor("ABC", "100"), vor("ABD", "1")}, kOldStamp);
        writeLetter(newer, 'A', {vor("ABC", "200")}, kNewStamp);
        const UpdateOutcome outcome = updateNavaidDatabase(cur.path(), newer.path(), asked);
        EXPECT_EQ(elevations(readLetter(cur, 'A')), c.result);
        EXPECT_EQ(stampOf(cur, 'A'), c.stamp);
        EXPECT_EQ(outcome.letters, std::vector<LetterUpdate>{c.counts});
    }
}

// A record appended during the run is never matched with a later new record of its key.
TEST_F(NavaidUpdate, RecordsAppendedInTheRunAreNotMatchedAgain) {
    // The first ABC comparison is answered Add, which appends ABC 200. ABC 300 finds no unclaimed
    // current ABC, because 100 is claimed and the appended 200 is not a candidate, so it is an add
    // question.
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200"), vor("AXY", "1"), vor("ABC", "300"), vor("AXY", "2")},
                kNewStamp);
    answers.changes = {ChangedAnswer::Add};
    // The add questions are answered yes, yes, no: AXY 1 and ABC 300 are appended and AXY 2 is
    // refused.
    answers.adds = {true, true, false};
    run();
    EXPECT_EQ(answers.asked, (std::vector<std::string>{
                                 "compare ABC NV V 100 / ABC NV V 200",
                                 "add AXY NV V 1",
                                 "add ABC NV V 300",
                                 "add AXY NV V 2",
                             }));
    EXPECT_EQ(elevations(readLetter(current, 'A')),
              (std::vector<std::string>{"ABC 100", "ABC 200", "AXY 1", "ABC 300"}));
}

// Every question is refused, so the file and its old stamp stay. A second run therefore asks the
// same questions again.
TEST_F(NavaidUpdate, NoAndSkipEverywhereWriteNothingAndTheLetterIsOfferedAgain) {
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200"), vor("ADD", "1")}, kNewStamp);
    const auto before = current.readBytes("A.IDX");
    answers.addByDefault = false;
    answers.changeByDefault = ChangedAnswer::Skip;
    // Both refusals count as skipped: the comparison answered Skip and the new navaid answered no.
    EXPECT_EQ(run().letters, (std::vector<LetterUpdate>{{'A', false, 0, 0, 2}}));
    const std::vector<std::string> first = answers.asked;
    EXPECT_EQ(first, (std::vector<std::string>{"compare ABC NV V 100 / ABC NV V 200", "add ADD NV V 1"}));
    EXPECT_EQ(current.readBytes("A.IDX"), before);
    EXPECT_EQ(stampOf(current, 'A'), kOldStamp);
    answers.asked.clear();
    run();
    EXPECT_EQ(answers.asked, first);
}

// In file order, AXX 2 is compared first and answered Update, replacing AXX 1 at position 1. The
// ABC comparison is answered Abort. The write already done stays and gives A the new stamp, AYY is
// never asked about, and B is untouched.
TEST_F(NavaidUpdate, AbortKeepsWhatWasDecidedAndLeavesLaterLettersUntouched) {
    writeLetter(current, 'A', {vor("ABC", "100"), vor("AXX", "1")}, kOldStamp);
    writeLetter(current, 'B', {vor("BCD", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("AXX", "2"), vor("ABC", "200"), vor("AYY", "1")}, kNewStamp);
    writeLetter(newer, 'B', {vor("BCD", "200")}, kNewStamp);
    const auto laterBefore = current.readBytes("B.IDX");
    answers.changes = {ChangedAnswer::Update, ChangedAnswer::Abort};
    const UpdateOutcome outcome = run();
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(outcome.letters, (std::vector<LetterUpdate>{{'A', false, 0, 1, 0}}));
    EXPECT_EQ(answers.asked.size(), 2u);  // AYY is not asked about
    EXPECT_EQ(elevations(readLetter(current, 'A')), (std::vector<std::string>{"ABC 100", "AXX 2"}));
    EXPECT_EQ(stampOf(current, 'A'), kNewStamp);
    EXPECT_EQ(current.readBytes("B.IDX"), laterBefore);
    EXPECT_EQ(stampOf(current, 'B'), kOldStamp);
}

// The dry run must leave current exactly as it was: no missing letter files are created, and
// neither records nor stamps change.
TEST_F(NavaidUpdate, ADryRunAsksTheSameQuestionsAndWritesNothing) {
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200"), vor("ABC", "300"), vor("AXY", "1")}, kNewStamp);
    writeLetter(newer, 'B', {vor("BCD", "1")}, kNewStamp);  // no current B.IDX
    answers.changeByDefault = ChangedAnswer::Add;
    const UpdateOutcome dry = run({.dryRun = true});
    EXPECT_EQ(current.entries(), std::vector<std::string>{"A.IDX"});
    EXPECT_EQ(elevations(readLetter(current, 'A')), std::vector<std::string>{"ABC 100"});
    EXPECT_EQ(stampOf(current, 'A'), kOldStamp);

    // A real run with the same answers must ask the same questions and report the same counts. For
    // A, ABC 200 is compared and answered Add, while ABC 300 and AXY 1 are add questions, so three
    // are added. B has no current file and is copied whole with one record.
    test::ScriptedAnswers real;
    real.changeByDefault = ChangedAnswer::Add;
    const UpdateOutcome done = updateNavaidDatabase(current.path(), newer.path(), real);
    EXPECT_EQ(answers.asked, real.asked);
    EXPECT_EQ(dry.letters, done.letters);
    EXPECT_EQ(dry.letters, (std::vector<LetterUpdate>{{'A', false, 3, 0, 0}, {'B', true, 1, 0, 0}}));
}

// Stamps are compared and copied to the nanosecond.
TEST_F(NavaidUpdate, StampsDifferingByANanosecondDifferAndTheCopyIsExact) {
    // The stamps differ by one nanosecond, so A is examined. After the exact stamp is copied, the
    // second run finds them equal.
    const FileStamp nextNanosecond{kOldStamp.seconds, kOldStamp.nanoseconds + 1};
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200")}, nextNanosecond);
    EXPECT_FALSE(run().identical);
    EXPECT_EQ(stampOf(current, 'A'), nextNanosecond);
    answers.asked.clear();
    EXPECT_TRUE(run().identical);
    EXPECT_TRUE(answers.asked.empty());
}

// A record filed under another letter (an edited identifier stays in its file) is
// merged with its file; the file then takes the stamp of the new file it came from.
TEST_F(NavaidUpdate, ARecordFiledUnderAnotherLetterGivesItsFileTheStampOfItsOwnNewFile) {
    // BXY sits in the new A file and is merged into the current A, which takes the new A stamp.
    // The new B is empty under its own stamp and is never examined, so the second run is
    // identical.
    const FileStamp otherStamp{1'800'000'000, 5};
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "100"), vor("BXY", "1")}, kNewStamp);
    writeLetter(newer, 'B', {}, otherStamp);
    run();
    EXPECT_EQ(answers.asked, std::vector<std::string>{"add BXY NV V 1"});
    EXPECT_EQ(elevations(readLetter(current, 'A')), (std::vector<std::string>{"ABC 100", "BXY 1"}));
    EXPECT_EQ(stampOf(current, 'A'), kNewStamp);
    EXPECT_TRUE(run().identical);
}

// Record counts and positions go past 32,767.
TEST_F(NavaidUpdate, LetterFilesOfMoreThan32767Records) {
    // 32,770 distinct keys. Record i takes the second ident character from i%36, the third from
    // i/36%36 and the first state character from i/1296%36. The last record, i = 32769, becomes
    // ident "A9A" with state "PX" and is updated in place at position 32769.
    constexpr std::size_t kCount = 32'770;
    const std::string symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<NavaidRecord> records(kCount, vor("A00"));
    for (std::size_t i = 0; i < kCount; ++i) {
        records[i].Ident = std::string{'A', symbols[i % 36], symbols[i / 36 % 36]};
        records[i].State = std::string{symbols[i / 1296 % 36], 'X'};
    }
    NavaidRecord last = records.back();
    last.Elevation = "999";
    writeLetter(current, 'A', records, kOldStamp);
    writeLetter(newer, 'A', {last}, kNewStamp);
    EXPECT_EQ(run().letters, (std::vector<LetterUpdate>{{'A', false, 0, 1, 0}}));
    EXPECT_EQ(answers.asked.size(), 1u);
    const std::vector<NavaidRecord> merged = readLetter(current, 'A');
    ASSERT_EQ(merged.size(), kCount);
    EXPECT_EQ(merged.back().Elevation.text(), "999");
}

// Bytes after the last whole record stay when records are only replaced, and are
// overwritten by an appended record.
TEST_F(NavaidUpdate, APartialRecordAtTheEndStaysUnlessARecordIsAppended) {
    // Ten bytes after the one whole record. Update rewrites position 0 and leaves them. Add writes
    // at position 1, over them, ending at exactly two records.
    const std::vector<unsigned char> tail(10, 'x');
    for (const ChangedAnswer answer : {ChangedAnswer::Update, ChangedAnswer::Add}) {
        test::TempDir cur;
        test::ScriptedAnswers asked;
        asked.changes = {answer};
        writeLetter(cur, 'A', {vor("ABC", "100")}, kOldStamp);
        std::vector<unsigned char> bytes = cur.readBytes("A.IDX");
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        cur.writeBytes("A.IDX", bytes);
        writeLetter(newer, 'A', {vor("ABC", "200")}, kNewStamp);
        updateNavaidDatabase(cur.path(), newer.path(), asked);
        const std::vector<unsigned char> after = cur.readBytes("A.IDX");
        if (answer == ChangedAnswer::Update) {
            ASSERT_EQ(after.size(), sizeof(NavaidRecord) + tail.size());
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 10));
        } else {
            EXPECT_EQ(after.size(), 2 * sizeof(NavaidRecord));
        }
    }
}

// The file is renamed to lowercase with mode 0600. The update must find it as letter A, rewrite it
// under the same name with the same mode and create no A.IDX beside it.
TEST_F(NavaidUpdate, ARewrittenLetterFileKeepsItsNameAndPermissions) {
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    std::filesystem::rename(current.file("A.IDX"), current.file("a.idx"));
    ::chmod(current.file("a.idx").c_str(), 0600);
    writeLetter(newer, 'A', {vor("ABC", "200")}, kNewStamp);
    run();
    EXPECT_FALSE(current.exists("A.IDX"));
    struct stat info {};
    ASSERT_EQ(::stat(current.file("a.idx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readAllRecords<NavaidRecord>(current.file("a.idx")).at(0).Elevation.text(), "200");
}

TEST_F(NavaidUpdate, ALetterFileThatCannotBeReadIsAnIoError) {
    // A directory under the letter file's name cannot be read as records, so the update throws
    // IoError.
    std::filesystem::create_directory(current.file("A.IDX"));
    writeLetter(newer, 'A', {vor("ABC", "200")}, kNewStamp);
    EXPECT_THROW(run(), IoError);
}

// Writes the current letter file while a question is open, as a second program would.
class AnswersWhileAnotherProgramWrites final : public UpdateQuestions {
public:
    // Holds a reference to the TempDir, which must outlive these answers.
    AnswersWhileAnotherProgramWrites(const test::TempDir& current, std::vector<NavaidRecord> meanwhile)
        : current_(current), meanwhile_(std::move(meanwhile)) {}
    bool addNewNavaid(const NavaidRecord& found) override {
        asked.push_back("add " + test::describe(found));
        return true;
    }
    ChangedAnswer changedNavaid(const NavaidRecord&, const NavaidRecord& found) override {
        asked.push_back("compare " + test::describe(found));
        // std::exchange empties meanwhile_, so the whole file is replaced only once, during the
        // first comparison.
        if (!meanwhile_.empty()) writeRecordsSafely(current_.file("A.IDX"), std::exchange(meanwhile_, {}));
        return ChangedAnswer::Update;
    }
    std::vector<std::string> asked;

private:
    const test::TempDir& current_;
    std::vector<NavaidRecord> meanwhile_;
};

// During the ABC question, the file is replaced by ABC 100, AMY 7 and AZZ 3. The merge is redone
// over that file, reusing the answers given so far: ABC is updated and ANN added without being
// asked again. AMY now differs (7 against 1), so it is a new comparison answered Update, which
// gives two updates.
TEST(NavaidUpdateWhileAnotherProgramWrites, TheLetterIsMergedAgainOverTheFreshFileWithTheSameAnswers) {
    test::TempDir current, newer;
    writeLetter(current, 'A', {vor("ABC", "100"), vor("AMY", "1")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200"), vor("ANN", "1"), vor("AMY", "1")}, kNewStamp);
    // Meanwhile an edit of AMY and a navaid added by hand.
    AnswersWhileAnotherProgramWrites answers(current, {vor("ABC", "100"), vor("AMY", "7"), vor("AZZ", "3")});
    const UpdateOutcome outcome = updateNavaidDatabase(current.path(), newer.path(), answers);
    std::vector<std::string> result;
    for (const NavaidRecord& r : readLetter(current, 'A')) result.push_back(test::describe(r));
    // The navaid added by hand stays; AMY, edited meanwhile, is a question of its own
    // (answered Update); ABC and ANN are not asked again.
    EXPECT_EQ(result, (std::vector<std::string>{"ABC NV V 200", "AMY NV V 1", "AZZ NV V 3", "ANN NV V 1"}));
    EXPECT_EQ(answers.asked,
              (std::vector<std::string>{"compare ABC NV V 200", "add ANN NV V 1", "compare AMY NV V 1"}));
    EXPECT_EQ(outcome.letters.at(0).updated, 2u);
}

TEST(NavaidUpdateFailures, AnUpdateStoppedPartWayNamesTheLettersMergedAndSaysToRunItAgain) {
    test::TempDir current, newer;
    for (char letter : {'A', 'B', 'C'}) {
        writeLetter(current, letter, {vor(std::string(1, letter) + "BC", "100")}, kOldStamp);
        writeLetter(newer, letter, {vor(std::string(1, letter) + "BC", "200")}, kNewStamp);
    }
    // The hook throws ENOSPC just before C.IDX would be renamed into place, after A and B have
    // been merged. The previous hook is restored after the checks, because ADD_FAILURE and
    // EXPECT_NE do not return early.
    const BeforeRenameHook previous = setBeforeRenameHook([](const std::string& target) {
        if (target.ends_with("C.IDX")) throw writeError(ENOSPC, target);
    });
    test::ScriptedAnswers answers;
    try {
        updateNavaidDatabase(current.path(), newer.path(), answers);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("disk full"), std::string::npos) << text;
        EXPECT_NE(text.find("C.IDX"), std::string::npos) << text;
        EXPECT_NE(text.find("Already merged: A.IDX, B.IDX; running the merge again finishes the rest."),
                  std::string::npos)
            << text;
    }
    setBeforeRenameHook(previous);
    EXPECT_EQ(readLetter(current, 'C').at(0).Elevation.text(), "100");
    // C keeps its old record while B already holds the merged one.
    EXPECT_EQ(readLetter(current, 'B').at(0).Elevation.text(), "200");
}

// A letter file the user cannot write (mode 0444, not root) is refused before anything is
// asked or written, naming it. Run in a child process as user nobody.
TEST(NavaidUpdateFailures, AReadOnlyLetterFileIsRefusedNamingIt) {
    test::TempDir current, newer;
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(current, 'B', {vor("BCD", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200")}, kNewStamp);
    writeLetter(newer, 'B', {vor("BCD", "200")}, kNewStamp);
    // Every current file is made writable except B, which is 0444, and both directories are opened
    // to all users so that the child, running as nobody, can read and write them.
    for (const std::string& name : current.entries()) ::chmod(current.file(name).c_str(), 0666);
    ::chmod(current.file("B.IDX").c_str(), 0444);
    for (const test::TempDir* dir : {&current, &newer}) ::chmod(dir->path().c_str(), 0777);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only a root process switches to uid and gid 65534. A failed switch exits with 3, which
        // the parent's exit-status assertion reports.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string said = "no error";
        try {
            test::ScriptedAnswers answers;
            updateNavaidDatabase(current.path(), newer.path(), answers);
        } catch (const IoError& e) {
            said = e.what();
        }
        // The child's error text reaches the parent through the pipe, because expectations made in
        // a forked child are not seen by the parent.
        [[maybe_unused]] const ssize_t put = ::write(pipe[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[512];
    // Reads until end of file. That comes when the child exits, since the parent has already
    // closed its own write end.
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(said.find("B.IDX"), std::string::npos) << said;
    EXPECT_NE(said.find("read-only"), std::string::npos) << said;
    // A precedes B but is still unwritten, showing that the read-only check comes before any
    // merge.
    EXPECT_EQ(readLetter(current, 'A').at(0).Elevation.text(), "100");  // nothing written
    EXPECT_EQ(readLetter(current, 'B').at(0).Elevation.text(), "100");
}

}  // namespace
}  // namespace korvelin
