// The program's main job end to end on the scripted toolkit: New Route, the map, a
// switched waypoint, Continue through the altitude and wind dialogs, the flight plan
// menu; the report kept is the one korvelin-cli plan writes for the same inputs.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/app_fixture.h"
#include "app/main_window.h"
#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "dialogs/flight/manual_wind_entry_dialog.h"
#include "dialogs/flight/wind_select_dialog.h"
#include "plan_fixtures.h"
#include "dialogs/route/previous_route.h"
#include "storage/record_file.h"
#include "support/program_run.h"
#include "support/records.h"

namespace korvelin {
namespace {

// The waypoint fixture's navaids lie on the edges of the DEF-MNO box, where the search
// takes none; MID lies inside it, about halfway, so the search finds one candidate.
test::PlanFixture wholeRoadFixture() {
    test::PlanFixture fixture = test::waypointFixture();
    fixture.navaids.push_back(test::navaid("MID", "MIDWAY", "OH", "V", 40, 30, 81, 0, "0E", "1000"));
    return fixture;
}

TEST(WholeRoad, FromNewRouteToTheSavedRouteAndTheKeptReport) {
    test::AppFixture app;
    app.state.session.homeDirectory = app.home.path();
    test::writeFixture(app.home, wholeRoadFixture());
    removeDataFile(app.home.path(), "ROUTE.DAT");
    test::ScriptedToolkit& ui = app.ui;
    MainWindow window(ui, app.state);
    window.show();

    // New Route: the MPH aircraft (line 1), from DEF to MNO, Search.
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 1).press(ui::kOk);
    ui.expect("AUTOMATIC_MENU").press(101).press(101).press(ui::kOk);
    ui.expect("ID_ENTRY").type(350, "DEF").press(ui::kOk);
    ui.expect("ID_ENTRY").type(350, "MNO").press(ui::kOk);
    ui.expect("NAVAID_SEARCH").press(8);
    ui.window(0).choose(menu_ids::kNewRoute);
    MapWindow* map = window.map();
    ASSERT_NE(map, nullptr) << "the search ends with the map";
    const std::size_t n = map->route().size();
    ASSERT_GE(n, 3u) << "the search finds points between DEF and MNO";

    // Switch the first point after the departure; the file takes it at once.
    test::ScriptedWindow& mapWindow = ui.window(1);
    mapWindow.paint();
    const std::uint8_t before = map->route().records[1].Waypoint;
    const PixelPoint at = *map->projection().screen[1];
    mapWindow.click(ui::MouseButton::Left, {at.x, at.y});
    EXPECT_NE(readAllRecords<RouteRecord>(app.home.file("ROUTE.DAT"))[1].Waypoint, before);

    // Continue: VFR, 4500 ft, a wind on leg 1, descent to 1500 ft, a surface wind at MNO;
    // then keep the report and save the route.
    using namespace wind_select_ids;
    ui.expect("WIND_SELECT")
        .tick(kVfrRules)
        .type(kCruiseAltitude, "4500")
        .press(kWindsAloft)
        .type(kDescentAltitude, "1500")
        .type(kDestinationFrom, "360")
        .type(kDestinationSpeed, "10")
        .press(ui::kOk);
    ui.expect("MANUAL_WIND_ENTRY")
        .type(manual_wind_ids::kFirstFrom, "090")
        .type(manual_wind_ids::kFirstAt, "10")
        .press(ui::kOk);
    // 4500 ft on a course of 57 is an even thousand + 500: warned, then computed as entered.
    const std::string offRule = " the planned 4,500 ft does not follow the VFR rule for its magnetic course of 57 "
                                "(odd thousands + 500): the nearest altitude that does is 5,500 ft.";
    ui.expectMessage("This plan cannot be flown as entered:\r\rOn leg 1, DEF to MID," + offRule +
                         "\r\rOn leg 2, MID to MNO," + offRule +
                         "\r\rOK computes it as it is; Cancel returns to the altitudes and winds.",
                     ui::MessageResult::Ok);
    ui.expect("FLIGHT_PLAN_MENU")
        .tick(flight_plan_menu_ids::kSaveRoute)
        .tick(flight_plan_menu_ids::kSaveAsAscii)
        .press(ui::kOk);
    mapWindow.choose(map_ids::kContinue);
    EXPECT_EQ(window.map(), nullptr) << "the map closes";
    EXPECT_FALSE(app.home.exists("ROUTE.DAT"));
    ASSERT_TRUE(app.home.exists("DEF2MNO1.RTE"));
    ASSERT_TRUE(app.home.exists("DEF2MNO1.TXT"));
    // The status bar says what was written where.
    EXPECT_EQ(ui.window(0).statusText(),
              "Written in " + app.home.path() + ": DEF2MNO1.TXT (report), DEF2MNO1.RTE (route)");

