// What a write may replace, and writers that meet: output files of a place the user
// names, saved route files, the writers' lock of a data directory, file versions, the
// temporaries of killed writers, and the snapshot's write over a file another program
// changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/file_stamp.h"
#include "storage/io_error.h"
#include "storage/navaid_snapshot.h"
#include "storage/output_file.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(OutputFile, OnlyARegularFileOfOursOrNothingMayBeReplaced) {
    TempDir home, elsewhere;
    elsewhere.writeBytes("plain.gpx", {'x'});
    elsewhere.writeBytes("linked.gpx", {'x'});
    fs::create_hard_link(elsewhere.file("linked.gpx"), elsewhere.file("second-name.gpx"));
    fs::create_symlink(elsewhere.file("plain.gpx"), elsewhere.file("to-plain.gpx"));
    fs::create_symlink(elsewhere.file("nowhere.gpx"), elsewhere.file("dangling.gpx"));
    fs::create_symlink("/dev/null", elsewhere.file("to-null.gpx"));
    // The FIFO is the "is not a regular file" case that is not a device, so its making is
    // asserted.
    ASSERT_EQ(::mkfifo(elsewhere.file("pipe.gpx").c_str(), 0644), 0);
    home.writeBytes("ROUTE.DAT", {});
    home.writeBytes("a.idx", {});
    // A name outside home that resolves to home's ROUTE.DAT, so the link's target is what gets
    // judged.
    fs::create_symlink(home.file("ROUTE.DAT"), elsewhere.file("to-route.gpx"));
    struct Case {
        std::string path;
        const char* refusal;  // a part of the refusal, or nullptr when the file may be written
    };
    // Several home names are refused though they were never created (Q.IDX, SETUP.DAT,
    // .korvelin.lock), and A.IDX is refused though only a.idx exists. So data names in home are
    // matched by name, ignoring case, and not by existence. "sub/" is a directory by its trailing
    // slash alone. The detour case goes up out of home and back in by the directory's own name.
    const Case cases[] = {
        {elsewhere.file("plain.gpx"), nullptr},
        {elsewhere.file("new.gpx"), nullptr},
        {elsewhere.file("to-plain.gpx"), nullptr},
        {home.file("SFO2LAS1.fms"), nullptr},
        {"", "needs a file name"},
        {".", "is a directory"},
        {elsewhere.path(), "is a directory"},
        {elsewhere.file("sub/"), "is a directory"},
        {"/dev/null", "is not a regular file"},
        {elsewhere.file("to-null.gpx"), "is not a regular file"},
        {elsewhere.file("pipe.gpx"), "is not a regular file"},
        {elsewhere.file("dangling.gpx"), "symbolic link to nothing"},
        {elsewhere.file("linked.gpx"), "other hard links"},
        {home.file("ROUTE.DAT"), "data file"},
        {home.file("route.dat"), "data file"},
        {home.file("A.IDX"), "data file"},
        {home.file("Q.IDX"), "data file"},
        {home.file("Aircraft.dat"), "data file"},
        {home.file("SETUP.DAT"), "data file"},
        {home.file("ABC2XYZ1.RTE"), "data file"},
        {home.path() + "./../" + fs::path(home.path()).parent_path().filename().string() + "/ROUTE.DAT",
         "data file"},
        {elsewhere.file("to-route.gpx"), "data file"},
        {home.file("SIMCODES.TAB"), "data file"},
        {home.file("korvelin.bmp"), "data file"},
        {home.file("SFO2LAS1.TXT"), "data file"},
        {home.file(".korvelin.lock"), "data file"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> refusal = outputFileRefusal(c.path, home.path());
        // An unexpected refusal is printed. When a refusal is wanted, value_or("") makes a missing
        // one fail the find.
        if (!c.refusal)
            EXPECT_FALSE(refusal) << c.path << ": " << refusal.value_or("");
        else
            EXPECT_NE(refusal.value_or("").find(c.refusal), std::string::npos) << c.path << ": " << refusal.value_or("(none)");
    }
}

// The records are copied byte for byte, followed by `extra` bytes of 'x'. With one record and
// extra 37 the length is sizeof(RouteRecord)+37, not a whole number of records.
std::vector<unsigned char> routeBytes(const std::vector<RouteRecord>& records, std::size_t extra = 0) {
    std::vector<unsigned char> bytes(records.size() * sizeof(RouteRecord) + extra, 'x');
    std::memcpy(bytes.data(), records.data(), records.size() * sizeof(RouteRecord));
    return bytes;
}

