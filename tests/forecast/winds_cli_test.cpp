// korvelin-cli winds, run as the real program on a small database.
#include <gtest/gtest.h>

#include <filesystem>

#include "forecast_fixture.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::kBulletin;
using test::writeHome;
using test::writeText;

test::ProgramRun winds(const test::TempDir& home, const std::string& args) {
    return test::runProgram(KORVELIN_CLI, "winds --home '" + home.path() + "' " + args);
}

TEST(WindsCommand, PrintsEachLegsStationsAndWinds) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "fb.txt", kBulletin);
    const test::ProgramRun run = winds(home, "--forecast '" + home.file("fb.txt") + "' --altitude 7500");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Leg 1: STA alone, half way between 270/20 +5 at 6000 ft and 270/30 -1 at 9000 ft;
    // the variation of MID (10E) and ARR (8E) is 9E.
    EXPECT_EQ(run.out,
              "Bulletin of line 5: valid 301800Z, for use 1400-2100Z, based on 301200Z\n"
              "Stations placed: 3 of 4\n"
              "Not in the navaid database: ZZZ\n"
              "\n"
              "Leg 1  DEP to MID, 7500 ft, middle 40.00N 99.50W\n"
              "  stations     STA 14.9 NM weight 1.00\n"
              "  true wind    270/25 kt\n"
              "  variation    9E\n"
              "  magnetic     261/25 kt\n"
              "  temperature  2 C\n"
              "\n"
              "Leg 2  MID to ARR, 7500 ft, middle 40.31N 90.50W\n"
              "  no forecast station within 300 NM\n");
}

TEST(WindsCommand, BadInputIsNamed) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "bad.txt", std::string(kBulletin) + "STD 2710 27A0+05\n");
    const struct {
        const char* name;
        std::string args;
        int status;
        const char* part;
    } rows[] = {
        {"no bulletin", "", 2, "--forecast"},
        {"a bulletin that is not there", "--forecast '" + home.file("none.txt") + "'", 1, "none.txt"},
        {"a malformed group", "--forecast '" + home.file("bad.txt") + "'", 1, "bad.txt: line 10: STD at 6000 ft"},
        {"an altitude that is not a number", "--forecast '" + home.file("bad.txt") + "' --altitude 4,500", 2,
         "--altitude"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const test::ProgramRun run = winds(home, row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.part), std::string::npos) << run.err;
    }
    test::TempDir empty;
    writeText(empty, "fb.txt", kBulletin);
    const test::ProgramRun noRoute = winds(empty, "--forecast '" + empty.file("fb.txt") + "'");
    EXPECT_EQ(noRoute.status, 1);
    EXPECT_NE(noRoute.err.find("the working route ROUTE.DAT is missing"), std::string::npos) << noRoute.err;
}

// plan --forecast gives the same report as the winds it fills typed with --winds, and
// --winds-true the same as the magnetic directions typed.
TEST(PlanForecast, FillsTheWindsThatWindsLeavesOut) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "fb.txt", kBulletin);
    const std::string forecast = "--forecast '" + home.file("fb.txt") + "'";
    const struct {
        const char* name;
        std::string args, sameAs;
        const char* warning;  // a part of standard error, or nothing
    } rows[] = {
        // Leg 1: 270/25 true, 9E: 261/25; leg 2 has no station and stays calm.
        {"knots", "--aircraft 0 " + forecast, "--aircraft 0 --winds 261/25", "left out: ZZZ"},
        {"no station for leg 2", "--aircraft 0 " + forecast, "--aircraft 0 --winds 261/25",
         "No forecast station within 300 NM of leg 2 (MID to ARR); its wind stays as entered."},
        {"MPH: 25 kt is 28.8 MPH", "--aircraft 1 " + forecast, "--aircraft 1 --winds 261/29", nullptr},
        {"a wind given wins", "--aircraft 0 --winds 090/10 " + forecast, "--aircraft 0 --winds 090/10", nullptr},
        {"an empty item is filled", "--aircraft 0 --winds ,300/12 " + forecast, "--aircraft 0 --winds 261/25,300/12",
         nullptr},
        {"true winds: 9E on leg 1, 8E on leg 2", "--aircraft 0 --winds 270/25,005/10 --winds-true",
         "--aircraft 0 --winds 261/25,357/10", nullptr},
        {"true north, 9E", "--aircraft 0 --winds 360/25,0/0 --winds-true", "--aircraft 0 --winds 351/25,0/0", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string base = "plan --home '" + home.path() + "' --altitude 7500 --pattern ";
        const test::ProgramRun with = test::runProgram(KORVELIN_CLI, base + row.args);
        ASSERT_EQ(with.status, 0) << with.err;
        if (row.warning) {
            EXPECT_NE(with.err.find(row.warning), std::string::npos) << with.err;
        }
        const test::ProgramRun typed = test::runProgram(KORVELIN_CLI, base + row.sameAs);
        ASSERT_EQ(typed.status, 0) << typed.err;
        EXPECT_EQ(typed.err, "");
        const auto name = [](const std::string& out) { return out.substr(0, out.size() - 1); };
        EXPECT_EQ(home.readText(name(with.out)), home.readText(name(typed.out)));
        std::filesystem::remove(home.file(name(with.out)));  // nine report names per route
        std::filesystem::remove(home.file(name(typed.out)));
    }
}

}  // namespace
}  // namespace korvelin
