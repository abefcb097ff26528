// The commands over special files, foreign saved routes, names that differ in letter
// case, data bytes that would forge a line, and route ends the search must not take.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "route_fixture.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;
namespace fs = std::filesystem;

using test::Args;

// Runs the built command-line program with these arguments; each test reads back its exit status,
// standard output and standard error.
CliRun cli(const Args& args) { return test::runProgram(KORVELIN_CLI, args); }

// FAR lies far to the north-east of the other three, so any route through it breaks the 800 NM
// rule; ABC, DEF and XYZ lie close enough together to make valid routes.
const NavaidRecord kAbc = test::navaid("ABC", "SPRING VALLEY", "NV", "V", 36, 0, 115, 0);
const NavaidRecord kDef = test::navaid("DEF", "DELTA", "NV", "A", 36, 30, 115, 30);
const NavaidRecord kXyz = test::navaid("XYZ", "ZULU FIELD", "CA", "*", 38, 0, 117, 0);
const NavaidRecord kFar = test::navaid("FAR", "FAR AWAY", "ON", "V", 50, 0, 80, 0);

class HostileCli : public ::testing::Test {
protected:
    // Every test starts from the same home: the four navaids, a saved route ABC2XYZ1.RTE from ABC
    // to XYZ, and a working route ROUTE.DAT from DEF to XYZ. Tests compare ROUTE.DAT's bytes
    // before and after to show that a refused command left it alone.
    HostileCli() {
        test::writeNavaids(home, {kAbc, kDef, kXyz, kFar});
        writeAllRecords(home.file("ABC2XYZ1.RTE"),
                        std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(kXyz)});
        writeAllRecords(home.file("ROUTE.DAT"), std::vector<RouteRecord>{test::routePoint(kDef), test::routePoint(kXyz)});
    }
    Args h() const { return {"--home", home.path()}; }
    // Uses lstat so that a symbolic link is judged as the link itself and not by what it points
    // to; the result is true only for a regular file at that very path.
    bool isRegular(const std::string& path) const {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    // home holds the data files, and elsewhere is a separate directory for output targets. Listing
    // elsewhere reveals any stray file that a command created there.
    test::TempDir home, elsewhere;
};

