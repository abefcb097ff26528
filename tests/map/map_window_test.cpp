// The map window on the scripted toolkit: drawing, clicks, menu.
#include <gtest/gtest.h>

#include "dialogs/flight/wind_select_dialog.h"
#include "dialogs/map/map_window.h"
#include "dialogs/map/specifics_dialog.h"
#include "map_fixture.h"
#include "plan_fixtures.h"
#include "storage/file_stamp.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;

// The fixture owns every piece of state the MapContext is built from, so a test can read it after
// the window acts, for example navaids.current after a right click or planned after Continue.
struct MapWindowTest : ::testing::Test {
    test::TempDir home;
    test::ScriptedToolkit ui;
    std::string homeDirectory = home.path();
    LoadedNavaids loaded;
    NavaidState navaids;
    AircraftState aircraft;
    FlightPlan plan;
    FlightPlanMenuState planMenu;
    std::string planned;  // what the map was told the flight plan menu wrote
    // West to east: an airport, an NDB candidate, a VOR waypoint, a VOR-with-airport.
    NavaidRecord dep = navaid("DEP", "DEPARTURE", "CA", "A", 40, 0, 75, 0);
    NavaidRecord cand = navaid("CAN", "CANDIDATE", "CA", "N", 40, 30, 74, 30);
    NavaidRecord vor = navaid("VOR", "VICTOR", "CA", "V", 40, 0, 74, 0);
    NavaidRecord dest = navaid("DST", "DESTINATION", "NV", "*", 41, 0, 73, 0);
    std::unique_ptr<MapWindow> map;

    // These values are set before writeRoute stores the records, so that the details and the FREQS
    // and RUNWAYS dialogs have data to show.
    MapWindowTest() {
        vor.Freq[freq::kVor - 1] = "113.9";
        dep.Runway[0] = "09/27 5000x100 ASPH";
        dep.Freq[freq::kTower - 1] = "118.3";
    }
    void writeRoute() {
        test::writeMapHome(home, {dep, cand, vor, dest},
                           {routePoint(dep), routePoint(cand, false), routePoint(vor), routePoint(dest)});
    }
    bool open() {
        // Each call builds a new window. The plan callback stores the text it is given in planned.
        map = std::make_unique<MapWindow>(ui, ui::Owner(), ui::Size{1024, 700},
                                          MapContext{homeDirectory, loaded, navaids, aircraft, plan, planMenu,
                                                     [this](const std::string& text) { planned = text; }});
        return map->open();
    }
    // Removes a navaid from the database as another program would, through a snapshot of
    // its own.
    void removeNavaid(const NavaidRecord& record) {
        NavaidSnapshot database = NavaidSnapshot::load(home.path());
        const std::optional<NavaidEntry> found = database.findByKey(navaidKey(record));
        // The ASSERT returns only from this helper, not from the calling test.
        ASSERT_TRUE(found);
        database.remove(found->ref);
    }
    test::ScriptedWindow& window() { return ui.window(0); }
    // Converts the current projection's pixel position of route point k to a toolkit point.
    ui::Point at(std::size_t k) {
        const PixelPoint p = *map->projection().screen.at(k);
        return {p.x, p.y};
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        // Only the paint operations that begin with "text " are kept.
        for (const std::string& op : window().paint())
            if (op.rfind("text ", 0) == 0) out.push_back(op);
        return out;
    }
};

