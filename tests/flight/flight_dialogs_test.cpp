// The altitude and wind dialogs and the flight plan menu, on the scripted toolkit.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/simulator_export.h"
#include "dialogs/flight/flight_plan_flow.h"
#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "dialogs/flight/forecast_dialog.h"
#include "dialogs/flight/manual_altitude_dialog.h"
#include "dialogs/flight/manual_wind_entry_dialog.h"
#include "dialogs/flight/wind_select_dialog.h"
#include "plan_fixtures.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/navaid_conversion.h"
#include "support/program_run.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

// A route of `legs` legs along one parallel, AAA, BBB, CCC ... (all points flagged), with
// one candidate after the first.
FlightRoute routeOfLegs(int legs) {
    FlightRoute route;
    // k runs up to legs inclusive, so the route has legs + 1 flagged points plus the one
    // candidate.
    for (int k = 0; k <= legs; ++k) {
        // The identifier is three copies of the letter 'A' + k, so k = 2 gives "CCC". Every point
        // shares latitude 40, and the longitude steps by one degree per point.
        const NavaidRecord point =
            navaid(std::string(3, static_cast<char>('A' + k)), "POINT", "OH", "V", 40, 0, 80 - k, 0);
        route.records.push_back(routePoint(point));
        route.navaids.push_back(toNavaid(point));
        if (k == 0) {
            // The candidate goes in right after AAA with its flag cleared, so it sits at index 1
            // of both vectors. The dialogs never show it as a leg point, as the label checks below
            // show.
            const NavaidRecord candidate = navaid("CAN", "CANDIDATE", "OH", "N", 41, 0, 80, 0);
            route.records.push_back(routePoint(candidate, false));
            route.navaids.push_back(toNavaid(candidate));
        }
    }
    return route;
}

TEST(WindSelect, HemisphereFollowsTheFirstLegsMagneticCourse) {
    // 179 gives Odd and 180 gives Even, while 360 gives Even and 0 gives Odd. These four cases pin
    // the edges between the two hemispheres as read from firstCourseMagDeg.
    for (const auto& [course, text] : std::vector<std::pair<int, std::string>>{
             {179, "Odd + 500"}, {180, "Even + 500"}, {360, "Even + 500"}, {0, "Odd + 500"}}) {
        test::ScriptedToolkit ui;
        FlightPlan plan;
        plan.firstCourseMagDeg = static_cast<std::int16_t>(course);
        ui.expect("WIND_SELECT").cancel();
        // Cancel makes runWindSelect return an empty optional.
        EXPECT_FALSE(runWindSelect(ui, {}, routeOfLegs(2), 2, plan));
        // atStart holds the controls as the dialog first showed them, before any scripted action.
        const test::ControlsSnapshot& shown = ui.dialogs()[0].atStart;
        EXPECT_EQ(shown.text(wind_select_ids::kHemisphere), text) << course;
        // The departure fields show the route's first point and the destination fields its last
        // point, which is CCC for two legs.
        EXPECT_EQ(shown.text(wind_select_ids::kDepartureIdent1), "AAA");
        EXPECT_EQ(shown.text(wind_select_ids::kDepartureIdent2), "AAA");
        EXPECT_EQ(shown.text(wind_select_ids::kDestinationIdent1), "CCC");
        EXPECT_EQ(shown.text(wind_select_ids::kDestinationIdent2), "CCC");
        // On a fresh FlightPlan no box starts ticked and the cruise altitude starts empty.
        EXPECT_EQ(shown.checkedIds(), std::vector<int>{});
        EXPECT_EQ(shown.text(wind_select_ids::kCruiseAltitude), "");
    }
}

TEST(WindSelect, OkGivesTheFieldsAsTyped) {
    test::ScriptedToolkit ui;
    FlightPlan plan;
    // Every field is filled before OK, and the selection returns each field as the typed text, not
    // as a parsed number.
    ui.expect("WIND_SELECT")
        .tick(wind_select_ids::kVfrRules)
        .type(wind_select_ids::kCruiseAltitude, "5500")
        .tick(wind_select_ids::kPatternAltitude)
        .type(wind_select_ids::kDescentAltitude, "3000")
        .type(wind_select_ids::kDepartureFrom, "270")
        .type(wind_select_ids::kDepartureSpeed, "10")
        .type(wind_select_ids::kDestinationFrom, "250")
        .type(wind_select_ids::kDestinationSpeed, "8")
        .press(ui::kOk);
    const std::optional<AltitudeWindSelection> selection = runWindSelect(ui, {}, routeOfLegs(1), 1, plan);
    ASSERT_TRUE(selection);
    EXPECT_TRUE(selection->vfrRules);
    EXPECT_TRUE(selection->patternAltitude);
    EXPECT_EQ(selection->cruiseAltitude, "5500");
    EXPECT_EQ(selection->destinationWindFrom, "250");
    // Pattern altitude ticked: the descent altitude typed is not stored.
    plan.descentAltitudeFt = 1200;
    storeAltitudeWindSelection(plan, *selection);
    EXPECT_EQ(plan.descentAltitudeFt, 1200);
    // The cruise altitude text becomes leg 1's altitude, and the destination speed text becomes
    // destinationSurfaceWind.speed.
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 5500);
    EXPECT_EQ(plan.destinationSurfaceWind.speed, 8);
}

