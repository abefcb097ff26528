// Previous Route: the aircraft choice, PREVIOUS_ROUTE with its Route View and Delete, and
// Select making the saved route the working route.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/route/previous_route.h"
#include "route/saved_routes.h"
#include "route_fixture.h"
#include "storage/record_file.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using namespace previous_route_ids;
using test::ScriptedToolkit;

// Control id of the aircraft list in AIRCRAFT_DATABASE_SELECT; chooseAircraft selects a line of it
// by zero-based index.
constexpr int kAircraftList = 405;

// These four navaids make up the home's navaid database. test::routePoint turns one into a route
// record, and the Route View names each by identifier, name and state.
const NavaidRecord kAbc = test::navaid("ABC", "SPRING VALLEY", "NV", "V", 36, 0, 115, 0);
const NavaidRecord kDef = test::navaid("DEF", "DELTA", "NV", "A", 36, 30, 115, 30);
const NavaidRecord kGhi = test::navaid("GHI", "GOLF", "NV", "N", 37, 0, 116, 0);
const NavaidRecord kXyz = test::navaid("XYZ", "ZULU FIELD", "CA", "*", 38, 0, 117, 0);

class PreviousRouteTest : public ::testing::Test {
protected:
    PreviousRouteTest() {
        test::writeNavaids(home, {kAbc, kDef, kGhi, kXyz});
        test::writeAircraft(home, {test::aircraft("N1", "CESSNA", "110"), test::aircraft("N2", "BROKEN", "0")});
    }

    // Writes the records as one saved route file; its file name alone decides where it falls in
    // the sorted PREVIOUS_ROUTE list.
    void save(const std::string& name, const std::vector<RouteRecord>& route) {
        writeAllRecords(home.file(name), route);
    }
    // Runs the command; true when it ended by asking for the map.
    bool run() {
        bool mapShown = false;
        // The command's result must agree with whether it asked for the map, so every run also
        // checks that finishing and showing the map go together.
        const bool done = runPreviousRoute(ui, {}, {home.path(), aircraft, request, navaids}, [&] { mapShown = true; });
        EXPECT_EQ(done, mapShown);
        return mapShown;
    }
    test::DialogScript& chooseAircraft(std::size_t line) {
        return ui.expect("AIRCRAFT_DATABASE_SELECT").select(kAircraftList, line).press(ui::kOk);
    }
    const test::ShownDialog& previousRoute() const {
        // Takes the first PREVIOUS_ROUTE among the recorded dialogs; throwing makes a test fail
        // loudly when the command ended before showing it.
        for (const test::ShownDialog& d : ui.dialogs())
            if (d.name == "PREVIOUS_ROUTE") return d;
        throw std::runtime_error("PREVIOUS_ROUTE was not shown");
    }

    test::TempDir home;
    AircraftState aircraft;
    RouteRequest request;
    LoadedNavaids navaids;
    ScriptedToolkit ui;
};

TEST_F(PreviousRouteTest, WithNoSavedRoutesSelectDoesNothingAndCancelLeaves) {
    // A route request already begun must be cleared by the command, whatever happens afterwards.
    request.from = "ABC  SPRING VALLEY, NV  VOR Only";
    chooseAircraft(0);
    // With an empty list OK leaves the dialog up, so the script needs Cancel to end it, and
    // ROUTE.DAT is never written.
    ui.expect("PREVIOUS_ROUTE").press(ui::kOk).press(ui::kCancel);
    EXPECT_FALSE(run());
    EXPECT_TRUE(previousRoute().atStart.lines(kSavedRoutes).empty());
    EXPECT_TRUE(request.from.empty());  // the route request starts over
    EXPECT_EQ(aircraft.current.type.text(), "CESSNA");
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
}

TEST_F(PreviousRouteTest, RouteViewListsTheWaypointsInRouteOrder) {
    save("ABC2XYZ1.RTE", {test::routePoint(kAbc), test::routePoint(kDef, false), test::routePoint(kGhi),
                          test::routePoint(kXyz)});
    save("ABC2GHI1.RTE", {test::routePoint(kAbc), test::routePoint(kGhi)});
    chooseAircraft(0);
    ui.expect("PREVIOUS_ROUTE").select(kSavedRoutes, 1).then([](ui::Controls& c) {
        EXPECT_EQ(c.lineCount(kRouteView), 3u);
    }).select(kSavedRoutes, 0).press(ui::kCancel);
    EXPECT_FALSE(run());
    EXPECT_EQ(previousRoute().atStart.lines(kSavedRoutes),
              (std::vector<std::string>{"ABC2GHI1.RTE", "ABC2XYZ1.RTE"}));  // sorted
    EXPECT_EQ(previousRoute().atEnd.lines(kRouteView),
              (std::vector<std::string>{"ABC   SPRING VALLEY, NV", "GHI   GOLF, NV"}));
}