// load copies a saved route into ROUTE.DAT only when it is whole. Otherwise it throws
// RouteFileError naming the file as it was asked for, and ROUTE.DAT keeps "old".
TEST(SavedRouteFile, OnlyAWholeRouteWithWaypointEndsAndKeysIsARoute) {
    const NavaidRecord a = test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0);
    const NavaidRecord b = test::navaid("XYZ", "ZULU", "CA", "A", 37, 0, 116, 0);
    // Not a waypoint and in the middle, so the missing key is the only problem. The message counts
    // records from 1, giving "record 2".
    RouteRecord keyless = test::routePoint(b, false);
    keyless.Key = "";
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* problem;  // nullptr: a route
    };
    // "with a candidate" shows that a record which is not a waypoint is allowed between the ends.
    // Only the first and last must be waypoints.
    const Case cases[] = {
        {"two waypoints", routeBytes({test::routePoint(a), test::routePoint(b)}), nullptr},
        {"with a candidate", routeBytes({test::routePoint(a), test::routePoint(b, false), test::routePoint(b)}), nullptr},
        {"empty", {}, "fewer than two"},
        {"7-byte text", {'h', 'e', 'l', 'l', 'o', '\r', '\n'}, "whole number"},
        {"300 bytes", routeBytes({test::routePoint(a)}, 37), "whole number"},
        {"one record", routeBytes({test::routePoint(a)}), "fewer than two"},
        {"candidate start", routeBytes({test::routePoint(a, false), test::routePoint(b)}), "first record"},
        {"candidate end", routeBytes({test::routePoint(a), test::routePoint(b, false)}), "last record"},
        {"no key", routeBytes({test::routePoint(a), keyless, test::routePoint(b)}), "record 2 has no navaid key"},
    };
    // Each case gets its own directory so files from one case never reach the next.
    for (const Case& c : cases) {
        TempDir home;
        home.writeBytes("ABC2XYZ1.RTE", c.bytes);
        // The working route is filled beforehand so the test can tell whether load replaced it.
        home.writeBytes("ROUTE.DAT", {'o', 'l', 'd'});
        try {
            // The name is asked for in lower case while the file is stored as ABC2XYZ1.RTE. The
            // cases that pass expect load to find it anyway.
            SavedRoutes(home.path()).load("abc2xyz1.rte", WorkingRoute(home.path()));
            EXPECT_EQ(c.problem, nullptr) << c.name;
            EXPECT_EQ(home.readBytes("ROUTE.DAT"), c.bytes) << c.name;
        } catch (const RouteFileError& e) {
            ASSERT_NE(c.problem, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("abc2xyz1.rte is not a saved route"), std::string::npos) << e.what();
            // A refused file leaves the working route byte for byte as it was.
            EXPECT_EQ(home.readBytes("ROUTE.DAT"), (std::vector<unsigned char>{'o', 'l', 'd'})) << c.name;
        }
    }
}

TEST(SavedRouteFile, OnlyRegularFilesAreListed) {
    TempDir home;
    home.writeBytes("ABC2XYZ1.RTE", {});
    fs::create_directory(home.file("DIR1.RTE"));
    ASSERT_EQ(::mkfifo(home.file("PIPE1.RTE").c_str(), 0644), 0);
    fs::create_symlink(home.file("ABC2XYZ1.RTE"), home.file("LINK1.RTE"));
    // A symbolic link to a regular file is listed under its own name. The directory and the FIFO,
    // though named .RTE, are not listed.
    EXPECT_EQ(SavedRoutes(home.path()).list(), (std::vector<std::string>{"ABC2XYZ1.RTE", "LINK1.RTE"}));
}