// Rows with status 1 are targets that exist but are not a plain, singly linked file: a pipe, a
// device, a dangling link, a hard-linked file or a directory. Rows with status 2 are an empty name
// or names of the program's own files. These include names in another letter case, names that do
// not exist yet (x.idx, .korvelin.lock), and a link in elsewhere that resolves to SIMCODES.TAB.
TEST_F(HostileCli, ExportAndMapWriteOnlyARegularFileOfTheirOwn) {
    ASSERT_EQ(::mkfifo(elsewhere.file("pipe").c_str(), 0644), 0);
    // The link's target nowhere.gpx is never created, so writing through the link would make it
    // appear; the check after the loop catches that.
    fs::create_symlink(elsewhere.file("nowhere.gpx"), elsewhere.file("dangling.gpx"));
    elsewhere.writeBytes("linked.gpx", {'x'});
    // linked.gpx and other-name.gpx are one file, so writing to either would also change the
    // other; the test checks that other-name.gpx still holds 'x'.
    fs::create_hard_link(elsewhere.file("linked.gpx"), elsewhere.file("other-name.gpx"));
    home.writeBytes("SIMCODES.TAB", {'S'});
    home.writeBytes("KORVELIN.BMP", {'B'});
    home.writeBytes("SFO2LAS1.TXT", {'T'});
    // The link sits outside home but leads to a data file, so the refusal must judge where the
    // link resolves, not the directory the link sits in.
    fs::create_symlink(home.file("SIMCODES.TAB"), elsewhere.file("to-codes.gpx"));
    const auto route = home.readBytes("ROUTE.DAT");
    struct Case {
        std::string out;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {elsewhere.file("pipe"), 1, "is not a regular file"},
        {"/dev/null", 1, "is not a regular file"},
        {elsewhere.file("dangling.gpx"), 1, "symbolic link to nothing"},
        {elsewhere.file("linked.gpx"), 1, "other hard links"},
        {".", 1, "is a directory"},
        {"", 2, "needs a file name"},
        {home.file("ROUTE.DAT"), 2, "is a data file"},
        {home.file("abc2xyz1.rte"), 2, "is a data file"},
        {home.file("x.idx"), 2, "is a data file"},
        {home.file("SIMCODES.TAB"), 2, "option --out: " + home.file("SIMCODES.TAB") + " is a data file"},
        {home.file("Korvelin.bmp"), 2, "is a data file"},
        {home.file("SFO2LAS1.TXT"), 2, "is a data file"},
        {home.file(".korvelin.lock"), 2, "is a data file"},
        {elsewhere.file("to-codes.gpx"), 2, "is a data file"},
    };
    for (const char* command : {"export --format gpx", "map"}) {
        for (const Case& c : cases) {
            // words splits the command text into separate arguments, so "export --format gpx"
            // becomes three.
            const CliRun run = cli(test::words(command) + h() + Args{"--out", c.out});
            EXPECT_EQ(run.status, c.status) << command << " " << c.out << ": " << run.err;
            EXPECT_NE(run.err.find(c.says), std::string::npos) << command << " " << c.out << ": " << run.err;
        }
        // These checks run after each command's full set of cases: the pipe is still a pipe, the
        // dangling link still leads nowhere, no .idx or lock file appeared, and every data file
        // keeps its bytes.
        EXPECT_FALSE(isRegular(elsewhere.file("pipe")));
        EXPECT_TRUE(fs::is_symlink(elsewhere.file("dangling.gpx")));
        EXPECT_FALSE(fs::exists(elsewhere.file("nowhere.gpx")));
        EXPECT_EQ(elsewhere.readBytes("other-name.gpx"), std::vector<unsigned char>{'x'});
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), route);
        EXPECT_FALSE(home.exists("x.idx"));
        EXPECT_FALSE(home.exists(".korvelin.lock"));
        EXPECT_EQ(home.readBytes("SIMCODES.TAB"), std::vector<unsigned char>{'S'});
        EXPECT_EQ(home.readBytes("KORVELIN.BMP"), std::vector<unsigned char>{'B'});
        EXPECT_EQ(home.readBytes("SFO2LAS1.TXT"), std::vector<unsigned char>{'T'});
    }
    // A regular file is replaced whole; nothing is left beside it.
    elsewhere.writeBytes("map.svg", {'o', 'l', 'd'});
    // Against these refusals, an existing plain file is accepted: the command exits 0 and the new
    // content begins with an XML declaration.
    const CliRun map = cli(Args{"map"} + h() + Args{"--out", elsewhere.file("map.svg")});
    EXPECT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(elsewhere.readText("map.svg").rfind("<?xml", 0), 0u);
    // Only the six names remain, so no temporary file was left beside map.svg and nothing was
    // created through the dangling link.
    EXPECT_EQ(elsewhere.entries(), (std::vector<std::string>{"dangling.gpx", "linked.gpx", "map.svg",
                                                             "other-name.gpx", "pipe", "to-codes.gpx"}));
}

// Three files have route names but are not routes: an empty one, a short text one and 300 bytes of
// 'x'. load, map --route and export --route each exit 1 and name the file, and ROUTE.DAT keeps its
// bytes.
TEST_F(HostileCli, LoadRefusesAFileThatIsNotARouteAndLeavesRouteDatAlone) {
    const auto route = home.readBytes("ROUTE.DAT");
    const std::vector<unsigned char> threeHundred(300, 'x');
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {{"EMPTY1.RTE", {}}, {"TEXT1.RTE", {'h', 'e', 'l', 'l', 'o', '\n', '\n'}}, {"JUNK1.RTE", threeHundred}};
    for (const Case& c : cases) {
        home.writeBytes(c.name, c.bytes);
        for (const Args& command :
             {Args{"load"} + h() + Args{c.name},
              Args{"map"} + h() + Args{"--route", c.name, "--out", elsewhere.file("m.svg")},
              Args{"export", "--format", "fms"} + h() + Args{"--route", c.name, "--out", elsewhere.file("r.fms")}}) {
            const CliRun run = cli(command);
            EXPECT_EQ(run.status, 1) << command.shown();
            EXPECT_NE(run.err.find(std::string(c.name) + " is not a saved route"), std::string::npos) << run.err;
        }
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), route) << c.name;
    }
    // No output file from map or export appeared, so each command stopped before it wrote
    // anything.
    EXPECT_TRUE(elsewhere.entries().empty());
}

// A directory named like a saved route is skipped, so the listing holds only ABC2XYZ1.RTE and its
// two points.
TEST_F(HostileCli, EntriesThatAreNotRegularFilesAreNoSavedRoutes) {
    fs::create_directory(home.file("DIR1.RTE"));
    const CliRun run = cli(Args{"routes"} + h());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ABC2XYZ1.RTE\n  ABC   SPRING VALLEY, NV\n  XYZ   ZULU FIELD, CA\n");
}

