// korvelin-cli routes and load, run as the real program.
#include <gtest/gtest.h>

#include <filesystem>

#include "route_fixture.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using CliRun = test::ProgramRun;

// korvelin-cli COMMAND --home HOME OPTIONS.
CliRun cli(const std::string& command, const test::TempDir& home, const std::string& options = "") {
    // Runs the built program as a separate process; options is split into words, so an empty
    // string adds none.
    return test::runProgram(KORVELIN_CLI, test::Args{command, "--home", home.path()} + test::words(options));
}

const NavaidRecord kAbc = test::navaid("ABC", "SPRING VALLEY", "NV", "V", 36, 0, 115, 0);
const NavaidRecord kDef = test::navaid("DEF", "DELTA", "NV", "A", 36, 30, 115, 30);
const NavaidRecord kXyz = test::navaid("XYZ", "ZULU FIELD", "CA", "*", 38, 0, 117, 0);

class SavedRoutesCli : public ::testing::Test {
protected:
    SavedRoutesCli() {
        // ABC2XYZ1.RTE holds two waypoints. ABC2XYZ2.RTE holds four records, with DEF not a
        // waypoint and a QQ navaid absent from the database.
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
    // The navaid database and ABC2XYZ1.RTE are rewritten so the route passes through the navaid
    // with ESC and BEL bytes in its name.
    test::writeNavaids(home, {kAbc, hostile, kXyz});
    writeAllRecords(home.file("ABC2XYZ1.RTE"),
                    std::vector<RouteRecord>{test::routePoint(kAbc), test::routePoint(hostile), test::routePoint(kXyz)});
    const CliRun run = cli("routes");
    EXPECT_EQ(run.status, 0) << run.err;
    // The control bytes appear as \x1b and \x07 escapes, and no raw ESC byte reaches stdout.
    EXPECT_NE(run.out.find("ESC   A\\x1b]0;TITLE\\x07B, NV"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST_F(SavedRoutesCli, RoutesListsEachRouteWithItsWaypoints) {
    const CliRun run = cli("routes");
    EXPECT_EQ(run.status, 0) << run.err;
    // Files come in sorted order, each followed by its waypoints only, so DEF is left out and QQ
    // shows as its key with a note.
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
    // The name is matched in any case. The deleted file is reported, then each rename, and the
    // four-record route now lives at ABC2XYZ1.RTE.
    const CliRun run = cli("routes", "--delete abc2xyz1.rte");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Deleted ABC2XYZ1.RTE\nRenamed ABC2XYZ2.RTE to ABC2XYZ1.RTE\n");
    EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ABC2XYZ1.RTE")).size(), 4u);
    EXPECT_FALSE(home.exists("ABC2XYZ2.RTE"));
}

TEST_F(SavedRoutesCli, LoadMakesTheSavedRouteTheWorkingRoute) {
    // load copies the file byte for byte and counts 4 records, 3 of them waypoints; the unknown QQ
    // point only warns on stderr, so the exit status is still 0.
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
    // Status 1 is a saved route that does not exist; status 2 is a malformed or missing argument,
    // and a relative path or a .TXT name is no saved-route name. Each error is its exact one line,
    // stdout stays empty, no file changes and no ROUTE.DAT appears.
    const struct {
        const char* command;
        const char* options;
        int status;
        std::string err;
    } cases[] = {
        {"routes", "--delete NOSUCH1.RTE", 1,
         "korvelin-cli routes: there is no saved route NOSUCH1.RTE in " + home.path() + " (named by --home)\n"},
        {"load", "NOSUCH1.RTE", 1,
         "korvelin-cli load: there is no saved route NOSUCH1.RTE in " + home.path() + " (named by --home)\n"},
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

// korvelin-cli waypoint: the map's switching on the working route DEF, ABC, OO, ABC (a
// second navaid of the identifier), XYZ; its points named by number, key or identifier.
TEST_F(SavedRoutesCli, WaypointSwitchesPointsAsAMapClickDoes) {
    // A second ABC navaid and the two-letter OO make points ambiguous or short to name. The flags
    // start as 10001, with only the departure and destination as waypoints.
    const NavaidRecord abcToo = test::navaid("ABC", "ABBOT", "NV", "V", 36, 10, 115, 10);
    const NavaidRecord oo = test::navaid("OO", "OAKVILLE", "NV", "N", 36, 20, 115, 20);
    test::writeNavaids(home, {kAbc, abcToo, kDef, oo, kXyz});
    const std::vector<RouteRecord> route{test::routePoint(kDef), test::routePoint(kAbc, false),
                                         test::routePoint(oo, false), test::routePoint(abcToo, false),
                                         test::routePoint(kXyz)};
    // The route as `route` prints it, with these waypoint flags.
    const auto listing = [&route](const std::string& flags) {
        // Expected stdout: each record's key, its flag from flags, a course and distance of 0, and
        // its type.
        std::string text;
        for (std::size_t k = 0; k < route.size(); ++k)
            text += route[k].Key.text() + "\t" + flags[k] + "\t0\t0\t" + route[k].NavType.text() + "\n";
        return text;
    };
    // Points are numbered from 1 in route order. A failing case changes no flag even when its
    // other options were valid, as with --on 3 after ABBOT, a navaid name, is refused. Switching
    // off a point already off succeeds. The departure and destination cannot be switched, and
    // naming one point twice is a usage error.
    const struct {
        std::string args;
        int status;
        std::string flags;  // the waypoint flags of ROUTE.DAT afterwards
        std::string errPart;
    } cases[] = {
        {"", 0, "10001", ""},
        {"--on 2", 0, "11001", ""},
        {"--on abcspringvalleynv", 0, "11001", ""},  // a key, any letter case
        {"--on oo", 0, "10101", ""},                 // a two-letter identifier
        {"--on ABBOT --on 3", 1, "10001", "ABBOT is not a point"},
        {"--on=3 --on 4 --off 2", 0, "10111", ""},
        {"--off 2", 0, "10001", ""},  // already a candidate
        {"--on ABC", 2, "10001",
         "ABC names 2 route points; name one by its number or key\n  2  ABCSPRINGVALLEYNV\n  4  ABCABBOTNV\n"},
        {"--on 3 --off 1", 1, "10001", "DEFDELTANV is the departure"},
        {"--off xyz", 1, "10001", "XYZZULUFIELDCA is the destination"},
        {"--on QQQ", 1, "10001", "QQQ is not a point of the working route"},
        {"--on 6", 2, "10001", "the route has 5 points"},
        {"--on 0", 2, "10001", "the route has 5 points"},
        {"--on 3 --off OO", 2, "10001", "the same route point"},
        {"--on", 2, "10001", "--on needs a route point"},
        {"--on 3 extra", 2, "10001", "unexpected argument 'extra'"},
    };
    for (const auto& c : cases) {
        // Each case starts from the same ROUTE.DAT, so cases do not build on each other.
        writeAllRecords(home.file("ROUTE.DAT"), route);
        const CliRun run = cli("waypoint", c.args);
        EXPECT_EQ(run.status, c.status) << c.args << ": " << run.err;
        EXPECT_EQ(run.out, c.status == 0 ? listing(c.flags) : "") << c.args;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.args << ": " << run.err;
        // Every error but the ambiguity listing is one line: its only newline is the last
        // character.
        if (c.status != 0 && c.errPart.find(" names ") == std::string::npos) {  // one line
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.args << ": " << run.err;
        }
        std::string flags;
        // The flags read back from ROUTE.DAT show what was written, on success and failure alike.
        for (const RouteRecord& record : readAllRecords<RouteRecord>(home.file("ROUTE.DAT")))
            flags += static_cast<char>('0' + record.Waypoint);
        EXPECT_EQ(flags, c.flags) << c.args;
    }
    std::filesystem::remove(home.file("ROUTE.DAT"));
    // With no ROUTE.DAT, run in home without --home, waypoint fails with status 1 and names the
    // directory.
    const CliRun missing = test::runProgram(KORVELIN_CLI, test::words("waypoint --on 2"), {}, home.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("ROUTE.DAT is missing in " + home.path()), std::string::npos) << missing.err;
}

// korvelin-cli save: the flight plan menu's Save Route, the working route kept.
TEST_F(SavedRoutesCli, SaveTakesTheNextFreeName) {
    const std::vector<RouteRecord> route{test::routePoint(kAbc), test::routePoint(kDef, false),
                                         test::routePoint(kXyz)};
    // How ROUTE.DAT is set up for a case: the route, an empty file, or no file at all.
    enum class Working { Route, Empty, Missing };
    // The name is built from the departure and destination identifiers, ABC and XYZ, and a number:
    // 3 after two are taken, 1 when none are. With all nine taken, or without a usable working
    // route, save fails and writes nothing.
    const struct {
        const char* name;
        Working working;
        int taken;  // ABC2XYZ1.RTE to this number exist before
        const char* args;
        int status;
        std::string out;
        std::string errPart;
    } cases[] = {
        {"the next free number", Working::Route, 2, "", 0, "ABC2XYZ3.RTE\n", ""},
        {"a gap is filled", Working::Route, 0, "", 0, "ABC2XYZ1.RTE\n", ""},
        {"all nine taken", Working::Route, 9, "", 1, "",
         "the nine saved routes ABC2XYZ1.RTE to ABC2XYZ9.RTE all exist"},
        {"no working route", Working::Missing, 2, "", 1, "", "ROUTE.DAT is missing"},
        {"an empty working route", Working::Empty, 2, "", 1, "", "holds no route point"},
        {"a stray argument", Working::Route, 2, "NAME.RTE", 2, "", "unexpected argument 'NAME.RTE'"},
    };
    for (const auto& c : cases) {
        // Every saved route from the previous case is removed, then empty files from ABC2XYZ1.RTE
        // up to the case's number are made, so the free number is known.
        for (const std::string& name : SavedRoutes(home.path()).list()) std::filesystem::remove(home.file(name));
        for (int n = 1; n <= c.taken; ++n)
            writeAllRecords(home.file("ABC2XYZ" + std::to_string(n) + ".RTE"), std::vector<RouteRecord>{});
        std::filesystem::remove(home.file("ROUTE.DAT"));
        if (c.working == Working::Route) writeAllRecords(home.file("ROUTE.DAT"), route);
        if (c.working == Working::Empty) writeAllRecords(home.file("ROUTE.DAT"), std::vector<RouteRecord>{});
        const std::vector<std::string> before = home.entries();

        const CliRun run = test::runProgram(KORVELIN_CLI, test::Args{"save"} + test::words(c.args), {}, home.path());
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.name << ": " << run.err;
        // A failure must leave the directory listing exactly as before.
        if (c.status != 0) {
            EXPECT_EQ(home.entries(), before) << c.name;
            continue;
        }
        // stdout is the saved file's name plus a newline; that file must equal ROUTE.DAT, which
        // still holds the three points.
        const std::string saved = c.out.substr(0, c.out.size() - 1);
        EXPECT_EQ(home.readBytes(saved), home.readBytes("ROUTE.DAT")) << c.name;
        EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ROUTE.DAT")).size(), route.size()) << c.name;
    }
}

TEST(SavedRoutesCliEmpty, RoutesSaysWhenThereAreNone) {
    test::TempDir home;
    // An empty home is no error: status 0 and one line naming the directory.
    const CliRun run = cli("routes", home);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No saved routes in " + home.path() + "\n");
}

}  // namespace
}  // namespace korvelin
