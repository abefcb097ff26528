// korvelin-cli merge, run as the real program.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/records.h"
#include "update_fixtures.h"

namespace korvelin {
namespace {

using test::kNewStamp;
using test::kOldStamp;
using test::readLetter;
using test::vor;
using test::writeLetter;

using CliRun = test::ProgramRun;

using test::Args;
using test::words;

// Prepends "merge" to the given options and runs the built program, so each test lists only the
// options; the result carries the exit status and both output streams.
CliRun merge(const Args& args) { return test::runProgram(KORVELIN_CLI, Args{"merge"} + args); }


// The fixture differs from newer in three ways: ABC's second value changes from 100 to 200, ANN is
// new in A.IDX, and B.IDX exists only in newer. AMY is the same in both and is never reported.
class MergeCommand : public ::testing::Test {
protected:
    MergeCommand() {
        writeLetter(current, 'A', {vor("ABC", "100"), vor("AMY", "1")}, kOldStamp);
        writeLetter(newer, 'A', {vor("ABC", "200"), vor("ANN", "1"), vor("AMY", "1")}, kNewStamp);
        // A name holding a terminal escape, which must reach the terminal escaped.
        writeLetter(newer, 'B', {test::navaid("BCD", "N\x1b]0;X\x07", "NV", "V", 39, 10, 119, 20, "14E", "")},
                    kNewStamp);
    }
    // Names the current directory with --home; the tests further down use --current for the same
    // option.
    Args paths() const { return {"--home", current.path(), "--new", newer.path()}; }
    // Describes current's A.IDX records in file order, so the expected lists also check where a
    // record added by the merge lands (after the records already there).
    std::vector<std::string> letterA() const {
        std::vector<std::string> out;
        for (const NavaidRecord& r : readLetter(current, 'A')) out.push_back(test::describe(r));
        return out;
    }

    test::TempDir current;
    test::TempDir newer;
};

TEST_F(MergeCommand, AnswersFromTheOptionsAndPrintsWhatItDidPerLetter) {
    struct Case {
        std::string options;
        std::string out;
        std::vector<std::string> letterA;
    };
    // The escape and bell bytes in the name come out as the literal text \x1b and \x07, so the
    // terminal never receives the raw control bytes.
    const std::string letterB =
        "B.IDX: 1 added (the current file was empty)\n"
        "  added    BCD  N\\x1b]0;X\\x07, NV  VOR Only\n";
    // In the second case ANN is skipped and the changed ABC is added as a second record rather
    // than replacing the first, so A.IDX ends with both ABC 100 and ABC 200. In the third case the
    // changed ABC is skipped and ANN is still reported as added, but --dry-run keeps both files as
    // they were.
    const Case cases[] = {
        {"",
         "A.IDX: 1 added, 1 updated, 0 skipped\n"
         "  updated  ABC  NAME, NV  VOR Only\n"
         "  added    ANN  NAME, NV  VOR Only\n" +
             letterB,
         {"ABC NV V 200", "AMY NV V 1", "ANN NV V 1"}},
        {"--new-navaids skip --changed add",
         "A.IDX: 1 added, 0 updated, 1 skipped\n"
         "  added    ABC  NAME, NV  VOR Only\n" +
             letterB,
         {"ABC NV V 100", "AMY NV V 1", "ABC NV V 200"}},
        {"--changed skip --dry-run",
         "A.IDX: 1 added, 0 updated, 1 skipped\n"
         "  added    ANN  NAME, NV  VOR Only\n" +
             letterB + "Dry run: nothing was written.\n",
         {"ABC NV V 100", "AMY NV V 1"}},
        {"--quiet", "A.IDX: 1 added, 1 updated, 0 skipped\nB.IDX: 1 added (the current file was empty)\n",
         {"ABC NV V 200", "AMY NV V 1", "ANN NV V 1"}},
    };
    // Each case restores A.IDX and removes B.IDX first, so no case sees the writes of the case
    // before it.
    for (const Case& c : cases) {
        writeLetter(current, 'A', {vor("ABC", "100"), vor("AMY", "1")}, kOldStamp);
        std::filesystem::remove(current.file("B.IDX"));
        const CliRun run = merge(paths() + words(c.options));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out) << c.options;
        EXPECT_EQ(letterA(), c.letterA) << c.options;
        // B.IDX is created exactly when the options lack --dry-run.
        EXPECT_EQ(current.exists("B.IDX"), c.options.find("--dry-run") == std::string::npos);
    }
    // After every case the new directory still holds just its two letter files: merge only reads
    // from it.
    EXPECT_EQ(newer.entries(), (test::Args{"A.IDX", "B.IDX"}));
}

TEST_F(MergeCommand, ASecondRunFindsEveryLetterIdentical) {
    // The first merge brings current up to date; the second should then find nothing to do.
    EXPECT_EQ(merge(paths()).status, 0);
    const CliRun again = merge(paths());
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "All Navaid Database Files are Identical\n");
    // A letter file of another time whose navaids are all the same: nothing differs.
    setFileStamp(newer.file("A.IDX"), kOldStamp);
    EXPECT_EQ(merge(paths()).out, "All Navaid Database Files are Identical\n");
    // --current is --home by its older name.
    EXPECT_EQ(merge({"--current", current.path(), "--new", current.path()}).out,
              "All Navaid Database Files are Identical\n");
}

