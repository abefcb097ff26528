// korvelin-cli map, run as the real program.
#include <gtest/gtest.h>

#include "map/map_drawing.h"
#include "map/map_route.h"
#include "map/map_svg.h"
#include "map_fixture.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

using CliRun = test::ProgramRun;

using test::Args;
using test::words;

// Runs the built program at KORVELIN_CLI with "map" placed before the given arguments, and
// captures its exit status and output.
CliRun mapCommand(const Args& args) { return test::runProgram(KORVELIN_CLI, Args{"map"} + args); }

// Each test gets a fresh temporary home. The three navaids differ in type: "*" for SFO, "V" for
// OAK and "A" for LAS.
struct MapCommand : ::testing::Test {
    test::TempDir home;
    NavaidRecord sfo = navaid("SFO", "SAN FRANCISCO", "CA", "*", 37, 37, 122, 23);
    NavaidRecord oak = navaid("OAK", "OAKLAND", "CA", "V", 37, 44, 122, 13);
    NavaidRecord las = navaid("LAS", "LAS VEGAS", "NV", "A", 36, 5, 115, 9);
    Args homeArgs() const { return {"--home", home.path()}; }
    Args out(const std::string& name) const { return {"--out", home.file(name)}; }
};

// The NDB shares OAK's position and is not flagged as a waypoint, so the route has 3 points but 2
// waypoints. The SVG must match, byte for byte, the one built in-process from the same home, route
// and size.
TEST_F(MapCommand, DrawsTheWorkingRouteWithTheMapWindowsDrawing) {
    const NavaidRecord ndb = navaid("OA", "OAKLAND", "CA", "N", 37, 44, 122, 13);  // labelled "OA", not "OAO"
    test::writeMapHome(home, {sfo, ndb, las}, {routePoint(sfo), routePoint(ndb, false), routePoint(las)});
    const CliRun run = mapCommand(homeArgs() + words("--size 640x480") + out("map.svg"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, home.file("map.svg") + ": ROUTE.DAT, 3 route points, 2 waypoints, 640x480\n");
    const MapRoute route =
        loadMapRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    const MapSize size{640, 480};
    EXPECT_EQ(home.readText("map.svg"),
              mapSvg(drawRouteMap(route, projectRoute(route.coordinates, size)), size,
                     "ROUTE SELECTION: SFO to LAS"));
    // The label is the NDB's two-letter identifier.
    EXPECT_NE(home.readText("map.svg").find(">OA</text>"), std::string::npos);
}

// The saved route goes through OAK, but the database holds only SFO and LAS, so the command fails
// with status 1. The point is named by its key, OAKOAKLANDCA.
TEST_F(MapCommand, RefusesASavedRouteWithAPointGoneFromTheDatabase) {
    test::writeMapHome(home, {sfo, las}, {});
    writeAllRecords(home.file("SFO2LAS1.RTE"),
                    std::vector<RouteRecord>{routePoint(sfo), routePoint(oak), routePoint(las)});
    // The lowercase --route name still finds the file written as SFO2LAS1.RTE.
    const CliRun run = mapCommand(homeArgs() + words("--route sfo2las1.rte") + out("m.svg"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvelin-cli map: the route point OAKOAKLANDCA is no longer in the navaid database\n");
    EXPECT_FALSE(home.exists("m.svg"));
}

// Bad data exits with 1 and a bad option exits with 2. In every case no SVG is written.
TEST_F(MapCommand, ErrorsWriteNothing) {
    struct Case {
        Args args;
        int status;
        std::string err;
    };
    // 121 copies of one point is one more than the map accepts.
    test::writeMapHome(home, {sfo, las}, std::vector<RouteRecord>(121, routePoint(sfo)));
    const std::vector<Case> cases{
        {homeArgs() + out("x.svg"), 1,
         "korvelin-cli map: ROUTE.DAT: The route holds 121 records; the map shows at most 120.\n"},
        {homeArgs() + words("--route NONE1.RTE") + out("x.svg"), 1,
         "korvelin-cli map: there is no saved route NONE1.RTE in " + home.path() + " (named by --home)\n"},
        {homeArgs() + words("--route ../x.RTE") + out("x.svg"), 2,
         "korvelin-cli map: option --route wants the name of a saved route in the home directory, not "
         "'../x.RTE'\n"},
        {homeArgs() + words("--size 0x10") + out("x.svg"), 2,
         "korvelin-cli map: option --size wants WIDTHxHEIGHT in pixels, each from 1 to 20000, not '0x10'\n"},
        {homeArgs(), 2, "korvelin-cli map: missing option --out\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = mapCommand(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(home.exists("x.svg")) << c.err;
    }
    // A home with no ROUTE.DAT gets its own message, which points to New Route or --route.
    test::TempDir empty;
    const CliRun none = mapCommand(Args{"--home", empty.path()} + out("x.svg"));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "korvelin-cli map: there is no working route ROUTE.DAT in " + empty.path() +
                            " (plan one with New Route, or give --route NAME.RTE)\n");
}

}  // namespace
}  // namespace korvelin
