// The Forecast… button of WIND_SELECT on the scripted toolkit: a bulletin opened from a
// file or pasted fills the winds MANUAL_WIND_ENTRY shows.
#include <gtest/gtest.h>

#include <optional>

#include "dialogs/flight/forecast_dialog.h"
#include "dialogs/flight/manual_wind_entry_dialog.h"
#include "dialogs/flight/wind_select_dialog.h"
#include "forecast_fixture.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using namespace wind_select_ids;

constexpr const char* kWarnings =
    "Not in the navaid database, left out: ZZZ\r\r"
    "No forecast station within 300 NM of leg 2 (MID to ARR); its wind stays as entered.";

TEST(ForecastButton, FillsTheWindsAtTheAltitudeTypedAndNamesTheBulletin) {
    const struct {
        const char* name;
        double knotsPerUnit;
        const char* altitude;
        bool vfr;
        const char* leg1From;
        const char* leg1Speed;
    } rows[] = {
        // Half way between 270/20 and 270/30 (true), 9E: 261/25.
        {"knots at 7500 ft", 1.0, "7500", false, "261", "25"},
        // 25 kt is 28.8 MPH.
        {"MPH at 7500 ft", kKnotsPerMph, "7500", false, "261", "29"},
        // At 3000 ft: 270/10, 9E.
        {"knots at 3000 ft", 1.0, "3000", false, "261", "10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::TempDir home;
        test::writeHome(home);
        test::writeText(home, "fb.txt", test::kBulletin);
        const FlightRoute route = test::homeRoute(home);
        FlightPlan plan;
        prepareFlightPlan(plan, route);
        plan.legEntries[1].wind = {100, 7};  // leg 2 has no station: it keeps its wind

        test::ScriptedToolkit ui;
        ui.expect("WIND_SELECT").type(kCruiseAltitude, row.altitude).press(kForecast).press(kWindsAloft).press(ui::kOk);
        ui.expect("FORECAST").press(forecast_ids::kOpenFile).press(ui::kOk);
        ui.expectFileChoice(home.file("fb.txt"));
        ui.expectMessage(kWarnings);
        ui.expect("MANUAL_WIND_ENTRY").press(ui::kOk);
        ASSERT_TRUE(runWindSelect(ui, {}, route, 2, plan, {home.path(), row.knotsPerUnit}));

        const test::ControlsSnapshot& rows1 = ui.dialogs()[1].atStart;  // MANUAL_WIND_ENTRY
        EXPECT_EQ(ui.dialogs()[1].name, "MANUAL_WIND_ENTRY");
        EXPECT_EQ(rows1.text(manual_wind_ids::kFirstFrom), row.leg1From);
        EXPECT_EQ(rows1.text(manual_wind_ids::kFirstAt), row.leg1Speed);
        EXPECT_EQ(rows1.text(manual_wind_ids::kFirstFrom + 2), "100");
        EXPECT_EQ(rows1.text(manual_wind_ids::kFirstAt + 2), "7");
        EXPECT_EQ(ui.dialogs()[2].atEnd.text(kForecastSummary),
                  "Valid 301800Z for use 1400-2100Z, stations STA");
        // The selection itself is stored by the flow on OK, not by the button.
        EXPECT_EQ(plan.legEntries[0].altitudeFt, 0);
        // The temperatures are kept for the computation (STA at 7500 ft: half way between
        // +5 and -1), none for leg 2; the next plan's preparation clears them.
        ASSERT_TRUE(plan.forecastTemperatures);
        EXPECT_EQ(plan.forecastTemperatures(1, 7500.0), std::optional<double>(2.0));
        EXPECT_EQ(plan.forecastTemperatures(2, 7500.0), std::nullopt);
        // The navigation log names the forecast as the command line's does.
        EXPECT_EQ(plan.forecastSource, "forecast, Valid 301800Z for use 1400-2100Z, stations STA");
        prepareFlightPlan(plan, route);
        EXPECT_FALSE(plan.forecastTemperatures);
        EXPECT_EQ(plan.forecastSource, "");
    }
}

TEST(ForecastButton, APastedBulletinThatCannotBeReadKeepsTheDialogOpen) {
    test::TempDir home;
    test::writeHome(home);
    const FlightRoute route = test::homeRoute(home);
    FlightPlan plan;
    prepareFlightPlan(plan, route);
    plan.legEntries[0].wind = {45, 12};
    test::ScriptedToolkit ui;
    ui.expect("WIND_SELECT").press(kForecast).cancel();
    ui.expect("FORECAST")
        .type(forecast_ids::kText, "FT  3000\r\nSTA 27X0\r\n")
        .press(ui::kOk)
        .cancel();
    ui.expectMessage("The bulletin cannot be read: line 2: STA at 3000 ft: the group '27X0' does not start with "
                     "four digits (direction and speed)");
    EXPECT_FALSE(runWindSelect(ui, {}, route, 2, plan, {home.path(), 1.0}));
    EXPECT_EQ(plan.legEntries[0].wind.fromDeg, 45);
    EXPECT_EQ(plan.legEntries[0].wind.speed, 12);
    EXPECT_FALSE(plan.forecastTemperatures);
}

}  // namespace
}  // namespace korvelin
