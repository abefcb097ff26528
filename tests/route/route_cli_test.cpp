// korvelin-cli route, run as the real program; then korvelin-cli plan on what it wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "route_fixture.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/scoped_env.h"

namespace korvelin {
namespace {

using test::navaid;

using CliRun = test::ProgramRun;

// Runs the built korvelin-cli as a separate process with the command, --home and the split words
// of args; the result holds the exit status, stdout and stderr.
CliRun cli(const test::TempDir& home, const std::string& command, const std::string& args) {
    return test::runProgram(KORVELIN_CLI, test::Args{command, "--home", home.path()} + test::words(args));
}

class RouteCliTest : public ::testing::Test {
protected:
    RouteCliTest() {
        // FFF names two navaids, an airport and a '*' one, so a bare FFF is ambiguous and FFF:N
        // picks one by position. ZZZ lies between FFF and VVV, and FAR, in MB, is about 13 degrees
        // north, past the distance limit.
        test::writeNavaids(home, {
                                     navaid("FFF", "FROM", "NV", "A", 40, 0, 100, 0),
                                     navaid("FFF", "FROM TOO", "NV", "*", 40, 1, 100, 0),
                                     navaid("VVV", "VIA", "NV", "V", 41, 0, 100, 4),
                                     navaid("TTT", "TO", "NV", "A", 42, 0, 100, 2),
                                     navaid("ZZZ", "LEG ONE", "NV", "V", 40, 30, 100, 2),
                                     navaid("FAR", "FAR AWAY", "MB", "A", 53, 20, 100, 20),
                                 });
    }
    CliRun route(const std::string& args) { return cli(home, "route", args); }