    // The same route and inputs through korvelin-cli plan give the same bytes.
    test::TempDir cli;
    test::writeFixture(cli, wholeRoadFixture());
    cli.writeBytes("ROUTE.DAT", app.home.readBytes("DEF2MNO1.RTE"));
    const test::ProgramRun run = test::runProgram(
        KORVELIN_CLI, test::Args{"plan", "--home", cli.path()} +
                          test::words("--aircraft 1 --vfr --altitude 4500 --winds 090/10 --destination-wind 360/10 "
                                      "--descent-altitude 1500"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(app.home.readText("DEF2MNO1.TXT"), cli.readText("DEF2MNO1.TXT"));
}


// The entries typed for a route stay with it while it is planned again (Continue again,
// after switching a waypoint); a new working route (New Route, Previous Route) starts with
// empty winds and altitudes and flies nothing typed for the last one.
TEST(WholeRoad, ANewRouteStartsWithEmptyWindsAndAltitudes) {
    test::AppFixture app;
    app.state.session.homeDirectory = app.home.path();
    test::writeFixture(app.home, wholeRoadFixture());
    removeDataFile(app.home.path(), "ROUTE.DAT");
    test::ScriptedToolkit& ui = app.ui;
    MainWindow window(ui, app.state);
    window.show();
    using namespace wind_select_ids;
    const auto newRoute = [&] {
        ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 1).press(ui::kOk);
        ui.expect("AUTOMATIC_MENU").press(101).press(101).press(ui::kOk);
        ui.expect("ID_ENTRY").type(350, "DEF").press(ui::kOk);
        ui.expect("ID_ENTRY").type(350, "MNO").press(ui::kOk);
        ui.expect("NAVAID_SEARCH").press(8);
        ui.window(0).choose(menu_ids::kNewRoute);
    };
    const auto previousRoute = [&] {
        ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 1).press(ui::kOk);
        ui.expect("PREVIOUS_ROUTE").select(previous_route_ids::kSavedRoutes, 0).press(ui::kOk);
        ui.window(0).choose(menu_ids::kPreviousRoute);
    };
    // Continue on the open map; `winds` scripts MANUAL_WIND_ENTRY, `cruise` is typed in
    // WIND_SELECT; the flight plan menu keeps the report and the route when `keep`.
    const auto plan = [&](const std::function<void(test::DialogScript&)>& winds, const std::string& cruise,
                          bool keep) {
        ui.expect("WIND_SELECT")
            .press(kWindsAloft)
            .type(kCruiseAltitude, cruise)
            .type(kDescentAltitude, "1500")
            .type(kDestinationFrom, "360")
            .type(kDestinationSpeed, "10")
            .press(ui::kOk);
        winds(ui.expect("MANUAL_WIND_ENTRY"));
        test::DialogScript& menu = ui.expect("FLIGHT_PLAN_MENU");
        if (keep)
            menu.tick(flight_plan_menu_ids::kSaveRoute).tick(flight_plan_menu_ids::kSaveAsAscii).press(ui::kOk);
        else
            menu.cancel();
        ui.windows().back()->choose(map_ids::kContinue);
    };
    const auto lastWindEntry = [&]() -> const test::ShownDialog& {
        for (auto d = ui.dialogs().rbegin(); d != ui.dialogs().rend(); ++d)
            if (d->name == "MANUAL_WIND_ENTRY") return *d;
        throw std::runtime_error("MANUAL_WIND_ENTRY was not shown");
    };
    const auto firstWindShown = [&] {
        const test::ControlsSnapshot& shown = lastWindEntry().atStart;
        return shown.text(manual_wind_ids::kFirstFrom) + "/" + shown.text(manual_wind_ids::kFirstAt);
    };
    // Leg 1's entered wind and its planned altitude as the last computation flew it.
    const auto legOne = [&] {
        const EnteredWind& wind = app.state.flightPlan.legEntries[0].wind;
        return std::to_string(wind.fromDeg) + "/" + std::to_string(wind.speed) + " at " +
               std::to_string(app.state.flightPlan.legs.at(0).plannedAltitudeFt);
    };

    // A plan with a wind on leg 1 at 4500 ft; the menu is cancelled: the map stays.
    newRoute();
    ASSERT_NE(window.map(), nullptr);
    const auto typeWind = [](test::DialogScript& w) {
        w.type(manual_wind_ids::kFirstFrom, "090").type(manual_wind_ids::kFirstAt, "10").press(ui::kOk);
    };
    plan(typeWind, "4500", false);
    ASSERT_NE(window.map(), nullptr) << "the menu was cancelled";
    EXPECT_EQ(firstWindShown(), "0/0") << "the first route starts empty";
    EXPECT_EQ(legOne(), "90/10 at 4500");

    // The same route again, a waypoint switched: the wind and altitude are kept.
    test::ScriptedWindow& mapWindow = *ui.windows().back();
    mapWindow.paint();
    const PixelPoint at = *window.map()->projection().screen[1];
    mapWindow.click(ui::MouseButton::Left, {at.x, at.y});
    plan([](test::DialogScript& w) { w.press(ui::kOk); }, "", true);
    EXPECT_EQ(firstWindShown(), "90/10");
    EXPECT_EQ(legOne(), "90/10 at 4500") << "the cruise altitude left empty keeps 4500";
    ASSERT_EQ(window.map(), nullptr) << "the menu's OK closes the map";

    // A new route, then a saved one: each opens with empty winds and flies none of them.
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {{"New Route", newRoute}, {"Previous Route", previousRoute}};
    for (const auto& c : cases) {
        c.open();
        ASSERT_NE(window.map(), nullptr) << c.name;
        EXPECT_EQ(app.state.flightPlan.legEntries, LegEntries{}) << c.name;
        EXPECT_EQ(app.state.flightPlan.destinationSurfaceWind.speed, 0) << c.name;
        plan([](test::DialogScript& w) { w.press(ui::kOk); }, "5500", true);
        EXPECT_EQ(firstWindShown(), "0/0") << c.name;
        EXPECT_EQ(legOne(), "0/0 at 5500") << c.name;
    }
}

}  // namespace
}  // namespace korvelin