// An altitude above 32,767 ft would wrap in the plan's 16-bit fields: each altitude
// edit refuses it with a message and keeps its dialog open until it fits.
TEST(AltitudeDialogs, AltitudesAboveTheLimitKeepTheDialogOpen) {
    // Both dialogs show the same refusal text.
    const std::string refusal = "The altitude 40000 ft is above 32767 ft, the highest a flight plan holds.";
    {
        test::ScriptedToolkit ui;
        FlightPlan plan;
        // The first OK with 40000 raises the refusal and the dialog stays open. The retyped 32767,
        // the largest signed 16-bit value, is then accepted.
        ui.expect("WIND_SELECT")
            .type(wind_select_ids::kCruiseAltitude, "40000")
            .press(ui::kOk)
            .type(wind_select_ids::kCruiseAltitude, "32767")
            .tick(wind_select_ids::kPatternAltitude)
            .press(ui::kOk);
        ui.expectMessage(refusal);
        const std::optional<AltitudeWindSelection> selection = runWindSelect(ui, {}, routeOfLegs(1), 1, plan);
        ASSERT_TRUE(selection);
        storeAltitudeWindSelection(plan, *selection);
        EXPECT_EQ(plan.legEntries[0].altitudeFt, 32767);
    }
    {
        test::ScriptedToolkit ui;
        FlightPlan plan;
        // Edit kFirstEdit + 2 is row 3, which a three-leg route stores to legEntries[2].
        ui.expect("MANUAL_ALTITUDE")
            .type(manual_altitude_ids::kFirstEdit + 2, "40000")
            .press(ui::kOk)
            .type(manual_altitude_ids::kFirstEdit + 2, "32767")
            .press(ui::kOk);
        ui.expectMessage(refusal);
        runManualAltitude(ui, {}, routeOfLegs(3), 3, plan);
        EXPECT_EQ(plan.legEntries[2].altitudeFt, 32767);
    }
    // altitudeAboveLimit returns nullopt for any text that is not a number above 32767. That
    // covers negatives, non-numbers such as "abc" and "$FFFF", and a number after a leading blank.
    for (const char* fits : {"32767", "-1000", "abc", "$FFFF", " 9500"})
        EXPECT_EQ(altitudeAboveLimit(fits, kCruiseAltitudeChars), std::nullopt) << fits;
    // Called with 6, it reads " 40000" and "+40000" in full and refuses them, along with 32768,
    // one past the limit.
    for (const char* above : {"32768", "99999", "+40000", " 40000"})
        EXPECT_NE(altitudeAboveLimit(above, 6), std::nullopt) << above;
}

TEST(ManualAltitude, FourLegsShowFiveRowsAndStoreLegsTwoToFour) {
    test::ScriptedToolkit ui;
    FlightPlan plan;
    plan.legEntries[0].altitudeFt = 4500;
    plan.legEntries[4].altitudeFt = 9500;
    // Manual on WIND_SELECT opens MANUAL_ALTITUDE inside it. WIND_SELECT is cancelled only after
    // the inner dialog has closed.
    ui.expect("WIND_SELECT").press(wind_select_ids::kManual).cancel();
    auto& script = ui.expect("MANUAL_ALTITUDE");
    // Rows 1 to 6 get 1500, 2500, up to 6500 (row × 1000 + 500), though only some of them are
    // stored.
    for (int row = 1; row <= 6; ++row)
        script.type(manual_altitude_ids::kFirstEdit + row - 1, std::to_string(row * 1000 + 500));
    script.press(ui::kOk);
    runWindSelect(ui, {}, routeOfLegs(4), 4, plan);

    const test::ControlsSnapshot& shown = ui.dialogs()[0].atStart;  // the inner dialog ended first
    // The labels name the flagged points AAA to EEE, five rows for four legs with the candidate
    // CAN left out. Row 6 is blank.
    const std::vector<std::string> labels{"AAA", "BBB", "CCC", "DDD", "EEE", ""};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(shown.text(manual_altitude_ids::kFirstLabel + row - 1),
                  labels[static_cast<std::size_t>(row - 1)])
            << row;
    EXPECT_EQ(shown.text(manual_altitude_ids::kFirstEdit), "4500");
    // Each row starts from legEntries: 4500 and 9500 as set beforehand, and 0 for a leg never
    // touched.
    EXPECT_EQ(shown.text(manual_altitude_ids::kFirstEdit + 1), "0");
    EXPECT_EQ(shown.text(manual_altitude_ids::kFirstEdit + 4), "9500");
    EXPECT_EQ(plan.legEntries[0].altitudeFt, 4500);  // row 1 is WIND_SELECT's
    // Row r is stored to legEntries[r - 1] only for 2 ≤ r ≤ legs. So rows 2, 3 and 4 give 2500,
    // 3500 and 4500.
    EXPECT_EQ(plan.legEntries[1].altitudeFt, 2500);
    EXPECT_EQ(plan.legEntries[2].altitudeFt, 3500);
    EXPECT_EQ(plan.legEntries[3].altitudeFt, 4500);
    EXPECT_EQ(plan.legEntries[4].altitudeFt, 9500);  // row 5 has no leg
}

