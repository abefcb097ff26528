// Where the data live and preparing a data directory: from the small CSV fixtures, and
// once from the shipped data through korvelin-cli prepare of the build tree.
#include "maintenance/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "storage/data_paths.h"
#include "storage/navaid_record.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

struct Stop : std::runtime_error {
    Stop() : std::runtime_error("stopped") {}
};

// A shared data directory: the CSV fixtures and two small sample files.
class PrepareTest : public ::testing::Test {
protected:
    PrepareTest() {
        fs::create_directory(shared.file("ourairports"));
        for (const auto& entry : fs::directory_iterator(KORVELIN_TEST_FIXTURES "/ourairports"))
            fs::copy_file(entry.path(), shared.file("ourairports/" + entry.path().filename().string()));
        shared.writeBytes("Aircraft.dat", aircraft);
        shared.writeBytes("KORVELIN.BMP", picture);
    }
    PrepareOptions options(const std::string& dir) const {
        PrepareOptions o;
        o.dataDirectory = dir;
        o.sharedDirectory = shared.path();
        return o;
    }
    // Every entry under `dir`, hidden ones included, as paths relative to it.
    static std::vector<std::string> tree(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.push_back(fs::relative(entry.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir shared;
    test::TempDir place;
    const std::vector<unsigned char> aircraft = std::vector<unsigned char>(346, 'a');
    const std::vector<unsigned char> picture{'B', 'M', 1, 2, 3};
};

TEST(SharedDataDirectory, IsShareKorvelinBesideTheBinDirectory) {
    EXPECT_EQ(sharedDataDirectoryOf("/usr/bin/korvelin"), "/usr/share/korvelin");
    EXPECT_EQ(sharedDataDirectoryOf("/opt/k/bin/korvelin-cli"), "/opt/k/share/korvelin");
    EXPECT_EQ(sharedDataDirectoryOf("/work/build/bin/korvelin-cli"), "/work/build/share/korvelin");
}

TEST(UserDataDirectory, FollowsTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/mine", "/x", "/home/p", "/data/mine"},
        {nullptr, "/x/share", "/home/p", "/x/share/korvelin"},
        {"", "/x/share", "/home/p", "/x/share/korvelin"},  // an empty variable counts as unset
        {nullptr, "relative/share", "/home/p", "/home/p/.local/share/korvelin"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/korvelin"},
        {nullptr, "", "/home/p", "/home/p/.local/share/korvelin"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv env;
        env.set("KORVELIN_DATA_DIR", c.dataDir).set("XDG_DATA_HOME", c.xdg).set("HOME", c.home);
        EXPECT_EQ(userDataDirectory(), c.expected) << (c.xdg ? c.xdg : "(no XDG_DATA_HOME)");
    }
}

TEST_F(PrepareTest, MakesANewDirectoryWithItsMissingParents) {
    const std::string dir = place.file("a/b/korvelin");
    int reports = 0;
    int last = -1;
    PrepareOptions o = options(dir);
    o.progress = [&](const std::string&, int percent) {
        EXPECT_GE(percent, last) << "progress never goes back";
        last = percent;
        ++reports;
        // The work is done inside the data directory, never beside it or in a parent.
        for (const std::string& name : tree(place.path()))
            EXPECT_TRUE(name == "a" || name == "a/b" || name == "a/b/korvelin" ||
                        name.starts_with("a/b/korvelin/"))
                << name;
    };
    const PrepareResult result = prepareDataDirectory(o);

    EXPECT_TRUE(result.created);
    ASSERT_TRUE(result.imported.has_value());
    EXPECT_GT(result.imported->totalWritten(), 0);
    EXPECT_EQ(result.copied, (std::vector<std::string>{"Aircraft.dat", "KORVELIN.BMP"}));
    EXPECT_EQ(last, 100);
    EXPECT_GT(reports, 3);
    const std::string home = withTrailingSlash(dir);
    EXPECT_TRUE(navaidDatabaseExists(home));
    EXPECT_EQ(fs::file_size(resolveDataPath(home, "A.IDX")) % sizeof(NavaidRecord), 0u);
    EXPECT_GT(fs::file_size(resolveDataPath(home, "A.IDX")), 0u);
    EXPECT_EQ(place.readBytes("a/b/korvelin/Aircraft.dat"), aircraft);
    EXPECT_EQ(place.readBytes("a/b/korvelin/KORVELIN.BMP"), picture);
    // 36 letter files, SIMCODES.TAB and the two samples, nothing else: no work directory
    // left behind.
    EXPECT_TRUE(fs::exists(home + "SIMCODES.TAB"));
    EXPECT_EQ(tree(home).size(), 39u);
    EXPECT_EQ(tree(place.path()).size(), 3u + 39u);
    // The directory gets the permissions of one made by mkdir, not mkdtemp's 0700.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<unsigned>(fs::status(dir).permissions()) & 0777u, 0777u & ~mask);
}

TEST_F(PrepareTest, FillsOnlyWhatAnExistingDirectoryLacks) {
    place.writeBytes("z.idx", {});  // a navaid database, lower case: no import
    place.writeBytes("aircraft.DAT", {'m', 'i', 'n', 'e'});
    place.writeBytes("SFO2LAS1.RTE", {'r'});
    const PrepareResult result = prepareDataDirectory(options(place.path()));
    EXPECT_FALSE(result.created);
    EXPECT_FALSE(result.imported.has_value());
    EXPECT_EQ(result.copied, (std::vector<std::string>{"KORVELIN.BMP"}));
    EXPECT_EQ(tree(place.path()), (std::vector<std::string>{"KORVELIN.BMP", "SFO2LAS1.RTE", "aircraft.DAT", "z.idx"}));
    EXPECT_EQ(place.readBytes("aircraft.DAT"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));

    // Without a navaid file the database is imported; the rest is left alone.
    fs::remove(place.file("z.idx"));
    const PrepareResult second = prepareDataDirectory(options(place.path()));
    EXPECT_TRUE(second.imported.has_value());
    EXPECT_TRUE(second.copied.empty());
    EXPECT_EQ(tree(place.path()).size(), 3u + 36u + 1u);  // the letter files and SIMCODES.TAB
    EXPECT_EQ(place.readBytes("aircraft.DAT"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
}

TEST_F(PrepareTest, AStopAtAnyReportLeavesEverythingAsItWas) {
    int total = 0;
    PrepareOptions counting = options(place.file("count"));
    counting.progress = [&](const std::string&, int) { ++total; };
    prepareDataDirectory(counting);
    fs::remove_all(place.file("count"));
    ASSERT_GT(total, 3);

    test::TempDir existing;
    existing.writeBytes("setup.dat", std::vector<unsigned char>(77, 0));
    for (int stopAt = 1; stopAt <= total; ++stopAt) {
        for (const std::string& dir : {place.file("new/korvelin"), existing.path()}) {
            int seen = 0;
            PrepareOptions o = options(dir);
            o.progress = [&](const std::string&, int) {
                if (++seen == stopAt) throw Stop();
            };
            EXPECT_THROW(prepareDataDirectory(o), Stop) << stopAt;
        }
        EXPECT_TRUE(tree(place.path()).empty()) << "report " << stopAt << ": " << tree(place.path()).size();
        EXPECT_EQ(tree(existing.path()), (std::vector<std::string>{"setup.dat"})) << "report " << stopAt;
    }
}

TEST_F(PrepareTest, MissingSharedDataMakeNothing) {
    fs::remove(shared.file("KORVELIN.BMP"));
    EXPECT_THROW(prepareDataDirectory(options(place.file("new/korvelin"))), PrepareError);
    fs::remove_all(shared.file("ourairports"));
    EXPECT_THROW(prepareDataDirectory(options(place.file("new/korvelin"))), ImportError);
    place.writeBytes("file", {'x'});
    EXPECT_THROW(prepareDataDirectory(options(place.file("file"))), PrepareError);
    EXPECT_EQ(tree(place.path()), (std::vector<std::string>{"file"}));
}

// A run killed while it made the files leaves a staging directory; one killed while it
// moved them into place leaves part of them moved and the rest in ".korvelin-prepared".
// The next run removes the first and finishes the second, so the database is whole; the
// letter files a killed run left beside a staging directory are completed.
TEST_F(PrepareTest, TheNextRunFinishesOrRedoesAKilledPreparation) {
    test::TempDir reference;
    prepareDataDirectory(options(reference.path()));
    const std::vector<std::string> whole = tree(reference.path());
    ASSERT_EQ(whole.size(), 39u);
    struct Case {
        const char* killed;
        std::size_t inPlace;  // files moved into place before the kill (in `whole`'s order)
        bool staging;         // a staging directory with a partial import is left
        bool prepared;        // the rest of the files are left in .korvelin-prepared
        std::size_t moved;    // files the next run moves out of .korvelin-prepared
        bool imported;        // the next run imports the navaid database
    };
    const Case cases[] = {
        {"while making the files", 0, true, false, 0, true},
        {"while making the files, beside 5 letter files", 5, true, false, 0, true},
        {"after the last file was made", 0, false, true, 39, false},
        {"after 5 files were moved", 5, false, true, 34, false},
        {"after 5 files were moved, with a staging directory too", 5, true, true, 34, false},
        {"after the last file was moved", 39, false, true, 0, false},
    };
    for (const Case& c : cases) {
        test::TempDir data;
        if (c.staging) {
            fs::create_directory(data.file(".korvelin-prepare-Ab12Cd"));
            data.writeBytes(".korvelin-prepare-Ab12Cd/A.IDX", std::vector<unsigned char>(100, 'x'));
        }
        if (c.prepared) fs::create_directory(data.file(".korvelin-prepared"));
        for (std::size_t n = 0; n < whole.size(); ++n) {
            if (n < c.inPlace)
                fs::copy_file(reference.file(whole[n]), data.file(whole[n]));
            else if (c.prepared)
                fs::copy_file(reference.file(whole[n]), data.file(".korvelin-prepared/" + whole[n]));
        }
        const PrepareResult result = prepareDataDirectory(options(data.path()));
        EXPECT_EQ(result.interrupted.removedStaging, c.staging) << c.killed;
        EXPECT_EQ(result.interrupted.finished, c.prepared) << c.killed;
        EXPECT_EQ(result.interrupted.moved.size(), c.moved) << c.killed;
        EXPECT_EQ(result.imported.has_value(), c.imported) << c.killed;
        EXPECT_EQ(tree(data.path()), whole) << c.killed;
        for (const std::string& name : whole)
            EXPECT_EQ(data.readBytes(name), reference.readBytes(name)) << c.killed << ": " << name;
    }
}

TEST_F(PrepareTest, TheRootDirectoryIsNoDataDirectory) {
    EXPECT_THROW(prepareDataDirectory(options("/")), PrepareError);
    EXPECT_THROW(prepareDataDirectory(options("/tmp/..")), PrepareError);
}

// The build tree is laid out as an installation: korvelin-cli finds the shipped data in
// build/share/korvelin without being told.
TEST(PrepareCommand, PreparesFromTheShippedDataAndThenFindsNothingMissing) {
    test::TempDir place;
    const std::string dir = place.file("korvelin");
    const test::ProgramRun first = test::runProgram(KORVELIN_CLI, {"prepare", "--home", dir});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("Navaid database imported\nRecords written: 7679\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Copied Aircraft.dat\nCopied KORVELIN.BMP\n"), std::string::npos) << first.out;
    EXPECT_EQ(fs::file_size(dir + "/Aircraft.dat") % 346, 0u);

    const test::ProgramRun again = test::runProgram(KORVELIN_CLI, {"prepare", "--home", dir});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "Data directory " + dir + "\nNothing was missing\n");

    // Killed while moving the files into place: the next prepare finishes the move.
    fs::create_directory(dir + "/.korvelin-prepared");
    for (const char* name : {"L.IDX", "S.IDX", "SIMCODES.TAB", "KORVELIN.BMP"})
        fs::rename(dir + "/" + name, dir + "/.korvelin-prepared/" + name);
    const test::ProgramRun finished = test::runProgram(KORVELIN_CLI, {"prepare", "--home", dir});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.out, "Data directory " + dir +
                                "\nFinished a preparation that was interrupted: 4 files moved into place\n");
    const test::ProgramRun route =
        test::runProgram(KORVELIN_CLI, {"route", "--home", dir, "--from", "SFO", "--to", "LAS"});
    EXPECT_EQ(route.status, 0) << route.err;

    const test::ProgramRun bad = test::runProgram(KORVELIN_CLI, {"prepare", "--home", place.file("x"), "--share-dir", place.file("none")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(place.file("x") + " was not made"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(place.file("x")));
}

}  // namespace
}  // namespace korvelin