// The second file differs from the target only in letter case, and the third carries the next
// number. Both must keep their exact bytes while only ABC2XYZ1.RTE disappears.
TEST_F(HostileCli, DeletingNeverRenamesOntoANameOfAnotherCase) {
    writeAllRecords(home.file("abc2xyz1.rte"), std::vector<RouteRecord>{test::routePoint(kDef), test::routePoint(kXyz)});
    writeAllRecords(home.file("ABC2XYZ2.RTE"), std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(kDef, false), test::routePoint(kXyz)});
    const auto lower = home.readBytes("abc2xyz1.rte"), second = home.readBytes("ABC2XYZ2.RTE");
    const CliRun run = cli(Args{"routes"} + h() + Args{"--delete", "ABC2XYZ1.RTE"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Deleted ABC2XYZ1.RTE\n");
    EXPECT_EQ(home.readBytes("abc2xyz1.rte"), lower);
    EXPECT_EQ(home.readBytes("ABC2XYZ2.RTE"), second);
    EXPECT_FALSE(home.exists("ABC2XYZ1.RTE"));
}

// The name holds a newline followed by text shaped like a delete report. If printed raw, it would
// add a false "Deleted ALL.RTE" line to the output.
TEST_F(HostileCli, LineEndsFromTheDataFilesAreEscaped) {
    const NavaidRecord forged = test::navaid("NLX", "A\nDeleted ALL.RTE", "NV", "V", 36, 0, 116, 0);
    test::writeNavaids(home, {kAbc, forged, kXyz});
    const std::vector<RouteRecord> route{test::routePoint(kAbc), test::routePoint(forged), test::routePoint(kXyz)};
    writeAllRecords(home.file("ABC2XYZ1.RTE"), route);
    for (const Args& command : {Args{"routes"} + h(), Args{"load"} + h() + Args{"ABC2XYZ1.RTE"}}) {
        const CliRun run = cli(command);
        EXPECT_EQ(run.status, 0) << run.err;
        // The newline is printed as the four characters \x0a, which keeps the whole navaid on one
        // line.
        EXPECT_NE(run.out.find("NLX   A\\x0aDeleted ALL.RTE, NV\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("\nDeleted"), std::string::npos) << run.out;
    }
    // Emptying N.IDX removes NLX from the database, so map and export fail on the route's middle
    // point. Their error names the point by its key: identifier, name and state joined with spaces
    // dropped, and the newline again escaped.
    home.writeBytes("N.IDX", {});  // the point is gone: map and export name its key
    for (const Args& command :
         {Args{"map"} + h() + Args{"--route", "ABC2XYZ1.RTE", "--out", elsewhere.file("m.svg")},
          Args{"export", "--format", "gpx"} + h() + Args{"--route", "ABC2XYZ1.RTE", "--out", elsewhere.file("r.gpx")}}) {
        const CliRun run = cli(command);
        EXPECT_EQ(run.status, 1) << command.shown();
        EXPECT_NE(run.err.find("NLXA\\x0aDeletedALL.RTENV"), std::string::npos) << run.err;
        // The error's only newline is its final one, so the name added no extra line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// Each row is refused with status 1. FAR as the via point is too far from an end whichever way the
// route runs, and from and to may not be the same navaid even in another letter case (def) or with
// a via point between them. ROUTE.DAT is unchanged after each.
TEST_F(HostileCli, RouteRefusesAFarViaNavaidAndOneNavaidAtBothEnds) {
    const auto route = home.readBytes("ROUTE.DAT");
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--from DEF --to XYZ --via FAR", "the via navaid FAR is"},
        {"--from XYZ --to DEF --via FAR", "it must lie within 800 NM of both ends"},
        {"--from DEF --to def", "the same navaid, DEF"},
        {"--from XYZ --to XYZ --via ABC", "the same navaid, XYZ"},
    };
    for (const Case& c : cases) {
        const CliRun run = cli(Args{"route"} + h() + test::words(c.args));
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), route) << c.args;
    }
    // The same ends with a nearby via point do succeed, which shows the refusals came from the
    // rows and not from the fixture.
    EXPECT_EQ(cli(Args{"route"} + h() + test::words("--from DEF --to XYZ --via ABC")).status, 0);
}

}  // namespace
}  // namespace korvelin
