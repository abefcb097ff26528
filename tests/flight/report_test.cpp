/*
 * Checks flight plan reports against golden files and checks chosen lines of them. Each report
 * test writes a fixture into a fresh TempDir, runs planAndReport, and splits the result on CR LF.
 * A mismatch then shows the first differing line by number, before the whole text is compared byte
 * for byte. Further tests cover how reportTimeText formats minutes and how writeFlightPlanReport
 * numbers file names without overwriting earlier reports.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "flight/report.h"
#include "plan_fixtures.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_files.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

std::string readGolden(const std::string& name) {
    // The file is read in binary mode so its CR LF pairs stay as they are.
    std::ifstream in(std::string(KORVELIN_GOLDEN_DIR) + name, std::ios::binary);
    // A missing golden file fails the check and yields an empty string, so the comparison then
    // reports every line.
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A final piece with no CR LF gets a "<no CR LF>" marker, so a missing terminator shows up as a
// changed line. For example, "A\r\nB" gives "A" and "B<no CR LF>"; an empty text gives no lines.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void expectSameLines(const std::string& actual, const std::string& golden) {
    const std::vector<std::string> a = crlfLines(actual), g = crlfLines(golden);
    // Only the lines both texts share are compared here. Line numbers are one-based to match a
    // text editor's.
    for (std::size_t i = 0; i < std::min(a.size(), g.size()); ++i) EXPECT_EQ(a[i], g[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), g.size());
    // Even when every split line agrees, this requires the two reports to be identical byte for
    // byte.
    EXPECT_EQ(actual, golden);
}

TEST(FlightPlanReport, TwoRecordRouteKnotsPatternAltitude) {
    test::TempDir home;
    const test::PlanFixture fixture = test::twoRecordFixture();
    test::writeFixture(home, fixture);
    expectSameLines(test::planAndReport(home, fixture).report, readGolden("two_records.TXT"));
}

TEST(FlightPlanReport, WaypointsCandidatesMphSceneryStatuteMiles) {
    test::TempDir home;
    const test::PlanFixture fixture = test::waypointFixture();
    test::writeFixture(home, fixture);
    expectSameLines(test::planAndReport(home, fixture).report, readGolden("waypoints_mph_scenery.TXT"));
}

// The header's climb and descent lines name the rate both are flown at: the takeoff
// rate, not the climb rate (each fixture's two rates differ).
TEST(FlightPlanReport, HeaderNamesTheTakeoffRate) {
    const struct {
        const char* name;
        test::PlanFixture fixture;
        const char* climb;
        const char* descent;
    } cases[] = {
        {"knots", test::twoRecordFixture(), "|   CLIMB: 80 KTS at 500 FPM", "| DESCENT: 100 KTS at 500 FPM"},
        {"mph", test::waypointFixture(), "|   CLIMB: 70 MPH at 600 FPM", "| DESCENT: 90 MPH at 600 FPM"},
    };
    for (const auto& c : cases) {
        test::TempDir home;
        test::writeFixture(home, c.fixture);
        const std::vector<std::string> lines = crlfLines(test::planAndReport(home, c.fixture).report);
        ASSERT_GT(lines.size(), 6u) << c.name;
        // lines[4] and lines[6] are the report's fifth and seventh lines.
        EXPECT_TRUE(lines[4].ends_with(c.climb)) << c.name << ": " << lines[4];
        EXPECT_TRUE(lines[6].ends_with(c.descent)) << c.name << ": " << lines[6];
    }
}

// Only the leg that ends at the destination meets the destination surface wind, so
// candidates that are not flown change no number: the report is the same with or without
// them, wherever they sit.
TEST(FlightPlanReport, CandidatesThatAreNotFlownChangeNoNumber) {
    const test::PlanFixture base = test::waypointFixture();
    // Route index 1 of the waypoint fixture is the CND candidate.
    const RouteRecord candidate = base.route[1];
    const auto without = [&base] {
        test::PlanFixture f = base;
        // Removing index 1 leaves the route DEF, GHI, JK, MNO.
        f.route.erase(f.route.begin() + 1);
        return f;
    };
    const auto inserted = [&candidate](test::PlanFixture f, std::size_t at) {
        // For example, inserting at 4 into DEF, CND, GHI, JK, MNO places the candidate just before
        // MNO.
        f.route.insert(f.route.begin() + static_cast<std::ptrdiff_t>(at), candidate);
        return f;
    };
    const struct {
        const char* name;
        test::PlanFixture fixture;
    } cases[] = {
        {"no candidate", without()},
        {"a candidate before the destination", inserted(base, 4)},
        {"only a candidate before the destination", inserted(without(), 3)},
        {"two candidates before the destination", inserted(inserted(base, 4), 4)},
        {"a candidate before the last waypoint", inserted(base, 3)},
    };
    test::TempDir baseHome;
    test::writeFixture(baseHome, base);
    // The expected report comes from the fixture as built, with its candidate between DEF and GHI.
    const std::string expected = test::planAndReport(baseHome, base).report;
    for (const auto& c : cases) {
        test::TempDir home;
        // Each case gets its own directory, so a report left by an earlier case cannot take the
        // file name or change the number.
        test::writeFixture(home, c.fixture);
        EXPECT_EQ(test::planAndReport(home, c.fixture).report, expected) << c.name;
    }
}

TEST(FlightPlanReport, WithoutSetupFileAnEmptyPilotAndNauticalMiles) {
    test::TempDir home;
    test::PlanFixture fixture = test::waypointFixture();
    // Without a setup file, the pilot is blank, no SCENERY line appears and distances are in NM,
    // even though the fixture's setup asked for scenery names and statute miles.
    test::writeFixture(home, fixture, /*withSetup=*/false);
    const std::string report = test::planAndReport(home, fixture).report;
    const std::vector<std::string> lines = crlfLines(report);
    EXPECT_EQ(lines[2], "    PILOT: " + std::string(28, ' ') + "| AIRCRAFT: N9876X  PIPER CHEROKEE 140");
    EXPECT_EQ(report.find("SCENERY"), std::string::npos);
    EXPECT_NE(report.find("    Distance: 151 NM"), std::string::npos);
    EXPECT_NE(report.find("| descent 3.0  NM out"), std::string::npos);
}

