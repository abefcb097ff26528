// korvelin-cli routes and load, run as the real program.
#include <gtest/gtest.h>

#include "route_fixture.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

// korvelin-cli COMMAND --home HOME OPTIONS.
CliRun cli(const std::string& command, const test::TempDir& home, const std::string& options = "") {
    return test::runProgram(KORVELIN_CLI, test::Args{command, "--home", home.path()} + test::words(options));
}

const NavaidRecord kAbc = test::navaid("ABC", "SPRING VALLEY", "NV", "V", 36, 0, 115, 0);
const NavaidRecord kDef = test::navaid("DEF", "DELTA", "NV", "A", 36, 30, 115, 30);
const NavaidRecord kXyz = test::navaid("XYZ", "ZULU FIELD", "CA", "*", 38, 0, 117, 0);

class SavedRoutesCli : public ::testing::Test {
protected:
    SavedRoutesCli() {
        test::writeNavaids(home, {kAbc, kDef, kXyz});
        writeAllRecords(home.file("ABC2XYZ1.RTE"), std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(kXyz)});
        writeAllRecords(home.file("ABC2XYZ2.RTE"),
                        std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(kDef, false),
                                                 test::routePoint(test::navaid("QQ", "GONE", "TX", "V", 1, 0, 1, 0)),
                                                 test::routePoint(kXyz)});
    }
    CliRun cli(const std::string& command, const std::string& options = "") const {
        return korvelin::cli(command, home, options);
    }

    test::TempDir home;
};

TEST_F(SavedRoutesCli, BytesOfTheDataFilesAreEscaped) {
    // A navaid name holding an escape sequence must not reach the terminal raw.
    const NavaidRecord hostile = test::navaid("ESC", "A\x1b]0;TITLE\x07" "B", "NV", "V", 36, 0, 116, 0);
    test::writeNavaids(home, {kAbc, hostile, kXyz});
    writeAllRecords(home.file("ABC2XYZ1.RTE"),
                    std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(hostile), test::routePoint(kXyz)});
    const CliRun run = cli("routes");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ESC   A\\x1b]0;TITLE\\x07B, NV"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST_F(SavedRoutesCli, RoutesListsEachRouteWithItsWaypoints) {
    const CliRun run = cli("routes");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "ABC2XYZ1.RTE\n"
              "  ABC   SPRING VALLEY, NV\n"
              "  XYZ   ZULU FIELD, CA\n"
              "ABC2XYZ2.RTE\n"
              "  ABC   SPRING VALLEY, NV\n"
              "  QQGONETX  (not in the database)\n"
              "  XYZ   ZULU FIELD, CA\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(SavedRoutesCli, RoutesDeleteRenumbersTheStem) {
    const CliRun run = cli("routes", "--delete abc2xyz1.rte");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Deleted ABC2XYZ1.RTE\nRenamed ABC2XYZ2.RTE to ABC2XYZ1.RTE\n");
    EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ABC2XYZ1.RTE")).size(), 4u);
    EXPECT_FALSE(home.exists("ABC2XYZ2.RTE"));
}

TEST_F(SavedRoutesCli, LoadMakesTheSavedRouteTheWorkingRoute) {
    const CliRun run = cli("load", "ABC2XYZ2.RTE");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), home.readBytes("ABC2XYZ2.RTE"));
    EXPECT_EQ(run.out,
              "Loaded ABC2XYZ2.RTE into ROUTE.DAT: 4 records, 3 waypoints\n"
              "  ABC   SPRING VALLEY, NV\n"
              "  QQGONETX  (not in the database)\n"
              "  XYZ   ZULU FIELD, CA\n");
    EXPECT_EQ(run.err,
              "korvelin-cli load: waypoint QQGONETX is not in the navaid database; planning will refuse this "
              "route\n");
}

TEST_F(SavedRoutesCli, MistakesExitWithOneLineAndChangeNothing) {
    const std::vector<unsigned char> before = home.readBytes("ABC2XYZ1.RTE");
    const struct {
        const char* command;
        const char* options;
        int status;
        std::string err;
    } cases[] = {
        {"routes", "--delete NOSUCH1.RTE", 1,
         "korvelin-cli routes: there is no saved route NOSUCH1.RTE in " + home.path() + "\n"},
        {"load", "NOSUCH1.RTE", 1,
         "korvelin-cli load: there is no saved route NOSUCH1.RTE in " + home.path() + "\n"},
        {"load", "../ABC2XYZ1.RTE", 2,
         "korvelin-cli load: NAME: '../ABC2XYZ1.RTE' is not the file name of a saved route, e.g. ABC2XYZ1.RTE\n"},
        {"routes", "--delete ABC2XYZ1.TXT", 2,
         "korvelin-cli routes: --delete: 'ABC2XYZ1.TXT' is not the file name of a saved route, e.g. "
         "ABC2XYZ1.RTE\n"},
        {"load", "", 2, "korvelin-cli load: name one saved route: korvelin-cli load NAME\n"},
        {"routes", "extra", 2, "korvelin-cli routes: unexpected argument 'extra'\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.command, c.options);
        EXPECT_EQ(run.status, c.status) << c.command << " " << c.options;
        EXPECT_EQ(run.err, c.err) << c.command << " " << c.options;
        EXPECT_EQ(run.out, "") << c.command << " " << c.options;
    }
    EXPECT_EQ(home.readBytes("ABC2XYZ1.RTE"), before);
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
}

TEST(SavedRoutesCliEmpty, RoutesSaysWhenThereAreNone) {
    test::TempDir home;
    const CliRun run = cli("routes", home);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No saved routes in " + home.path() + "\n");
}

}  // namespace
}  // namespace korvelin