TEST_F(PreviousRouteTest, RouteViewNamesAWaypointThatLeftTheDatabaseByItsKey) {
    // QQQ is never written to the navaid database, so the view falls back to the record's key with
    // a note.
    RouteRecord gone = test::routePoint(test::navaid("QQQ", "GONE AWAY", "TX", "V", 30, 0, 100, 0));
    save("ABC2XYZ1.RTE", {test::routePoint(kAbc), gone, test::routePoint(kXyz)});
    chooseAircraft(0);
    ui.expect("PREVIOUS_ROUTE").select(kSavedRoutes, 0).press(ui::kCancel);
    run();
    EXPECT_EQ(previousRoute().atEnd.lines(kRouteView),
              (std::vector<std::string>{"ABC   SPRING VALLEY, NV", "QQQGONEAWAYTX  (not in the database)",
                                        "XYZ   ZULU FIELD, CA"}));
}

TEST_F(PreviousRouteTest, SelectCopiesTheSavedRouteIntoTheWorkingRouteAndShowsTheMap) {
    save("ABC2XYZ1.RTE", {test::routePoint(kAbc)});
    // The middle point has a non-waypoint flag and its own search course and distance, so an equal
    // byte comparison shows every field is copied.
    RouteRecord middle = test::routePoint(kDef, false);
    middle.SearchCourse.set(45);
    middle.SearchDistance.set(37);
    save("ABC2XYZ2.RTE", {test::routePoint(kAbc), middle, test::routePoint(kXyz)});
    // A working route of five records of byte 7 is there first; after Select, ROUTE.DAT must equal
    // the saved file exactly, with none of the old bytes left.
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263 * 5, 7));
    chooseAircraft(0);
    ui.expect("PREVIOUS_ROUTE").select(kSavedRoutes, 1).press(ui::kOk);
    EXPECT_TRUE(run());
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), home.readBytes("ABC2XYZ2.RTE"));
}

// A file of a saved route's name that is not a route is refused by Select, naming it;
// a directory of such a name is no saved route at all.
TEST_F(PreviousRouteTest, SelectRefusesAFileThatIsNotARouteAndListsOnlyFiles) {
    // Seven bytes are not a multiple of 263, so Select refuses this file with the message below.
    home.writeBytes("ABC2XYZ1.RTE", {'h', 'e', 'l', 'l', 'o', '\r', '\n'});
    // A directory whose name looks like a saved route must be left out of the list.
    std::filesystem::create_directory(home.file("DIR1.RTE"));
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263 * 2, 7));
    const auto before = home.readBytes("ROUTE.DAT");
    chooseAircraft(0);
    // The refusal keeps the dialog open; Cancel then ends the command without the map.
    ui.expect("PREVIOUS_ROUTE").select(kSavedRoutes, 0).press(ui::kOk).press(ui::kCancel);
    ui.expectMessage("ABC2XYZ1.RTE is not a saved route: it is not a whole number of 263-byte route records "
                     "(7 bytes).\r\rThe working route was left as it was.");
    EXPECT_FALSE(run());
    EXPECT_EQ(previousRoute().atStart.lines(kSavedRoutes), std::vector<std::string>{"ABC2XYZ1.RTE"});
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), before);
}