// Names that differ only in letter case are one name: a number still taken after the
// delete stops the renumbering, and nothing is renamed onto another file.
TEST(SavedRouteFile, RenumberingNeverRenamesOntoAnotherSpelling) {
    struct Case {
        std::vector<std::string> files;
        std::string deleted;
        std::vector<std::string> left;
        std::vector<RouteRename> renames;
    };
    // Case 1: sfo2las1.rte keeps number 1 taken, so nothing moves. Case 2: SFO2LAS2 becomes 1,
    // sfo2las2 keeps 2 taken, and SFO2LAS3 stays. Case 3: deleting the lower-case spelling removes
    // SFO2LAS1, then 2 and 3 move down and take upper-case names.
    const Case cases[] = {
        {{"SFO2LAS1.RTE", "sfo2las1.rte", "SFO2LAS2.RTE"}, "SFO2LAS1.RTE",
         {"SFO2LAS2.RTE", "sfo2las1.rte"}, {}},
        {{"SFO2LAS1.RTE", "SFO2LAS2.RTE", "sfo2las2.rte", "SFO2LAS3.RTE"}, "SFO2LAS1.RTE",
         {"SFO2LAS1.RTE", "SFO2LAS3.RTE", "sfo2las2.rte"}, {{"SFO2LAS2.RTE", "SFO2LAS1.RTE"}}},
        {{"SFO2LAS1.RTE", "sfo2las2.rte", "SFO2LAS3.RTE"}, "sfo2las1.rte",
         {"SFO2LAS1.RTE", "SFO2LAS2.RTE"}, {{"sfo2las2.rte", "SFO2LAS1.RTE"}, {"SFO2LAS3.RTE", "SFO2LAS2.RTE"}}},
    };
    for (const Case& c : cases) {
        TempDir home;
        // Each file holds its number's digit, which is character 7 of the name, so the contents
        // differ.
        for (const std::string& name : c.files) home.writeBytes(name, {static_cast<unsigned char>(name[7])});
        EXPECT_EQ(SavedRoutes(home.path()).remove(c.deleted), c.renames) << c.deleted;
        std::vector<std::string> left = home.entries();
        EXPECT_EQ(left, c.left) << c.deleted;
    }
    TempDir home;
    home.writeBytes("a.rte", {});
    home.writeBytes("B.RTE", {});
    // B.RTE already takes the name b.rte, so the rename throws, and a.rte stays under its own
    // spelling.
    EXPECT_THROW(renameDataFile(home.path(), "A.RTE", "b.rte"), IoError);
    EXPECT_TRUE(home.exists("a.rte"));
}

TEST(FileVersion, SizeTimeAndIdentityTellAChangedFile) {
    TempDir dir;
    EXPECT_FALSE(readFileVersion(dir.file("X")));
    dir.writeBytes("X", {1, 2, 3});
    const FileVersion first = *readFileVersion(dir.file("X"));
    EXPECT_EQ(first.size, 3u);
    EXPECT_EQ(readFileVersion(dir.file("X")), first);
    // Same size, same stamp, another file renamed over it.
    const std::string again = "abc";
    writeFileSafely(dir.file("X"), again.data(), again.size());
    // The first stamp is put back, and the size is already equal, so only the file's identity can
    // show the change.
    setFileStamp(dir.file("X"), first.modified);
    EXPECT_NE(readFileVersion(dir.file("X")), first);
}