TEST(ManualAltitude, OneLegReadsNothingAndCloseStoresNothing) {
    test::ScriptedToolkit ui;
    FlightPlan plan;
    // With one leg there is no row 2 to store, so OK leaves legEntries[1] at 0.
    ui.expect("MANUAL_ALTITUDE").type(manual_altitude_ids::kFirstEdit + 1, "7000").press(ui::kOk);
    runManualAltitude(ui, {}, routeOfLegs(1), 1, plan);
    EXPECT_EQ(plan.legEntries[1].altitudeFt, 0);
    // On a three-leg route row 2 would be stored, but Cancel discards the typed 7000.
    ui.expect("MANUAL_ALTITUDE").type(manual_altitude_ids::kFirstEdit + 1, "7000").cancel();
    runManualAltitude(ui, {}, routeOfLegs(3), 3, plan);
    EXPECT_EQ(plan.legEntries[1].altitudeFt, 0);
}

TEST(ManualWindEntry, ThreeLegsShowThreeRowsAndStoreFour) {
    test::ScriptedToolkit ui;
    FlightPlan plan;
    plan.legEntries[4].wind = {90, 5};
    // The from and at edits interleave: row r's from is kFirstFrom + 2(r - 1) and its speed is
    // kFirstAt + 2(r - 1).
    auto& script = ui.expect("MANUAL_WIND_ENTRY");
    for (int row = 1; row <= 5; ++row) {
        // Row r gets from 10r at r, so row 4 is 40 at 4 and row 5 is 50 at 5.
        script.type(manual_wind_ids::kFirstFrom + 2 * (row - 1), std::to_string(row * 10));
        script.type(manual_wind_ids::kFirstAt + 2 * (row - 1), std::to_string(row));
    }
    script.press(ui::kOk);
    runManualWindEntry(ui, {}, routeOfLegs(3), 3, plan);
    const test::ControlsSnapshot& shown = ui.dialogs()[0].atStart;
    // Three legs label only the leg starts AAA, BBB and CCC. Rows 4 and 5 are blank, though row 4
    // is still stored.
    const std::vector<std::string> labels{"AAA", "BBB", "CCC", "", ""};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(shown.text(manual_wind_ids::kFirstLabel + row - 1),
                  labels[static_cast<std::size_t>(row - 1)])
            << row;
    // Row 5 starts from the stored legEntries[4], 90 at 5, and its typed 50 is not stored.
    EXPECT_EQ(shown.text(manual_wind_ids::kFirstFrom + 8), "90");
    EXPECT_EQ(shown.text(manual_wind_ids::kFirstAt + 8), "5");
    // Four rows are stored for three legs: legEntries[0] to [3] hold 10 at 1 through 40 at 4.
    for (int leg = 1; leg <= 4; ++leg) {
        EXPECT_EQ(plan.legEntries[static_cast<std::size_t>(leg) - 1].wind.fromDeg, leg * 10);
        EXPECT_EQ(plan.legEntries[static_cast<std::size_t>(leg) - 1].wind.speed, leg);
    }
    EXPECT_EQ(plan.legEntries[4].wind.fromDeg, 90);  // beyond leg count + 1: kept
}