TEST_F(PreviousRouteTest, DeleteOfNumberOneOfThreeRenumbersTheStem) {
    for (const char* name : {"ABC2XYZ1.RTE", "ABC2XYZ2.RTE", "ABC2XYZ3.RTE"}) {
        RouteRecord mark = test::routePoint(kAbc);
        // Character 7 is the digit before .RTE, so each file's first record carries its own number
        // as the search distance, and the renames can be traced after the delete.
        mark.SearchDistance.set(static_cast<std::int16_t>(name[7] - '0'));
        save(name, {mark, test::routePoint(kXyz)});
    }
    save("ABC2GHI1.RTE", {test::routePoint(kAbc), test::routePoint(kGhi)});
    chooseAircraft(0);
    ui.expect("PREVIOUS_ROUTE")
        .select(kSavedRoutes, 1)
        .press(kDelete)
        .then([](ui::Controls& c) {
            EXPECT_EQ(c.selectedIndex(kSavedRoutes), std::nullopt);
            EXPECT_EQ(c.lineCount(kRouteView), 0u);
        })
        .press(ui::kOk)  // refused until a route is selected again
        .press(ui::kCancel);
    // Answering Yes deletes it: ABC2XYZ2 becomes 1 and ABC2XYZ3 becomes 2, so their first records
    // read distances 2 and 3 below.
    ui.expectMessage("Delete ABC2XYZ1.RTE", ui::MessageResult::Yes);
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.messages().at(0).caption, "Delete Route");
    EXPECT_EQ(ui.messages().at(0).buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(ui.messages().at(0).icon, ui::MessageIcon::Question);
    EXPECT_EQ(previousRoute().atEnd.lines(kSavedRoutes),
              (std::vector<std::string>{"ABC2GHI1.RTE", "ABC2XYZ1.RTE", "ABC2XYZ2.RTE"}));
    EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ABC2XYZ1.RTE")).at(0).SearchDistance.get(), 2);
    EXPECT_EQ(readAllRecords<RouteRecord>(home.file("ABC2XYZ2.RTE")).at(0).SearchDistance.get(), 3);
    EXPECT_FALSE(home.exists("ABC2XYZ3.RTE"));
}

TEST_F(PreviousRouteTest, DeleteAnsweredNoKeepsEverything) {
    // With No answered, the selection and view stay, so OK goes on to make it the working route
    // and show the map.
    save("ABC2XYZ1.RTE", {test::routePoint(kAbc), test::routePoint(kXyz)});
    save("ABC2XYZ2.RTE", {test::routePoint(kAbc), test::routePoint(kGhi), test::routePoint(kXyz)});
    const std::vector<std::string> before = home.entries();
    chooseAircraft(0);
    ui.expect("PREVIOUS_ROUTE").select(kSavedRoutes, 0).press(kDelete).press(ui::kOk);
    ui.expectMessage("Delete ABC2XYZ1.RTE", ui::MessageResult::No);
    EXPECT_TRUE(run());
    EXPECT_EQ(previousRoute().atEnd.lines(kSavedRoutes), previousRoute().atStart.lines(kSavedRoutes));
    EXPECT_EQ(previousRoute().atEnd.lines(kRouteView).size(), 2u);
    std::vector<std::string> after = home.entries();
    // Select writes ROUTE.DAT, so it is dropped before comparing; every other entry must be as it
    // was.
    std::erase(after, "ROUTE.DAT");
    EXPECT_EQ(after, before);
}

TEST_F(PreviousRouteTest, AnAircraftWithoutCruiseSpeedOrACancelEndsBeforeTheRoutes) {
    home.writeBytes("ROUTE.DAT", {1, 2, 3});
    // In the first run the BROKEN aircraft's zero cruise speed is refused with this message. In
    // the second, Cancel on the aircraft dialog ends it. Both end before the routes, leaving the
    // three bytes of ROUTE.DAT as they were.
    chooseAircraft(1);
    ui.expectMessage(
        "The CRUISE INDICATED AIRSPEED for the BROKEN has not been entered or is zero.\r\r"
        "Please correct this before continuing.");
    EXPECT_FALSE(run());
    ui.expect("AIRCRAFT_DATABASE_SELECT").press(ui::kCancel);
    EXPECT_FALSE(run());
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(DeleteSavedRoute, ReportsTheRenamesOfItsStem) {
    // deleteSavedRoute matches the name in any letter case and renumbers only the unbroken run
    // after it. AB12CD3 becomes AB12CD2, AB12CD5 stays because 4 is missing, and XY2ZW1, of
    // another stem, is untouched.
    test::TempDir home;
    for (const char* name : {"AB12CD1.RTE", "AB12CD2.RTE", "AB12CD3.RTE", "AB12CD5.RTE", "XY2ZW1.RTE"})
        home.writeBytes(name, {});
    EXPECT_EQ(deleteSavedRoute(home.path(), "ab12cd2.rte"),
              (std::vector<RouteRename>{{"AB12CD3.RTE", "AB12CD2.RTE"}}));
    EXPECT_EQ(home.entries(), (std::vector<std::string>{"AB12CD1.RTE", "AB12CD2.RTE", "AB12CD5.RTE", "XY2ZW1.RTE"}));
    // A name with no file deletes nothing and reports no renames.
    EXPECT_TRUE(deleteSavedRoute(home.path(), "NOSUCH1.RTE").empty());
}

}  // namespace
}  // namespace korvelin
