// korvelin-cli winds, run as the real program on a small database.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "flight/leg_performance.h"
#include "flight/plan_sequence.h"
#include "forecast_fixture.h"
#include "storage/navaid_snapshot.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

using test::kBulletin;
using test::writeHome;
using test::writeText;

using test::Args;
using test::words;

test::ProgramRun winds(const test::TempDir& home, const Args& args) {
    return test::runProgram(KORVELIN_CLI, Args{"winds", "--home", home.path()} + args);
}

TEST(WindsCommand, PrintsEachLegsStationsAndWinds) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "fb.txt", kBulletin);
    const test::ProgramRun run = winds(home, Args{"--forecast", home.file("fb.txt"), "--altitude", "7500"});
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
    writeText(home, "big.txt", std::string(10 * 1024 * 1024 + 1, '\n'));
    const struct {
        const char* name;
        Args args;
        int status;
        const char* part;
    } rows[] = {
        {"no bulletin", {}, 2, "--forecast"},
        {"a bulletin that is not there", {"--forecast", home.file("none.txt")}, 1, "none.txt"},
        {"a malformed group", {"--forecast", home.file("bad.txt")}, 1, "bad.txt: line 10: STD at 6000 ft"},
        {"an altitude that is not a number", {"--forecast", home.file("bad.txt"), "--altitude", "4,500"}, 2,
         "--altitude"},
        {"a bulletin over 10 MB", {"--forecast", home.file("big.txt")}, 1, "a winds aloft bulletin is far smaller"},
        {"an altitude above the 16-bit limit", {"--forecast", home.file("bad.txt"), "--altitude", "40000"}, 2,
         "from 0 to 32767"},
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
    const test::ProgramRun noRoute = winds(empty, Args{"--forecast", empty.file("fb.txt")});
    EXPECT_EQ(noRoute.status, 1);
    EXPECT_NE(noRoute.err.find("the working route ROUTE.DAT is missing"), std::string::npos) << noRoute.err;
}

// plan --forecast gives the same report as the winds it fills typed with --winds, and
// --winds-true the same as the magnetic directions typed. (The fixture's temperature on
// leg 1, +2 C at 7500 ft against the standard 0.1 C, moves no rounded figure.)
TEST(PlanForecast, FillsTheWindsThatWindsLeavesOut) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "fb.txt", kBulletin);
    const Args forecast{"--forecast", home.file("fb.txt")};
    const struct {
        const char* name;
        Args args, sameAs;
        const char* warning;  // a part of standard error, or nothing
    } rows[] = {
        // Leg 1: 270/25 true, 9E: 261/25; leg 2 has no station and stays calm.
        {"knots", words("--aircraft 0") + forecast, words("--aircraft 0 --winds 261/25"), "left out: ZZZ"},
        {"no station for leg 2", words("--aircraft 0") + forecast, words("--aircraft 0 --winds 261/25"),
         "No forecast station within 300 NM of leg 2 (MID to ARR); its wind stays as entered."},
        {"MPH: 25 kt is 28.8 MPH", words("--aircraft 1") + forecast, words("--aircraft 1 --winds 261/29"), nullptr},
        // (A crosswind: with 090/10 the forecast's temperature moves leg 1's mean ground
        // speed across a half, 102.51 standard.)
        {"a wind given wins", words("--aircraft 0 --winds 180/10") + forecast, words("--aircraft 0 --winds 180/10"),
         nullptr},
        {"an empty item is filled", words("--aircraft 0 --winds ,300/12") + forecast,
         words("--aircraft 0 --winds 261/25,300/12"), nullptr},
        {"true winds: 9E on leg 1, 8E on leg 2", words("--aircraft 0 --winds 270/25,005/10 --winds-true"),
         words("--aircraft 0 --winds 261/25,357/10"), nullptr},
        {"true north, 9E", words("--aircraft 0 --winds 360/25,0/0 --winds-true"),
         words("--aircraft 0 --winds 351/25,0/0"), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Args base = Args{"plan", "--home", home.path()} + words("--altitude 7500 --pattern");
        const test::ProgramRun with = test::runProgram(KORVELIN_CLI, base + row.args);
        ASSERT_EQ(with.status, 0) << with.err;
        if (row.warning) {
            EXPECT_NE(with.err.find(row.warning), std::string::npos) << with.err;
        }
        const test::ProgramRun typed = test::runProgram(KORVELIN_CLI, base + row.sameAs);
        ASSERT_EQ(typed.status, 0) << typed.err;
        EXPECT_EQ(typed.err, "");
        // plan prints the report's whole path.
        const auto name = [](const std::string& out) {
            return std::filesystem::path(out.substr(0, out.size() - 1)).filename().string();
        };
        EXPECT_EQ(home.readText(name(with.out)), home.readText(name(typed.out)));
        std::filesystem::remove(home.file(name(with.out)));  // nine report names per route
        std::filesystem::remove(home.file(name(typed.out)));
    }
}