// A two-letter NDB is shown as itself ("OO"), not as its key's first three characters
// ("OOO"), in every identifier static of the three dialogs.
TEST(PerLegDialogs, TwoLetterIdentifiersAreShownAsThemselves) {
    FlightRoute route;
    // Three flagged points and no candidates give two legs. The middle point, OO, has a two-letter
    // identifier.
    for (const NavaidRecord& point : {navaid("YO", "OSHAWA", "ON", "A", 43, 55, 78, 54),
                                      navaid("OO", "OSHAWA", "ON", "N", 44, 0, 79, 0),
                                      navaid("ZZ", "ZULU", "ON", "A", 45, 0, 80, 0)}) {
        route.records.push_back(routePoint(point));
        route.navaids.push_back(toNavaid(point));
    }
    test::ScriptedToolkit ui;
    FlightPlan plan;
    // WIND_SELECT opens MANUAL_ALTITUDE, then MANUAL_WIND_ENTRY through Winds Aloft, then cancels.
    // The inner dialogs end first, so dialogs()[0] and [1] are the altitude and wind dialogs and
    // [2] is WIND_SELECT.
    ui.expect("WIND_SELECT").press(wind_select_ids::kManual).press(wind_select_ids::kWindsAloft).cancel();
    ui.expect("MANUAL_ALTITUDE").cancel();
    ui.expect("MANUAL_WIND_ENTRY").cancel();
    runWindSelect(ui, {}, route, 2, plan);
    const test::ControlsSnapshot& altitudes = ui.dialogs()[0].atStart;
    const test::ControlsSnapshot& winds = ui.dialogs()[1].atStart;
    const test::ControlsSnapshot& select = ui.dialogs()[2].atStart;
    EXPECT_EQ(select.text(wind_select_ids::kDepartureIdent1), "YO");
    EXPECT_EQ(select.text(wind_select_ids::kDepartureIdent2), "YO");
    EXPECT_EQ(select.text(wind_select_ids::kDestinationIdent1), "ZZ");
    EXPECT_EQ(select.text(wind_select_ids::kDestinationIdent2), "ZZ");
    // For two legs the altitude dialog labels all three points, while the wind dialog labels only
    // the two leg starts.
    for (int row = 1; row <= 3; ++row) {
        const std::string want = std::vector<std::string>{"YO", "OO", "ZZ"}[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(altitudes.text(manual_altitude_ids::kFirstLabel + row - 1), want) << row;
        if (row < 3) {
            EXPECT_EQ(winds.text(manual_wind_ids::kFirstLabel + row - 1), want) << row;
        }
    }
}

TEST(PerLegDialogs, LegsBeyondTheSixteenRowsKeepTheirValues) {
    test::ScriptedToolkit ui;
    FlightPlan plan;
    // Indexes 16 and 17 are the 17th and 18th legs, past the 16 rows of both dialogs.
    plan.legEntries[16].altitudeFt = 8500;
    plan.legEntries[17].wind = {200, 20};
    // kFirstEdit + 15 is row 16, the last row, which is stored to legEntries[15].
    ui.expect("MANUAL_ALTITUDE").type(manual_altitude_ids::kFirstEdit + 15, "6500").press(ui::kOk);
    runManualAltitude(ui, {}, routeOfLegs(20), 20, plan);
    // The from edits step by 2, so kFirstFrom + 30 is row 16's from.
    ui.expect("MANUAL_WIND_ENTRY").type(manual_wind_ids::kFirstFrom + 30, "100").press(ui::kOk);
    runManualWindEntry(ui, {}, routeOfLegs(20), 20, plan);
    EXPECT_EQ(plan.legEntries[15].altitudeFt, 6500);
    EXPECT_EQ(plan.legEntries[16].altitudeFt, 8500);
    EXPECT_EQ(plan.legEntries[15].wind.fromDeg, 100);
    EXPECT_EQ(plan.legEntries[17].wind.fromDeg, 200);
}

// The flight plan menu after a computed plan of the two-record fixture (ABC to XYZ).
struct FlightPlanMenuTest : ::testing::Test {
    test::TempDir home;
    test::ScriptedToolkit ui;
    AircraftState aircraft;
    FlightPlan plan;
    FlightPlanMenuState menuState;
    LoadedNavaids navaids;

    // Writes the two-record fixture, ROUTE.DAT among its files, into home and selects aircraft
    // index 1 for the computation.
    FlightPlanMenuTest() {
        test::writeFixture(home, test::twoRecordFixture());
        aircraft.selectedIndex = 1;
    }
    // Continue with the fixture's entries; the menu then gets what `menu` scripts.
    bool planWith(const std::function<void(test::DialogScript&)>& menu) {
        // 5500 ft with the pattern altitude computes without the warnings message, which is raised
        // only for the 1900 ft plan below.
        ui.expect("WIND_SELECT")
            .type(wind_select_ids::kCruiseAltitude, "5500")
            .tick(wind_select_ids::kPatternAltitude)
            .press(ui::kOk);
        menu(ui.expect("FLIGHT_PLAN_MENU"));
        // Returns true where the menu's OK goes through, and false in each test here whose flow
        // ends in a Cancel.
        return continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState);
    }
    // The route and report files of the home directory.
    std::vector<std::string> planFiles() const {
        std::vector<std::string> files;
        // Keeps only ROUTE.DAT, reports (.TXT) and saved routes (.RTE), in the order entries()
        // gives. Navaid files, simulator outputs and the PDF are left out.
        for (const std::string& name : home.entries())
            if (name == "ROUTE.DAT" || name.ends_with(".TXT") || name.ends_with(".RTE"))
                files.push_back(name);
        return files;
    }
};