TEST_F(MapWindowTest, OpensOverTheOwnersClientAreaWithItsMenu) {
    writeRoute();
    ASSERT_TRUE(open());
    const ui::WindowOptions& def = window().def();
    EXPECT_EQ(def.title, "ROUTE SELECTION");
    EXPECT_TRUE(def.popup);
    EXPECT_FALSE(def.maximised);
    ASSERT_EQ(def.menu.size(), 4u);
    EXPECT_EQ(def.menu[0].text, "&Continue");
    EXPECT_EQ(def.menu[0].id, 2600);
    EXPECT_EQ(def.menu[1].id, 2601);
    EXPECT_EQ(def.menu[2].id, 2602);
    EXPECT_EQ(def.menu[3].text, "&Exit");
    EXPECT_EQ(def.menu[3].id, 2603);
    EXPECT_TRUE(def.menu[3].rightAligned);
    EXPECT_TRUE(window().shown());
    // The client area is 3 pixels smaller than the 1024 × 700 window on each axis.
    EXPECT_EQ(window().clientSize(), (ui::Size{1021, 697}));
    // The western departure at W div 16; the northern destination at H div 12.
    EXPECT_EQ(at(0).x, 1021 / 16);
    // With W = 1021 and H = 697: the departure is at x = 63, and the destination is at x = 1021 −
    // 127 + 63 = 957, y = 58.
    EXPECT_EQ(at(3), (ui::Point{1021 - 1021 / 8 + 1021 / 16, 697 / 12}));
}

TEST_F(MapWindowTest, PaintsRingsCirclesLabelsAndLines) {
    writeRoute();
    ASSERT_TRUE(open());
    const std::vector<std::string> ops = window().paint();
    const auto count = [&](const std::string& prefix) {
        return std::count_if(ops.begin(), ops.end(),
                             [&](const std::string& op) { return op.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("ellipse"), 6);    // four circles, two rings
    EXPECT_EQ(count("lineTo"), 2);     // DEP–VOR, VOR–DST; none to the candidate
    EXPECT_EQ(texts().size(), 4u);
    // At least one operation sets this exact pen.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "pen 1 0,0,190"), ops.end());
}

TEST_F(MapWindowTest, AResizeRedrawsAtTheNewScale) {
    writeRoute();
    ASSERT_TRUE(open());
    window().resize({400, 300});
    window().paint();
    // At 400 × 300: 400 / 16 = 25 and 300 / 12 = 25, and the eastern end is at 400 − 50 + 25 =
    // 375.
    EXPECT_EQ(at(0).x, 25);
    EXPECT_EQ(at(3), (ui::Point{400 - 50 + 25, 25}));
}

TEST_F(MapWindowTest, SwitchingTwiceRestoresTheRouteFile) {
    writeRoute();
    ASSERT_TRUE(open());
    const std::vector<unsigned char> before = home.readBytes("ROUTE.DAT");
    // The invalidation count is taken before the click to check that the switch asks for exactly
    // one repaint.
    const int paints = window().invalidations();
    window().click(ui::MouseButton::Left, at(2));
    const std::vector<RouteRecord> switched = readAllRecords<RouteRecord>(home.file("ROUTE.DAT"));
    // The VOR is the only kept intermediate point, so switching it to a candidate leaves a single
    // line from DEP to DST.
    EXPECT_EQ(switched[2].Waypoint, 0);
    EXPECT_EQ(window().invalidations(), paints + 1) << "the map is painted again from the file";
    std::vector<std::string> lines;
    for (const std::string& op : window().paint())
        if (op.rfind("lineTo", 0) == 0) lines.push_back(op);
    EXPECT_EQ(lines.size(), 1u) << "one line from the departure to the destination";
    window().click(ui::MouseButton::Left, at(2));
    // A second click flips the flag back to 1, and the file is byte for byte the same as before.
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), before);
}