    test::TempDir home;
};

TEST_F(RouteCliTest, WritesTheWorkingRouteAndPrintsItsRecords) {
    // Each line holds a record's key, waypoint flag, course, distance and type, tab-separated; ZZZ
    // joins the route as a point that is not a waypoint.
    const CliRun run = route("--from fff:1 --to TTT --via vvv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "FFFFROMNV\t1\t0\t0\tA\n"
              "ZZZLEGONENV\t0\t357\t30\tV\n"
              "VVVVIANV\t1\t357\t60\tV\n"
              "TTTTONV\t1\t1\t60\tA\n");
    EXPECT_EQ(test::describe(WorkingRoute(home.path()).readAll()),
              (test::Args{"FFFFROMNV 1 0 0 A", "ZZZLEGONENV 0 357 30 V", "VVVVIANV 1 357 60 V",
                                        "TTTTONV 1 1 60 A"}));
    const std::string vorOnly =
        "FFFFROMTOONV\t1\t0\t0\t*\n"
        "ZZZLEGONENV\t1\t357\t29\tV\n"
        "VVVVIANV\t1\t357\t59\tV\n"
        "TTTTONV\t1\t359\t119\tA\n";
    // FFF:2 is the '*' navaid; with --vor-only ZZZ becomes a waypoint, and the courses and
    // distances change with it.
    EXPECT_EQ(route("--from FFF:2 --to TTT --vor-only").out, vorOnly);
    // A leading K is read as an airport's ICAO prefix and letter case is ignored, so both lines
    // name the same navaids.
    EXPECT_EQ(route("--from kfff:2 --to KTTT --vor-only").out, vorOnly);  // ICAO codes
}

TEST_F(RouteCliTest, ErrorsWriteNothing) {
    // ROUTE.DAT holds one record of byte 9 and is checked after all cases, to show that no error
    // writes the working route.
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 9));
    const auto notFound = [this](const std::string& ident) {
        return "korvelin-cli route: " + ident + " was not found in the navaid database of " + home.path() +
               " (named by --home)\n";
    };
    // Status 1 is a data error with its exact message; status 2 is a usage error, of which only
    // the prefix is checked. Every case leaves stdout empty. FFF:3 and FFF:0 fall outside the two
    // FFF navaids, and CTTT fails because TTT is in Nevada, while CFAR finds FAR in MB.
    const struct {
        const char* args;
        int status;
        std::string err;  // empty: a usage error
    } cases[] = {
        {"--from VVV --to TTT", 1, notFound("VVV")},  // a VOR is no departure
        {"--from FFF:1 --to abc", 1, notFound("ABC")},
        {"--from FFF:1 --to TTT --via QQQ", 1, notFound("QQQ")},
        {"--from FFF:1 --to FAR", 1,
         "ERROR: FFF TO FAR = 800 NMs.\nKORVELIN FOR WINDOWS does not support distances over 800 NM due to "
         "Over-The-Horizon calculation errors.\n"},
        {"--from FFF --to TTT", 2,
         "korvelin-cli route: option --from: FFF names 2 navaids; pick one with --from FFF:N\n"
         "  1  FFF  FROM, NV  Airport Only\n"
         "  2  FFF  FROM TOO, NV  VOR/NDB and Airport\n"},
        {"--from FFF:3 --to TTT", 2, ""},
        {"--from FFF:0 --to TTT", 2, ""},
        {"--from FFF:x --to TTT", 2, ""},
        {"--from FFFFF:1 --to TTT", 2, ""},
        // Four letters: an airport's ICAO code, K in the contiguous states, C in Canada.
        {"--from KVVV --to TTT", 1, notFound("KVVV")},  // a VOR has no airport code
        {"--from FFF:1 --to CTTT", 1, notFound("CTTT")},  // TTT is in Nevada
        {"--from kfff:1 --to CFAR", 1,
         "ERROR: FFF TO FAR = 800 NMs.\nKORVELIN FOR WINDOWS does not support distances over 800 NM due to "
         "Over-The-Horizon calculation errors.\n"},
        {"--from KFFF --to TTT", 2,
         "korvelin-cli route: option --from: KFFF names 2 navaids; pick one with --from KFFF:N\n"
         "  1  FFF  FROM, NV  Airport Only\n"
         "  2  FFF  FROM TOO, NV  VOR/NDB and Airport\n"},
        {"--from FFF:1", 2, ""},
        {"--from FFF:1 --to TTT --speed 5", 2, ""},
        {"--from FFF:1 --to TTT extra", 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = route(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        if (!c.err.empty())
            EXPECT_EQ(run.err, c.err) << c.args;
        else
            EXPECT_TRUE(run.err.starts_with("korvelin-cli route: ")) << c.args << ": " << run.err;
    }
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), std::vector<unsigned char>(263, 9));
}