using Files = std::vector<std::string>;
constexpr int kSaveRoute = flight_plan_menu_ids::kSaveRoute, kPrint = flight_plan_menu_ids::kPrint,
              kAscii = flight_plan_menu_ids::kSaveAsAscii;

TEST_F(FlightPlanMenuTest, NoBoxTickedDeletesTheReportAndTheWorkingRoute) {
    // With no box ticked, OK deletes both the report written for the menu and the working
    // ROUTE.DAT.
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.press(ui::kOk); }));
    // Only the navigation log's page size is chosen at the start: letter the first time.
    EXPECT_EQ(ui.dialogs()[1].atStart.checkedIds(), std::vector<int>{flight_plan_menu_ids::kNavlogLetter});
    // dialogs()[1] is the menu, because WIND_SELECT closed first.
    EXPECT_EQ(ui.dialogs()[1].atStart.text(flight_plan_menu_ids::kHeading), "Flight Plan");
    EXPECT_EQ(planFiles(), Files{});
}

TEST_F(FlightPlanMenuTest, OnlyAsciiKeepsTheReport) {
    // planAndReport computes the same fixture once to get the expected report text. Its
    // ABC2XYZ1.TXT is removed so the menu can write that name afresh.
    const std::string expected = test::planAndReport(home, test::twoRecordFixture()).report;
    removeDataFile(home.path(), "ABC2XYZ1.TXT");
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.tick(kAscii).press(ui::kOk); }));
    // The name takes digit 1 here because no ABC2XYZ file exists yet; the tests that follow show
    // later digits taken when earlier ones are used.
    EXPECT_EQ(planFiles(), Files{"ABC2XYZ1.TXT"});
    EXPECT_EQ(home.readText("ABC2XYZ1.TXT"), expected);
}

TEST_F(FlightPlanMenuTest, SaveRouteTakesTheNextFreeDigit) {
    // ROUTE.DAT's bytes are read before the menu deletes it, so they can be compared with the
    // saved copy.
    const std::vector<unsigned char> route = home.readBytes("ROUTE.DAT");
    // An empty ABC2XYZ1.RTE already holds digit 1, so the copy goes to ABC2XYZ2.RTE.
    home.writeBytes("ABC2XYZ1.RTE", {});
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.tick(kSaveRoute).press(ui::kOk); }));
    EXPECT_EQ(planFiles(), (Files{"ABC2XYZ1.RTE", "ABC2XYZ2.RTE"}));
    EXPECT_EQ(home.readBytes("ABC2XYZ2.RTE"), route);
}

TEST_F(FlightPlanMenuTest, PrintThenDeleteTheReport) {
    const std::string report = test::planAndReport(home, test::twoRecordFixture()).report;
    removeDataFile(home.path(), "ABC2XYZ1.TXT");
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.tick(kPrint).press(ui::kOk); }));
    // The last two things shown are the printer choice and the print job for the report.
    const std::vector<std::string> shown(ui.shown().end() - 2, ui.shown().end());
    EXPECT_EQ(shown, (std::vector<std::string>{"printer selection", "print ABC2XYZ1.TXT"}));
    ASSERT_EQ(ui.printedPages().size(), 1u);
    std::string printed;
    // Each printed line gets CRLF back so the pages can be compared with the report file's text.
    for (const std::string& line : ui.printedPages()[0]) printed += line + "\r\n";
    EXPECT_EQ(printed, report);
    EXPECT_EQ(planFiles(), Files{});
}

TEST_F(FlightPlanMenuTest, NoPrinterChosenPrintsNothingAndGoesOn) {
    // The printer choice is declined, so nothing prints, yet the ticked ASCII box still keeps the
    // report.
    ui.printerChosen = false;
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.tick(kPrint).tick(kAscii).press(ui::kOk); }));
    EXPECT_TRUE(ui.printedPages().empty());
    EXPECT_EQ(planFiles(), Files{"ABC2XYZ1.TXT"});
}