TEST_F(MergeCommand, BadArgumentsExitTwoAndPathsThatAreNotDirectoriesOrIoErrorsExitOne) {
    // An empty ordinary file named "plain", used later as a --new path that exists but is not a
    // directory.
    current.writeBytes("plain", {});
    // Covers a missing --new, unknown values for --changed and --new-navaids, a stray word, an
    // unknown flag, a repeated option, and --home given together with its older name --current.
    const Args bad[] = {
        {"--current", current.path()},
        paths() + words("--changed replace"),
        paths() + words("--new-navaids update"),
        paths() + words("--dry-run extra"),
        paths() + words("--force"),
        paths() + words("--changed add --changed skip"),
        paths() + Args{"--current", current.path()},  // one directory by both names
    };
    for (const Args& args : bad) {
        const CliRun run = merge(args);
        EXPECT_EQ(run.status, 2) << args.shown();
        EXPECT_EQ(run.out, "") << args.shown();
        // The first newline in err must be its last character, so the complaint cannot run over
        // several lines.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args.shown() << ": " << run.err;
    }
    // import names its directory --home too, or --out by its older name; not both.
    const CliRun both = test::runProgram(
        KORVELIN_CLI, {"import", "ourairports", "--home", newer.path(), "--out", newer.path(), "--replace"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "korvelin-cli import: give --home or --out, not both (they name the same directory)\n");
    const Args notDirectories[] = {
        {"--current", current.path() + "missing", "--new", newer.path()},
        {"--current", current.path(), "--new", current.path() + "plain"},
    };
    // A path that does not exist and a path to an ordinary file both exit 1 with the same "is not
    // a directory" complaint.
    for (const Args& args : notDirectories) {
        const CliRun run = merge(args);
        EXPECT_EQ(run.status, 1) << args.shown();
        EXPECT_NE(run.err.find("is not a directory"), std::string::npos) << run.err;
    }
    // None of the refused runs touched current's A.IDX.
    EXPECT_EQ(letterA(), (test::Args{"ABC NV V 100", "AMY NV V 1"}));

    std::filesystem::remove(current.file("A.IDX"));
    // A directory now stands where A.IDX should be, so reading or writing it fails; the failure
    // must exit 1 with a run-time error message and not crash.
    std::filesystem::create_directory(current.file("A.IDX"));
    const CliRun failed = merge(paths());
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Run-time error"), std::string::npos) << failed.err;
}

// Names the current directory with the older --current option; the extra options come after both
// paths.
CliRun mergeDirs(const test::TempDir& current, const test::TempDir& newer, const Args& more = {}) {
    return test::runProgram(KORVELIN_CLI, Args{"merge", "--current", current.path(), "--new", newer.path()} + more);
}

TEST(MergeCommandRefusals, ANewDatabaseWithoutLetterFilesIsAnError) {
    test::TempDir current, empty;
    writeLetter(current, 'A', {vor("ABC")}, kOldStamp);
    // The new directory is not empty, but its only file is not a letter file.
    empty.writeBytes("notes.txt", {'x'});
    const CliRun run = mergeDirs(current, empty);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("holds no navaid letter file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // The refusal writes nothing to current, not even a lock or a temporary file.
    EXPECT_EQ(current.entries(), std::vector<std::string>{"A.IDX"});
}

TEST(MergeCommandRefusals, IdenticalDataWithOtherStampsIsIdenticalAndWritesNothing) {
    test::TempDir current, copy;
    // The duplicate ABC record is kept: the current file still holds three records after the
    // merge.
    const std::vector<NavaidRecord> records{vor("ABC", "1"), vor("ABC", "1"), vor("ABD", "2")};
    writeLetter(current, 'A', records, kOldStamp);
    writeLetter(copy, 'A', records, kNewStamp);
    // Whatever --changed says, records that match exactly make no change, and the file keeps its
    // old stamp.
    for (const char* changed : {"update", "add"}) {
        const CliRun run = mergeDirs(current, copy, {"--changed", changed});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "All Navaid Database Files are Identical\n") << changed;
        EXPECT_EQ(test::readLetter(current, 'A').size(), 3u);
        EXPECT_EQ(test::stampOf(current, 'A'), kOldStamp);
    }
}

// A second writer waits a little for the lock, then names the program holding it.
TEST(MergeCommandRefusals, AMergeWhileAnotherWriterHoldsTheLockNamesIt) {
    test::TempDir current, newer;
    writeLetter(current, 'A', {vor("ABC", "1")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "2")}, kNewStamp);
    // flock (util-linux) holds the lock while the merge runs, as another program would.
    const std::string lock = current.path() + ".korvelin.lock";
    // The shell's script is fixed; the paths reach it as its arguments.
    const CliRun held = test::runProgram(
        "flock", {lock, "sh", "-c", "echo '777 korvelin' > \"$1\"; \"$2\" merge --current \"$3\" --new \"$4\"", "sh",
                  lock, KORVELIN_CLI, current.path(), newer.path()});
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.err.find("is being written by korvelin (process 777)"), std::string::npos) << held.err;
    // The refused merge left ABC at its old value.
    EXPECT_EQ(test::readLetter(current, 'A').at(0).Elevation.text(), "1");
}

}  // namespace
}  // namespace korvelin