TEST_F(MapWindowTest, TheEndsCannotBeSwitchedAndAMissIsNothing) {
    writeRoute();
    ASSERT_TRUE(open());
    const std::vector<unsigned char> before = home.readBytes("ROUTE.DAT");
    window().click(ui::MouseButton::Left, at(0));
    window().click(ui::MouseButton::Left, at(3));
    // 200 pixels east of the departure is no point: neither a left nor a right click there changes
    // the file or shows anything.
    window().click(ui::MouseButton::Left, {at(0).x + 200, at(0).y});
    window().click(ui::MouseButton::Right, {at(0).x + 200, at(0).y});
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), before);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(MapWindowTest, RightClicksShowTheDetails) {
    writeRoute();
    ASSERT_TRUE(open());
    using namespace specifics_ids;
    // The departure, an airport: only the lines to the next waypoint; FREQS and RUNWAYS open.
    ui.expect("SPECIFICS").press(kFreqs).press(kRunways).press(ui::kOk);
    ui.expect("FREQ_DISPLAY").press(ui::kOk);
    ui.expect("RUNWAY_DISPLAY").press(ui::kOk);
    window().click(ui::MouseButton::Right, at(0));
    // A right click also makes the clicked navaid the current one.
    EXPECT_EQ(navaids.current.ident, "DEP");
    const test::ControlsSnapshot& departure = ui.dialogs()[2].atStart;
    EXPECT_EQ(departure.text(kIdent), "DEP");
    EXPECT_EQ(departure.text(kType), "Airport Only");
    EXPECT_EQ(departure.text(kDistanceFrom), "");
    EXPECT_EQ(departure.text(kDistanceTo), "Distance To VOR: 46");
    EXPECT_EQ(departure.text(kCourseTo), "True Course To VOR: 90");
    EXPECT_EQ(ui.dialogs()[0].atStart.text(1235), "118.3");
    EXPECT_EQ(ui.dialogs()[1].atStart.text(1251), "09/27 5000x100 ASPH");

    // The VOR: its frequency line; FREQS and RUNWAYS do nothing.
    ui.expect("SPECIFICS").press(kFreqs).press(kRunways).press(ui::kOk);
    // For the VOR, FREQS and RUNWAYS open nothing, so only dialogs()[3] is added and the next
    // dialog is [4].
    window().click(ui::MouseButton::Right, at(2));
    const test::ControlsSnapshot& victor = ui.dialogs()[3].atStart;
    EXPECT_EQ(victor.text(kFrequency), "VOR: 113.9    ");
    EXPECT_EQ(victor.text(kDistanceFrom), "Distance from DEP: 46");
    EXPECT_EQ(victor.text(kCourseTo), "True Course To DST: 37");

    // A candidate: no neighbour lines. The destination: only the lines from the VOR.
    ui.expect("SPECIFICS").press(ui::kOk);
    window().click(ui::MouseButton::Right, at(1));
    EXPECT_EQ(ui.dialogs()[4].atStart.text(kDistanceFrom), "");
    EXPECT_EQ(ui.dialogs()[4].atStart.text(kDistanceTo), "");
    // No NDB frequency is set for the candidate in this fixture, so only the label shows.
    EXPECT_EQ(ui.dialogs()[4].atStart.text(kFrequency), "NDB: ");
    ui.expect("SPECIFICS").press(ui::kOk);
    window().click(ui::MouseButton::Right, at(3));
    EXPECT_EQ(ui.dialogs()[5].atStart.text(kDistanceFrom), "Distance from VOR: 75");
    EXPECT_EQ(ui.dialogs()[5].atStart.text(kDistanceTo), "");
    EXPECT_EQ(ui.dialogs()[5].atStart.text(kType), "VOR or NDB with Airport");
}

TEST_F(MapWindowTest, MoreThan120RecordsAreRefused) {
    // 121 copies of the departure record exceed the limit: the message is shown, open() fails and
    // the window is never shown.
    test::writeMapHome(home, {dep}, std::vector<RouteRecord>(121, routePoint(dep)));
    ui.expectMessage("The route holds 121 records; the map shows at most 120.");
    EXPECT_FALSE(open());
    EXPECT_FALSE(window().shown());
}

TEST_F(MapWindowTest, APointGoneFromTheDatabaseRefusesTheRoute) {
    test::writeMapHome(home, {dep, vor, dest},
                       {routePoint(dep), routePoint(cand, false), routePoint(vor), routePoint(dest)});
    // The same text as missingPointsMessage, but with \r line breaks.
    ui.expectMessage(
        "The route point CANCANDIDATECA is no longer in the navaid database.\r\rThe map cannot show the route.");
    EXPECT_FALSE(open());
    EXPECT_FALSE(window().shown());
    // A refused route leaves ROUTE.DAT in place.
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
}