TEST_F(FlightPlanMenuTest, NineSavedRoutesKeepTheMenuOpenWithNothingDone) {
    // Digits 1 to 9 are all taken, so Save Route has no free name left.
    for (int d = 1; d <= 9; ++d) home.writeBytes("ABC2XYZ" + std::to_string(d) + ".RTE", {});
    EXPECT_FALSE(planWith([this](test::DialogScript& s) {
        ui.expectMessage(
            "The route cannot be saved: the nine saved routes ABC2XYZ1.RTE to ABC2XYZ9.RTE all exist.\r\r"
            "Delete one with Previous Route, or clear Save Route.");
        // Print is ticked too, yet nothing prints: the refusal comes before any action, and Save
        // Route stays ticked for the user to clear.
        s.tick(kSaveRoute)
            .tick(kPrint)
            .press(ui::kOk)
            .then([](ui::Controls& c) { EXPECT_TRUE(c.checked(kSaveRoute)); })
            .cancel();
    }));
    EXPECT_TRUE(ui.printedPages().empty());
    Files expected;
    for (int d = 1; d <= 9; ++d) expected.push_back("ABC2XYZ" + std::to_string(d) + ".RTE");
    expected.push_back("ROUTE.DAT");
    EXPECT_EQ(planFiles(), expected) << "the report of the cancelled menu is gone, the route stays";
}

TEST_F(FlightPlanMenuTest, ExportForSimulatorsWritesTheThreeFilesBesideTheReport) {
    // The same route written directly, at its planned altitude, is what the menu writes.
    test::TempDir direct;
    test::writeFixture(direct, test::twoRecordFixture());
    // The same fixture in a separate directory is exported directly at 5500 ft. Those files are
    // what the menu's export must match, file for file.
    const FlightRoute route =
        loadFlightRoute(NavaidSnapshot::load(direct.path()), test::twoRecordFixture().route);
    exportForSimulators(direct.path(), "ABC2XYZ1.TXT", route, {5500}, todayUtc());
    EXPECT_TRUE(planWith([](test::DialogScript& s) {
        s.tick(flight_plan_menu_ids::kExportForSimulators).press(ui::kOk);
    }));
    EXPECT_EQ(planFiles(), Files{}) << "the report goes unless kept";
    for (const char* name : {"ABC2XYZ1.fms", "ABC2XYZ1.pln", "ABC2XYZ1.gpx"})
        EXPECT_EQ(home.readText(name), direct.readText(name)) << name;
    // filesWritten names only the three simulator files, because the report was deleted.
    EXPECT_EQ(plan.filesWritten, "Written in " + home.path() + ": ABC2XYZ1.fms ABC2XYZ1.pln ABC2XYZ1.gpx (simulators)");
}

// A SIMCODES.TAB line that no simulator file can hold is skipped, and the pilot is told.
TEST_F(FlightPlanMenuTest, SkippedAirportCodeLinesAreSaidAfterTheExport) {
    const std::string table = "ABC\tPA\tKA\rBC\n";
    home.writeBytes("SIMCODES.TAB", std::vector<unsigned char>(table.begin(), table.end()));
    EXPECT_TRUE(planWith([this](test::DialogScript& s) {
        s.tick(flight_plan_menu_ids::kExportForSimulators).press(ui::kOk);
        ui.expectMessage("SIMCODES.TAB: line 1 skipped: a line is IDENT<TAB>STATE<TAB>CODE with a code of 1 to 7 "
                         "printable characters without blanks.");
    }));
    // The skipped code never reaches the .fms file, which has no carriage return.
    EXPECT_EQ(home.readText("ABC2XYZ1.fms").find('\r'), std::string::npos);
}

TEST_F(FlightPlanMenuTest, SimulatorFilesThatCannotBeWrittenKeepTheMenuOpen) {
    // A directory where the .fms file belongs: the rename over it fails.
    std::filesystem::create_directory(home.file("ABC2XYZ1.fms"));
    EXPECT_FALSE(planWith([this](test::DialogScript& s) {
        // The error text gives the run-time error and the path. Save Route, ticked too, is not
        // carried out, and no .pln is left behind.
        ui.expectMessage("The files for the simulators could not be written: Run-time error 5: file access "
                         "denied in " + home.file("ABC2XYZ1.fms"));
        s.tick(flight_plan_menu_ids::kExportForSimulators).tick(kSaveRoute).press(ui::kOk).cancel();
    }));
    EXPECT_EQ(planFiles(), Files{"ROUTE.DAT"}) << "no route saved, nothing else done";
    EXPECT_FALSE(std::filesystem::exists(home.file("ABC2XYZ1.pln")));
}