TEST(FlightPlanReport, TimeText) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{75, "1:15"}, {5, "0:05"}, {60, "1:00"}, {0, "0:00"}, {600, "10:00"}, {-75, "-1:15"}};
    for (const auto& c : cases) EXPECT_EQ(reportTimeText(c.minutes), c.text) << c.minutes;
}

TEST(FlightPlanReport, NamesNumberUpAndNeverOverwrite) {
    test::TempDir home;
    const test::PlanFixture fixture = test::twoRecordFixture();
    test::writeFixture(home, fixture);
    const FlightRoute route =
        loadFlightRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
    // The name is the two route identifiers joined by "2", then a number from 1 to 9 and ".TXT".
    // Each call takes the next free number.
    EXPECT_EQ(writeFlightPlanReport(home.path(), route, "first\r\n"), "ABC2XYZ1.TXT");
    EXPECT_EQ(writeFlightPlanReport(home.path(), route, "second\r\n"), "ABC2XYZ2.TXT");
    EXPECT_EQ(home.readText("ABC2XYZ1.TXT"), "first\r\n");
    EXPECT_EQ(home.readText("ABC2XYZ2.TXT"), "second\r\n");

    // A free number below taken ones is used first; with all nine taken nothing is written.
    for (char d = '3'; d <= '9'; ++d) home.writeBytes(std::string("ABC2XYZ") + d + ".TXT", {'x'});
    // This lowercase ".bak" file is not one of the nine names. The write below still fails because
    // numbers 1 to 9 are all taken.
    home.writeBytes("abc2xyz1.txt.bak", {'x'});
    try {
        writeFlightPlanReport(home.path(), route, "tenth\r\n");
        FAIL() << "a tenth report was written";
    } catch (const FlightPlanError& e) {
        // The error text has to name the "ABC2XYZ" stem.
        EXPECT_NE(std::string(e.what()).find("ABC2XYZ"), std::string::npos) << e.what();
    }
    // None of the nine existing files may hold the rejected text.
    for (char d = '1'; d <= '9'; ++d)
        EXPECT_NE(home.readText(std::string("ABC2XYZ") + d + ".TXT"), "tenth\r\n");
}

}  // namespace
}  // namespace korvelin