TEST_F(MapWindowTest, RescanAfterAPointLeftTheDatabaseClosesTheMap) {
    writeRoute();
    ASSERT_TRUE(open());
    // The navaid is removed after the map has opened; the missing point comes to light only on
    // Rescan, which then closes the map.
    removeNavaid(cand);
    ui.expectMessage(
        "The route point CANCANDIDATECA is no longer in the navaid database.\r\rThe map cannot show the route.");
    window().choose(map_ids::kRescan);
    EXPECT_FALSE(map->isOpen());
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
}

TEST_F(MapWindowTest, RescanReadsTheNavaidsAgain) {
    writeRoute();
    ASSERT_TRUE(open());
    const ui::Point before = at(2);
    // The VOR moves north in the database: the map keeps what it read until a Rescan.
    NavaidRecord moved = vor;
    moved.LatDeg = "41";
    const FileStamp stamp = *readFileStamp(home.file("V.IDX"));
    removeNavaid(vor);
    test::writeNavaids(home, {moved});
    // The same size, maybe the same inode: written a second later, as by another program,
    // so that the loaded database sees the change however fast the test runs.
    setFileStamp(home.file("V.IDX"), {stamp.seconds + 1, stamp.nanoseconds});
    // Painting before the Rescan still uses the navaids read at open.
    window().paint();
    EXPECT_EQ(at(2), before);
    window().choose(map_ids::kRescan);
    window().paint();
    // At 41N the VOR becomes the northern edge of the route, so it moves up the window and its y
    // shrinks.
    EXPECT_LT(at(2).y, before.y);
}

TEST_F(MapWindowTest, PrintPaintsTheMapOnOnePage) {
    writeRoute();
    ASSERT_TRUE(open());
    window().choose(map_ids::kPrint);
    // Printing shows the printer selection and then a job titled with the window's title. The
    // single page holds all four identifiers in route order, the candidate included.
    EXPECT_EQ(ui.shown(), (std::vector<std::string>{"printer selection", "print ROUTE SELECTION"}));
    ASSERT_EQ(ui.printedPages().size(), 1u);
    EXPECT_EQ(ui.printedPages()[0], (std::vector<std::string>{"DEP", "CAN", "VOR", "DST"}));
}

TEST_F(MapWindowTest, ExitClosesTheMapAndLeavesTheRoute) {
    writeRoute();
    ASSERT_TRUE(open());
    window().choose(map_ids::kExit);
    EXPECT_FALSE(map->isOpen());
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
}

TEST_F(MapWindowTest, ContinueCancelledKeepsTheMapAndConfirmedClosesIt) {
    test::writeFixture(home, test::twoRecordFixture());
    aircraft.selectedIndex = 1;
    ASSERT_TRUE(open());
    const std::vector<unsigned char> route = home.readBytes("ROUTE.DAT");
    // Cancelling WIND_SELECT leaves the map open and ROUTE.DAT unchanged.
    ui.expect("WIND_SELECT").cancel();
    window().choose(map_ids::kContinue);
    EXPECT_TRUE(map->isOpen());
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), route);

    // With the wind selection confirmed and the flight plan menu accepted, Continue closes the
    // map, removes ROUTE.DAT and writes the report.
    ui.expect("WIND_SELECT")
        .type(wind_select_ids::kCruiseAltitude, "5500")
        .tick(wind_select_ids::kPatternAltitude)
        .press(ui::kOk);
    ui.expect("FLIGHT_PLAN_MENU").tick(1704).press(ui::kOk);
    window().choose(map_ids::kContinue);
    EXPECT_FALSE(map->isOpen());
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
    EXPECT_TRUE(home.exists("ABC2XYZ1.TXT"));
    // The status text reaches the test only through the MapContext callback.
    EXPECT_EQ(planned, "Written in " + homeDirectory + ": ABC2XYZ1.TXT (report)");  // for the status bar
}

}  // namespace
}  // namespace korvelin