// Without --home the command works where the program would: KORVELIN_DATA_DIR, else the
// current directory when it holds a navaid database, else the user's data directory; a
// navaid it cannot find is said with the directory and why that one.
TEST_F(RouteCliTest, WithoutHomeTheDataDirectoryIsTheProgramsOwn) {
    // elsewhere has no navaid database, and xdg goes into XDG_DATA_HOME, so the user's data
    // directory is korvelin/ under it, not yet created.
    const test::TempDir elsewhere, xdg;  // elsewhere holds no navaid database
    const std::string user = xdg.path() + "korvelin/";
    const struct {
        const char* name;
        const char* dataDir;  // KORVELIN_DATA_DIR
        std::string workingDirectory;
        const char* args;
        int status;
        std::string err;
    } cases[] = {
        {"the current directory holds navaids", nullptr, home.path(), "--from FFF:1 --to TTT", 0, ""},
        {"KORVELIN_DATA_DIR wins", home.path().c_str(), elsewhere.path(), "--from FFF:1 --to TTT", 0, ""},
        {"KORVELIN_DATA_DIR over the current directory", elsewhere.path().c_str(), home.path(),
         "--from FFF:1 --to TTT", 1,
         "korvelin-cli route: FFF was not found in the navaid database of " + elsewhere.path() +
             " (the directory KORVELIN_DATA_DIR names; --home DIR names another)\n"},
        {"else the user's data directory", nullptr, elsewhere.path(), "--from FFF:1 --to TTT", 1,
         "korvelin-cli route: the data directory " + user +
             " does not exist (your data directory, as the current directory holds no navaid database; "
             "--home DIR names another)\n"},
    };
    for (const auto& c : cases) {
        // Each case sets its own environment: a null dataDir means no KORVELIN_DATA_DIR, and the
        // program runs without --home in the case's working directory.
        test::ScopedEnv env;
        env.set("KORVELIN_DATA_DIR", c.dataDir).set("XDG_DATA_HOME", xdg.path().c_str());
        const CliRun run = test::runProgram(KORVELIN_CLI, test::Args{"route"} + test::words(c.args), {},
                                            c.workingDirectory);
        // Success prints nothing on stderr; each failure must name the directory used and which
        // rule chose it.
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
    // Once the user's data directory exists, the error moves on from the missing directory to the
    // navaid missing from it, still giving the reason that directory was used.
    std::filesystem::create_directories(user);
    test::ScopedEnv env;
    env.set("KORVELIN_DATA_DIR", nullptr).set("XDG_DATA_HOME", xdg.path().c_str());
    const CliRun run = test::runProgram(KORVELIN_CLI, test::words("route --from KFFF:1 --to TTT"), {}, elsewhere.path());
    EXPECT_EQ(run.err, "korvelin-cli route: KFFF was not found in the navaid database of " + user +
                           " (your data directory, as the current directory holds no navaid database; --home DIR "
                           "names another)\n");
}

// On a terminal the route is a table for people; scripts (no terminal) get the tabs.
TEST_F(RouteCliTest, OnATerminalTheRouteIsATableWithAHeader) {
    // script -qec runs the command under a pseudo-terminal, with its typescript sent to /dev/null,
    // so the program sees a terminal; the carriage returns it adds are removed before comparing.
    const CliRun run = test::runProgram(
        "script", {"-qec", std::string(KORVELIN_CLI) + " route --home " + home.path() + " --from fff:1 --to TTT --via vvv",
                   "/dev/null"});
    std::string out = run.out;
    std::erase(out, '\r');
    EXPECT_EQ(out,
              "IDENT  NAME     STATE  TYPE     COURSE  DISTANCE  WAYPOINT\n"
              "FFF    FROM     NV     airport       0         0  yes\n"
              "ZZZ    LEG ONE  NV     VOR         357        30  no\n"
              "VVV    VIA      NV     VOR         357        60  yes\n"
              "TTT    TO       NV     airport       1        60  yes\n");
    // waypoint with no options, through a pipe, prints the working route the terminal run wrote,
    // in the tab form.
    const CliRun piped = cli(home, "waypoint", "");
    EXPECT_EQ(piped.out,
              "FFFFROMNV\t1\t0\t0\tA\n"
              "ZZZLEGONENV\t0\t357\t30\tV\n"
              "VVVVIANV\t1\t357\t60\tV\n"
              "TTTTONV\t1\t1\t60\tA\n");
}

TEST_F(RouteCliTest, PlanComputesTheRouteItWrote) {
    // plan reads aircraft 0 from this file, so its takeoff rate, climb rate and first IAS are
    // filled in.
    AircraftRecord plane = test::aircraft("N111", "CESSNA 152", "100");
    plane.takeoffRate = "700";
    plane.climbRate = "500";
    plane.ias[0] = "70";
    test::writeAircraft(home, {plane});
    ASSERT_EQ(route("--from FFF:1 --to TTT --via VVV").status, 0);
    // plan reads the ROUTE.DAT just written and prints the whole path of its output file, named
    // after the departure and destination identifiers.
    const CliRun plan = cli(home, "plan", "--aircraft 0 --altitude 4500 --pattern");
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out, home.path() + "FFF2TTT1.TXT\n");  // the whole path
    EXPECT_TRUE(home.exists("FFF2TTT1.TXT"));
}

}  // namespace
}  // namespace korvelin
