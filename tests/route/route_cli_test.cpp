// korvelin-cli route, run as the real program; then korvelin-cli plan on what it wrote.
#include <gtest/gtest.h>

#include "route_fixture.h"
#include "storage/route_files.h"
#include "support/program_run.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::navaid;

using CliRun = test::ProgramRun;

CliRun cli(const test::TempDir& home, const std::string& command, const std::string& args) {
    return test::runProgram(KORVELIN_CLI, command + " --home '" + home.path() + "' " + args);
}

class RouteCliTest : public ::testing::Test {
protected:
    RouteCliTest() {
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
    const CliRun run = route("--from fff:1 --to TTT --via vvv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "FFFFROMNV\t1\t0\t0\tA\n"
              "ZZZLEGONENV\t0\t357\t30\tV\n"
              "VVVVIANV\t1\t357\t60\tV\n"
              "TTTTONV\t1\t1\t60\tA\n");
    EXPECT_EQ(test::describe(WorkingRoute(home.path()).readAll()),
              (std::vector<std::string>{"FFFFROMNV 1 0 0 A", "ZZZLEGONENV 0 357 30 V", "VVVVIANV 1 357 60 V",
                                        "TTTTONV 1 1 60 A"}));
    const std::string vorOnly =
        "FFFFROMTOONV\t1\t0\t0\t*\n"
        "ZZZLEGONENV\t1\t357\t29\tV\n"
        "VVVVIANV\t1\t357\t59\tV\n"
        "TTTTONV\t1\t359\t119\tA\n";
    EXPECT_EQ(route("--from FFF:2 --to TTT --vor-only").out, vorOnly);
    EXPECT_EQ(route("--from kfff:2 --to KTTT --vor-only").out, vorOnly);  // ICAO codes
}

TEST_F(RouteCliTest, ErrorsWriteNothing) {
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 9));
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"--from VVV --to TTT", 1, "VVV was not found.\n"},  // a VOR is no departure
        {"--from FFF:1 --to abc", 1, "ABC was not found.\n"},
        {"--from FFF:1 --to TTT --via QQQ", 1, "QQQ was not found.\n"},
        {"--from FFF:1 --to FAR", 1,
         "ERROR: FFF TO FAR = 800 NMs.\nKORVELIN FOR WINDOWS does not support distances over 800 NM due to "
         "Over-The-Horizon calculation errors.\n"},
        {"--from FFF --to TTT", 2,
         "korvelin-cli route: option --from: FFF names 2 navaids; pick one with --from FFF:N\n"
         "  1  FFF  FROM, NV  Airport Only\n"
         "  2  FFF  FROM TOO, NV  VOR/NDB and Airport\n"},
        {"--from FFF:3 --to TTT", 2, nullptr},
        {"--from FFF:0 --to TTT", 2, nullptr},
        {"--from FFF:x --to TTT", 2, nullptr},
        {"--from FFFFF:1 --to TTT", 2, nullptr},
        // Four letters: an airport's ICAO code, K in the contiguous states, C in Canada.
        {"--from KVVV --to TTT", 1, "KVVV was not found.\n"},  // a VOR has no airport code
        {"--from FFF:1 --to CTTT", 1, "CTTT was not found.\n"},  // TTT is in Nevada
        {"--from kfff:1 --to CFAR", 1,
         "ERROR: FFF TO FAR = 800 NMs.\nKORVELIN FOR WINDOWS does not support distances over 800 NM due to "
         "Over-The-Horizon calculation errors.\n"},
        {"--from KFFF --to TTT", 2,
         "korvelin-cli route: option --from: KFFF names 2 navaids; pick one with --from KFFF:N\n"
         "  1  FFF  FROM, NV  Airport Only\n"
         "  2  FFF  FROM TOO, NV  VOR/NDB and Airport\n"},
        {"--from FFF:1", 2, nullptr},
        {"--from FFF:1 --to TTT --speed 5", 2, nullptr},
        {"--from FFF:1 --to TTT extra", 2, nullptr},
    };
    for (const auto& c : cases) {
        const CliRun run = route(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        if (c.err)
            EXPECT_EQ(run.err, c.err) << c.args;
        else
            EXPECT_TRUE(run.err.starts_with("korvelin-cli route: ")) << c.args << ": " << run.err;
    }
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), std::vector<unsigned char>(263, 9));
}

TEST_F(RouteCliTest, PlanComputesTheRouteItWrote) {
    AircraftRecord plane = test::aircraft("N111", "CESSNA 152", "100");
    plane.takeoffRate = "700";
    plane.climbRate = "500";
    plane.ias[0] = "70";
    test::writeAircraft(home, {plane});
    ASSERT_EQ(route("--from FFF:1 --to TTT --via VVV").status, 0);
    const CliRun plan = cli(home, "plan", "--aircraft 0 --altitude 4500 --pattern");
    EXPECT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(plan.out, "FFF2TTT1.TXT\n");
    EXPECT_TRUE(home.exists("FFF2TTT1.TXT"));
}

}  // namespace
}  // namespace korvelin