// The forecast temperature sets the true airspeed: leg 1 (DEP to MID, 46 NM, calm) climbs
// from 1,500 ft to 7,500 ft at 500 fpm (12 min) at 80 IAS, at the middle (4,500 ft), then
// cruises at 120 IAS. By hand with sigma = (1 - 6.8756e-6 h)^5.2559 x 288.15 / T:
//   standard:  climb TAS 85.53 (17 NM), cruise 134.31: 29 NM in 12.96 min, 25 min, GS 111;
//   at +25 C:  climb TAS 88.38 (18 NM), cruise 140.29: 28 NM in 11.98 min, 24 min, GS 114.
// Leg 2 has no station within 300 NM: its cruise and the descent stay standard.
TEST(PlanForecast, TheTemperatureSetsTheTrueAirspeed) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "warm.txt",
              "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
              "FT  3000    6000    9000   12000\n"
              "STA 9900 9900+25 9900+25 9900+25\n");
    const Args base = Args{"plan", "--home", home.path()} + test::words("--aircraft 0 --altitude 7500 --pattern --out -");
    const test::ProgramRun none = test::runProgram(KORVELIN_CLI, base);
    ASSERT_EQ(none.status, 0) << none.err;
    const test::ProgramRun warm = test::runProgram(KORVELIN_CLI, base + Args{"--forecast", home.file("warm.txt")});
    ASSERT_EQ(warm.status, 0) << warm.err;
    const auto has = [](const std::string& report, const char* text) {
        return report.find(text) != std::string::npos;
    };
    EXPECT_TRUE(has(none.out, "ETE:  0:25")) << none.out;
    EXPECT_TRUE(has(none.out, "DIST: 46 NM     MAG HD: 81   Tr. Crse: 90   Gnd Spd:111 KTS")) << none.out;
    EXPECT_TRUE(has(warm.out, "ETE:  0:24")) << warm.out;
    EXPECT_TRUE(has(warm.out, "DIST: 46 NM     MAG HD: 81   Tr. Crse: 90   Gnd Spd:114 KTS")) << warm.out;
    // Leg 2 as before.
    EXPECT_TRUE(has(warm.out, "DIST: 780 NM    MAG HD: 82   Tr. Crse: 90   Gnd Spd:134 KTS")) << warm.out;
}