TEST_F(FlightPlanMenuTest, NavlogWritesStemPdfInThePageSizeChosenAndRemembersIt) {
    using namespace flight_plan_menu_ids;
    EXPECT_TRUE(planWith([](test::DialogScript& s) {
        // Ticks the navlog with the kneeboard size, the report and the route, then presses OK.
        s.tick(kNavlog).tick(kNavlogKneeboard).tick(kAscii).tick(kSaveRoute).press(ui::kOk);
    }));
    // What was written, in the order of the menu's boxes, for the main window's status bar.
    EXPECT_EQ(plan.filesWritten,
              "Written in " + home.path() + ": ABC2XYZ1.TXT (report), ABC2XYZ1.RTE (route), ABC2XYZ1.pdf (navlog)");
    const std::string pdf = home.readText("ABC2XYZ1.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
    // A kneeboard page is 396 x 612 points.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 396 612 ]"), std::string::npos);
    // The kneeboard choice is kept as 2 in menuState, and the next opening of the menu reads it.
    EXPECT_EQ(menuState.navlogPageChoice, 2);
    // The next opening starts from the size chosen.
    test::writeFixture(home, test::twoRecordFixture());
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.press(ui::kOk); }));
    EXPECT_EQ(ui.dialogs().back().atStart.checkedIds(), std::vector<int>{kNavlogKneeboard});
}