// The lock of another program: a writer waits a little, then names the holder.
TEST(DirectoryLock, ASecondWriterWaitsThenNamesTheHolder) {
    TempDir home;
    // The holder text is written by the test and not by the child. The expected message quotes it
    // as "korvelin-cli merge (process 4242)", so the named holder comes from the file's content.
    const int fd = ::open((home.path() + kDirectoryLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string holder = "4242 korvelin-cli merge\n";
    ASSERT_EQ(::write(fd, holder.data(), holder.size()), static_cast<ssize_t>(holder.size()));
    // A child holds the lock, as another program would.
    int ready[2];
    // The parent reads one byte from this pipe, so it blocks until the child holds the lock before
    // any writer tries.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens the file on its own, so the lock belongs to the child's open file and
        // not to the parent's fd.
        const int own = ::open((home.path() + kDirectoryLockName).c_str(), O_RDWR);
        ::flock(own, LOCK_EX);
        char c = 'x';
        [[maybe_unused]] ssize_t put = ::write(ready[1], &c, 1);
        ::sleep(30);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The lock wait is a process-wide setting. It is shortened here and set back to 3000 ms at the
    // end.
    setDirectoryLockWait(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    try {
        WorkingRoute(home.path()).create();
        ADD_FAILURE() << "no DirectoryBusy";
    } catch (const DirectoryBusy& e) {
        EXPECT_NE(std::string(e.what()).find("korvelin-cli merge (process 4242)"), std::string::npos) << e.what();
    }
    // Elapsed time of at least the wait shows that the writer waited before it gave up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // A busy writer leaves nothing behind.
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Released with its holder: the write goes through, and a lock nests within a process.
    {
        // The same process already holds the lock here, and create must still get through.
        const DirectoryLock outer(home.path());
        WorkingRoute(home.path()).create();
    }
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
    setDirectoryLockWait(std::chrono::milliseconds(3000));
    ::close(fd);
    ::close(ready[0]);
    ::close(ready[1]);
}

// A lock file that is not a plain file of its own is never written, and the writer
// that cannot lock does not write either.
TEST(DirectoryLock, ALockFileThatIsNotOurOwnRefusesTheWriter) {
    struct Case {
        const char* shape;
        // make turns the lock's name into one shape. victim lies outside home so writes through a
        // link can be seen.
        std::function<void(const TempDir& home, const std::string& lock, const std::string& victim)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"directory",
         [](const TempDir&, const std::string& lock, const std::string&) { fs::create_directory(lock); },
         "is a directory"},
        {"link to a file",
         [](const TempDir&, const std::string& lock, const std::string& victim) {
             // A writer that followed this link would overwrite victim.txt.
             fs::create_symlink(victim, lock);
         },
         "is a symbolic link"},
        {"link to nothing",
         [](const TempDir& home, const std::string& lock, const std::string&) {
             fs::create_symlink(home.file("nowhere"), lock);
         },
         "is a symbolic link"},
        {"hard link",
         [](const TempDir&, const std::string& lock, const std::string& victim) {
             // The lock name and victim.txt are one file, so any write to the lock would change
             // victim.
             fs::create_hard_link(victim, lock);
         },
         "has other hard links"},
        {"FIFO",
         [](const TempDir&, const std::string& lock, const std::string&) { ::mkfifo(lock.c_str(), 0644); },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        TempDir home, elsewhere;
        elsewhere.writeBytes("victim.txt", {'k', 'e', 'e', 'p'});
        const std::string lock = home.path() + kDirectoryLockName;
        c.make(home, lock, elsewhere.file("victim.txt"));
        try {
            WorkingRoute(home.path()).create();
            ADD_FAILURE() << c.shape << ": written";
        } catch (const DirectoryLockRefused& e) {
            const std::string said = e.what();
            // The message must name the lock's full path followed directly by the problem.
            EXPECT_NE(said.find(lock + " " + c.problem), std::string::npos) << c.shape << ": " << said;
        }
        EXPECT_FALSE(home.exists("ROUTE.DAT")) << c.shape;
        EXPECT_EQ(elsewhere.readBytes("victim.txt"), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}))
            << c.shape;
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link still counts as present. The
        // error_code overload reports failure without throwing.
        EXPECT_TRUE(fs::exists(fs::symlink_status(lock, ignored)))
            << c.shape << ": the lock's name was removed";
    }
}

TEST(SafeWrite, TemporariesOfWritersThatAreGoneAreRemoved) {
    TempDir dir;
    // A child that exits and is reaped leaves a pid with no process behind it, which is needed for
    // goneName.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string goneName = ".A.IDX.tmp-" + std::to_string(gone) + "-3";
    // getppid() is the runner's parent, which is alive, so that temporary must stay.
    const std::string liveName = ".B.IDX.tmp-" + std::to_string(::getppid()) + "-1";
    for (const std::string& name : {goneName, liveName, std::string(".notes.tmp-x-1"), std::string("A.IDX")})
        dir.writeBytes(name, {1});
    const std::string text = "new";
    // A safe write of an unrelated file sweeps the directory. Only temporaries whose pid names no
    // live process go. A non-numeric pid (x) and plain files are kept.
    writeFileSafely(dir.file("OTHER.TXT"), text.data(), text.size());
    EXPECT_FALSE(dir.exists(goneName));
    EXPECT_TRUE(dir.exists(liveName));
    EXPECT_TRUE(dir.exists(".notes.tmp-x-1"));
    EXPECT_TRUE(dir.exists("A.IDX"));
}

// A write through a snapshot over a letter file that another program wrote since the
// snapshot read it: the file is read again and the one change applied to it.
TEST(NavaidSnapshotWrite, AFileChangedMeanwhileIsReadAgainAndKeepsBothChanges) {
    // All three navaids start with A, so they share one letter file. abcMoved is the other
    // program's change to ABC, and abcEdited is the snapshot's own.
    const NavaidRecord abc = test::navaid("ABC", "ALPHA", "NV", "V", 36, 0, 115, 0);
    const NavaidRecord abd = test::navaid("ABD", "BRAVO", "NV", "V", 36, 0, 115, 0);
    const NavaidRecord added = test::navaid("ANN", "ADDED", "NV", "V", 36, 0, 115, 0);
    NavaidRecord abcEdited = abc;
    abcEdited.Elevation = "999";
    NavaidRecord abcMoved = abc;
    abcMoved.Elevation = "50";
    struct Case {
        const char* what;
        std::vector<NavaidRecord> meanwhile;  // what the other program wrote
        std::function<void(NavaidSnapshot&)> write;
        std::vector<std::string> result;  // idents and elevations
        bool changedMeanwhile;
    };
    const auto describe = [](const NavaidRecord& r) { return r.Ident.text() + " " + r.Elevation.text(); };
    // {'A', n} is the n-th record of A as the snapshot loaded it: 0 is ABC, 1 is ABD. An edit
    // finds ABC wherever it now lies and overrides the other program's elevation 50, or is
    // appended when ABC is gone. changedMeanwhile is true only when ABC itself changed.
    const Case cases[] = {
        {"edit", {abc, abd, added}, [&](NavaidSnapshot& s) { s.replace({'A', 0}, abcEdited); },
         {"ABC 999", "ABD 0", "ANN 0"}, false},
        {"edit of a navaid changed meanwhile", {abd, abcMoved, added},
         [&](NavaidSnapshot& s) { s.replace({'A', 0}, abcEdited); }, {"ABD 0", "ABC 999", "ANN 0"}, true},
        {"edit of a navaid removed meanwhile", {abd, added}, [&](NavaidSnapshot& s) { s.replace({'A', 0}, abcEdited); },
         {"ABD 0", "ANN 0", "ABC 999"}, true},
        {"delete", {added, abc, abd}, [&](NavaidSnapshot& s) { s.remove({'A', 1}); }, {"ANN 0", "ABC 0"}, false},
        {"delete by key", {abc, added, abd}, [&](NavaidSnapshot& s) { s.removeByKey('A', navaidKey(abc)); },
         {"ANN 0", "ABD 0"}, false},
        {"add", {abd}, [&](NavaidSnapshot& s) { s.append(added); }, {"ABD 0", "ANN 0"}, false},
    };
    for (const Case& c : cases) {
        TempDir home;
        // The file holds ABC and ABD when the snapshot reads it.
        writeAllRecords(home.file("A.IDX"), std::vector<NavaidRecord>{abc, abd});
        NavaidSnapshot snapshot = NavaidSnapshot::load(home.path());
        // The other program's write, made after the load and before the snapshot writes.
        writeRecordsSafely(home.file("A.IDX"), c.meanwhile);
        c.write(snapshot);
        std::vector<std::string> onDisk, held;
        for (const NavaidRecord& r : readAllRecords<NavaidRecord>(home.file("A.IDX"))) onDisk.push_back(describe(r));
        for (const NavaidRecord& r : snapshot.records('A')) held.push_back(describe(r));
        EXPECT_EQ(onDisk, c.result) << c.what;
        EXPECT_EQ(held, c.result) << c.what;
        // The file changed since the load in every case, so each write reads it again.
        EXPECT_TRUE(snapshot.lastWrite().reread) << c.what;
        EXPECT_EQ(snapshot.lastWrite().changedMeanwhile, c.changedMeanwhile) << c.what;
        // A second write finds the file as it wrote it.
        snapshot.append(added);
        // After its own write the snapshot's view matches the file, so the next write needs no
        // re-read.
        EXPECT_FALSE(snapshot.lastWrite().reread) << c.what;
    }
}

// A safe write follows a symbolic link and keeps it (a dangling one too: the file it
// names is made), and breaks a hard link: the name gets a new file, the other keeps the
// old content.
TEST(SafeWriteLinks, LinksAreFollowedAndHardLinksBroken) {
    test::TempDir dir;
    const std::string text = "new";
    dir.writeBytes("data.bin", {'o'});
    // The target is relative, so it resolves against the link's directory, making it dir's
    // data.bin.
    std::filesystem::create_symlink("data.bin", dir.file("link.bin"));
    // The target does not exist yet. The write must create made.bin and leave the link in place.
    std::filesystem::create_symlink("made.bin", dir.file("dangling.bin"));
    dir.writeBytes("one.bin", {'o'});
    // one.bin and two.bin are one file until the write gives one.bin a new one.
    std::filesystem::create_hard_link(dir.file("one.bin"), dir.file("two.bin"));
    for (const char* name : {"link.bin", "dangling.bin", "one.bin"}) writeFileSafely(dir.file(name), text.data(), text.size());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.bin")));
    EXPECT_EQ(dir.readText("data.bin"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dangling.bin")));
    EXPECT_EQ(dir.readText("made.bin"), "new");
    EXPECT_EQ(dir.readText("one.bin"), "new");
    EXPECT_EQ(dir.readText("two.bin"), "o");
}

}  // namespace
}  // namespace korvelin