// The navigation log's wind column is the wind each leg flew, as the report's leg line
// prints it: the forecast's on leg 1, on the last leg its mean with the destination's
// surface wind (leg 2 has no station and flies calm aloft).
TEST(PlanForecast, TheNavlogShowsTheWindsTheReportPrints) {
    test::TempDir home;
    writeHome(home);
    writeText(home, "fb.txt", kBulletin);
    const test::ProgramRun run = test::runProgram(
        KORVELIN_CLI, Args{"plan", "--home", home.path()} +
                          words("--aircraft 0 --altitude 7500 --pattern --destination-wind 200/12") +
                          Args{"--forecast", home.file("fb.txt"), "--navlog", home.file("log.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string report = home.readText("DEP2ARR1.TXT");
    // The report's winds as the log writes a wind: "261/25", "calm".
    std::vector<std::string> printed;
    for (std::size_t at = report.find("WND DIR: "); at != std::string::npos; at = report.find("WND DIR: ", at + 1)) {
        const int from = std::stoi(report.substr(at + 9));
        const int speed = std::stoi(report.substr(report.find("WND SPD: ", at) + 9));
        std::string direction = std::to_string(from);
        direction.insert(0, 3 - direction.size(), '0');
        printed.push_back(speed == 0 ? "calm" : direction + "/" + std::to_string(speed));
    }
    ASSERT_EQ(printed.size(), 2u) << report;
    EXPECT_EQ(printed[0], "261/25") << "the forecast's wind, magnetic";
    EXPECT_EQ(printed[1], "200/6") << "calm aloft and 200/12 at the destination";

    const test::ProgramRun text = test::runProgram("pdftotext", {"-layout", home.file("log.pdf"), "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    const auto rowShows = [&text](const std::string& checkpoint, const std::string& wind) {
        std::istringstream lines(text.out);
        for (std::string line; std::getline(lines, line);)
            if (line.find(checkpoint) != std::string::npos && line.find(wind) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(rowShows("MIDDLE", printed[0])) << text.out;
    EXPECT_TRUE(rowShows("ARRIVAL", printed[1])) << text.out;
}

// The same plan in-process with temperatures set by hand: the standard temperature at
// every altitude gives the report without a forecast byte for byte, and so does a
// forecast that gives no temperature; temperatures left from an earlier plan are cleared
// when the next one starts.
TEST(PlanForecast, TheStandardTemperatureGivesTheReportWithoutAForecast) {
    test::TempDir home;
    writeHome(home);
    const AltitudeWindEntry entry = [](int) {
        AltitudeWindEntries entries;
        entries.selection.cruiseAltitude = "7500";
        entries.selection.patternAltitude = true;
        return entries;
    };
    const auto report = [&](const BeforeComputation& before, const LegTemperatures& earlier = {}) {
        AircraftState aircraft;
        aircraft.selectedIndex = 0;
        FlightPlan plan;
        plan.forecastTemperatures = earlier;
        const NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        return computePlanReport(home.path(), navaids, aircraft, plan, entry, before).text;
    };
    const auto setting = [](const LegTemperatures& temperatures) -> BeforeComputation {
        return [temperatures](FlightPlan& plan, const FlightRoute&) { plan.forecastTemperatures = temperatures; };
    };
    const LegTemperatures standard = [](int, double altitudeFt) { return isaTemperatureC(altitudeFt); };
    const LegTemperatures warm = [](int, double) { return 25.0; };
    const LegTemperatures noneGiven = [](int, double) { return std::optional<double>(); };
    const std::string without = report({});
    EXPECT_EQ(report(setting(standard)), without);
    EXPECT_EQ(report(setting(noneGiven)), without);
    EXPECT_EQ(report({}, warm), without);
    // And a warm forecast does change it (the binary test above has the numbers).
    EXPECT_NE(report(setting(warm)), without);
    // The descent (7,500 ft to the 800 ft pattern at 500 fpm: 13 min at 120 IAS) flies
    // the last leg's temperature at its middle, 4,150 ft: TAS 127.62 in the standard
    // atmosphere, 27.65 NM; 131.71 at +25 C, 28.54 NM.
    const LegTemperatures warmDescent = [](int leg, double altitudeFt) {
        return leg == 2 && altitudeFt == 4150.0 ? std::optional<double>(25.0) : std::nullopt;
    };
    std::string expected = without;
    const std::size_t at = expected.find("descent 28.0  NM out");
    ASSERT_NE(at, std::string::npos) << without;
    expected.replace(at, 20, "descent 29.0  NM out");
    EXPECT_EQ(report(setting(warmDescent)), expected);
}

}  // namespace
}  // namespace korvelin