TEST_F(FlightPlanMenuTest, ANavlogAfterAForecastNamesItInItsHead) {
    using namespace flight_plan_menu_ids;
    // A winds-aloft bulletin: a valid line, a header of heights, and one station row for ABC.
    const std::string bulletin =
        "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
        "FT  3000    6000    9000   12000\n"
        "ABC 2710 2720+05 2730-01 2840-07\n";
    home.writeBytes("fb.txt", std::vector<unsigned char>(bulletin.begin(), bulletin.end()));
    // Forecast on WIND_SELECT opens FORECAST, where Open File picks fb.txt and OK returns. The
    // second OK on WIND_SELECT then goes on to the menu.
    ui.expect("WIND_SELECT")
        .type(wind_select_ids::kCruiseAltitude, "5500")
        .tick(wind_select_ids::kPatternAltitude)
        .press(wind_select_ids::kForecast)
        .press(ui::kOk);
    ui.expect("FORECAST").press(forecast_ids::kOpenFile).press(ui::kOk);
    ui.expectFileChoice(home.file("fb.txt"));
    ui.expect("FLIGHT_PLAN_MENU").tick(kNavlog).press(ui::kOk);
    ASSERT_TRUE(continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState));
    // Runs the external pdftotext program on the log. A nonzero status fails the test and shows
    // its error output.
    const test::ProgramRun text = test::runProgram("pdftotext", {home.file("ABC2XYZ1.pdf"), "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    // The bulletin's upper-case VALID and FOR USE appear in mixed case, followed by the stations
    // used.
    EXPECT_NE(text.out.find("Winds: forecast, Valid 301800Z for use 1400-2100Z, stations ABC"), std::string::npos)
        << text.out;
}

TEST_F(FlightPlanMenuTest, NavlogThatCannotBeWrittenKeepsTheMenuOpen) {
    using namespace flight_plan_menu_ids;
    // A directory where the log belongs: the rename over it fails.
    std::filesystem::create_directory(home.file("ABC2XYZ1.pdf"));
    EXPECT_FALSE(planWith([this](test::DialogScript& s) {
        // The navlog error keeps the menu open with Save Route ticked, and that route is not saved
        // before the Cancel.
        ui.expectMessage("The navigation log could not be written: Run-time error 5: file access denied in " +
                         home.file("ABC2XYZ1.pdf"));
        s.tick(kNavlog).tick(kSaveRoute).press(ui::kOk).cancel();
    }));
    EXPECT_EQ(planFiles(), Files{"ROUTE.DAT"}) << "no route saved, nothing else done";
}

TEST_F(FlightPlanMenuTest, CancelDeletesTheReportItWroteAndKeepsTheRoute) {
    // A file already named ABC2XYZ1.TXT pushes the menu's report to digit 2. Cancel then deletes
    // only that report, and the existing file keeps its "x".
    home.writeBytes("ABC2XYZ1.TXT", {'x'});
    EXPECT_FALSE(planWith([](test::DialogScript& s) { s.cancel(); }));
    EXPECT_EQ(planFiles(), (Files{"ABC2XYZ1.TXT", "ROUTE.DAT"}));
    EXPECT_EQ(home.readText("ABC2XYZ1.TXT"), "x");
    // Each Continue writes its report under the same free name again.
    EXPECT_TRUE(planWith([](test::DialogScript& s) { s.tick(kAscii).press(ui::kOk); }));
    EXPECT_EQ(planFiles(), (Files{"ABC2XYZ1.TXT", "ABC2XYZ2.TXT"}));
}

// OK on a plan with warnings lists them first: Cancel returns to WIND_SELECT as typed,
// OK there computes the plan as entered.
TEST_F(FlightPlanMenuTest, WarningsAreAskedBeforeTheComputation) {
    // XYZ lies at 1,200 ft, so the leg must be at least 2,200 ft, 1,000 ft above it. The 1,900 ft
    // leg is also below the 2,000 ft pattern altitude, which leaves no descent.
    const std::string warnings =
        "This plan cannot be flown as entered:\r\rOn leg 1, ABC to XYZ, the planned 1,900 ft is less than 1,000 ft "
        "above XYZ (elevation 1,200 ft): plan at least 2,200 ft.\r\rThe descent has no height to lose: leg 1, ABC "
        "to XYZ, is flown at 1,900 ft, below the pattern altitude of 2,000 ft.\r\rOK computes it as it is; Cancel "
        "returns to the altitudes and winds.";
    // The first OK raises the warnings, answered Cancel, which returns to WIND_SELECT with nothing
    // computed. The second OK raises them again, answered OK.
    ui.expect("WIND_SELECT")
        .type(wind_select_ids::kCruiseAltitude, "1900")
        .tick(wind_select_ids::kPatternAltitude)
        .press(ui::kOk)
        .then([this](ui::Controls&) { EXPECT_TRUE(plan.legs.empty()) << "nothing computed on Cancel"; })
        .press(ui::kOk);
    // Each expectMessage sets the answer its message returns: Cancel first, then Ok.
    ui.expectMessage(warnings, ui::MessageResult::Cancel);
    ui.expectMessage(warnings, ui::MessageResult::Ok);
    ui.expect("FLIGHT_PLAN_MENU").cancel();
    EXPECT_FALSE(continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(ui.messages()[0].caption, "WARNINGS");
    // WIND_SELECT is the first dialog recorded, because it closed before the menu opened.
    EXPECT_EQ(ui.dialogs().front().name, "WIND_SELECT");
    EXPECT_EQ(plan.legs.at(0).altitudeFt, 1900) << "computed as entered";

    // A plan without warnings goes straight on.
    ui.expect("WIND_SELECT").type(wind_select_ids::kCruiseAltitude, "5500").tick(wind_select_ids::kPatternAltitude).press(ui::kOk);
    ui.expect("FLIGHT_PLAN_MENU").cancel();
    EXPECT_FALSE(continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState));
    // Still two messages, since the 5500 ft plan raised no warnings.
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(FlightPlanMenuTest, WindSelectCancelledStopsBeforeAnyReport) {
    ui.expect("WIND_SELECT").cancel();
    EXPECT_FALSE(continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState));
    // Cancelling WIND_SELECT leaves ROUTE.DAT and writes no report.
    EXPECT_EQ(planFiles(), Files{"ROUTE.DAT"});
}

TEST_F(FlightPlanMenuTest, ARoutePointGoneFromTheDatabaseIsAMessage) {
    // The second route point, QQQ, is not among the fixture's navaids.
    writeAllRecords(home.file("ROUTE.DAT"),
                    std::vector<RouteRecord>{test::twoRecordFixture().route[0],
                                             routePoint(navaid("QQQ", "GONE", "NV", "A", 41, 0, 75, 0))});
    // The message names the point by its identifier, name and state run together.
    ui.expectMessage("The route point QQQGONENV is no longer in the navaid database.");
    EXPECT_FALSE(continueToFlightPlan(ui, {}, home.path(), navaids, aircraft, plan, menuState));
    EXPECT_EQ(planFiles(), Files{"ROUTE.DAT"});
}

TEST(ReportPrintout, OneHundredThirtyLinesAtSixtyAPageGiveSixtySixtyTen) {
    test::TempDir home;
    std::string text;
    for (int i = 1; i <= 130; ++i) text += "line " + std::to_string(i) + "\r\n";
    home.writeBytes("R.TXT", std::vector<unsigned char>(text.begin(), text.end()));
    const std::vector<std::string> lines = readReportLines(home.file("R.TXT"));
    ASSERT_EQ(lines.size(), 130u);
    test::ScriptedToolkit ui;
    // A page height of 600 with a font height of 10 fits 60 lines, so 130 lines print as 60, 60
    // and 10.
    ui.pageSize = {2400, 600};
    ui.pageFontHeight = 10;
    ui::TextLinesPrintout printout(lines);
    ui.print({}, "R.TXT", printout);
    ASSERT_EQ(ui.printedPages().size(), 3u);
    EXPECT_EQ(ui.printedPages()[0].size(), 60u);
    EXPECT_EQ(ui.printedPages()[1].size(), 60u);
    EXPECT_EQ(ui.printedPages()[2].size(), 10u);
    EXPECT_EQ(ui.printedPages()[2].back(), "line 130");
}

}  // namespace
}  // namespace korvelin
