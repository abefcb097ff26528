// korvelin-cli winds, run as the real program on a small database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plan_fixtures.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

// DEP (40N 100W) to MID (40N 99W) to ARR (40N 82W). The station STA is a VOR 15 NM from
// leg 1's middle and an airport 282 NM from leg 2's; STB (an airport) and STC (an NDB)
// are 371 and 434 NM from leg 2's middle; ZZZ is not in the database.
void writeHome(const test::TempDir& home) {
    const NavaidDatabase database(home.path());
    database.createMissingFiles();
    using test::navaid;
    const std::vector<NavaidRecord> route = {navaid("DEP", "DEPARTURE", "KS", "A", 40, 0, 100, 0, "10E", "1500"),
                                             navaid("MID", "MIDDLE", "KS", "V", 40, 0, 99, 0, "10E"),
                                             navaid("ARR", "ARRIVAL", "OH", "A", 40, 0, 82, 0, "8E")};
    for (const NavaidRecord& n : route) database.append(n);
    database.append(navaid("STA", "STATION AIRPORT", "WI", "A", 45, 0, 90, 0, "2E"));
    database.append(navaid("STA", "STATION VOR", "KS", "V", 40, 15, 99, 30, "10E"));
    database.append(navaid("STB", "STATION B", "KS", "A", 39, 30, 98, 30, "10E"));
    database.append(navaid("STC", "STATION C", "NE", "N", 41, 0, 100, 0, "10E"));
    std::vector<RouteRecord> records;
    for (const NavaidRecord& n : route) records.push_back(test::routePoint(n));
    writeAllRecords(home.file("ROUTE.DAT"), records);
    writeAllRecords(home.file("Aircraft.dat"), std::vector<AircraftRecord>{test::knotsAircraft(), test::mphAircraft()});
}

void writeText(const test::TempDir& home, const std::string& name, const std::string& text) {
    std::ofstream(home.file(name), std::ios::binary) << text;
}

constexpr const char* kBulletin =
    "000\n"
    "FBUS31 KWNO 301400\n"
    "DATA BASED ON 301200Z\n"
    "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "FT  3000    6000    9000   12000\n"
    "STA 2710 2720+05 2730-01 2840-07\n"
    "STB      3015+08 3025+02 3035-04\n"
    "STC 1805 1810+06 1815+00 1820-06\n"
    "ZZZ 0110 0120+01 0130-05 0140-11\n";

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
