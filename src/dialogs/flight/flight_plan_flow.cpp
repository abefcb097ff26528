/*
 * Chains the steps after the map's Continue. The plan is prepared from the route, and the altitude
 * and wind dialog runs with a check built on planWarnings. The chosen values are stored, the plan
 * is confirmed, and the report is written. Then the flight plan menu runs with that report's name.
 * A FlightPlanError in these steps is shown as a message and gives false, and so does a Cancel of
 * the wind selection.
 */
#include "dialogs/flight/flight_plan_flow.h"

#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "flight/plan_sequence.h"
#include "flight/plan_warnings.h"
#include "flight/report.h"
#include "dialogs/flight/wind_select_dialog.h"

namespace korvelin {

namespace {
constexpr const char* kCaption = "FLIGHT PLAN";
}  // namespace

bool continueToFlightPlan(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                          LoadedNavaids& navaids, AircraftState& aircraft, FlightPlan& plan,
                          FlightPlanMenuState& menu) {
    std::string reportName;
    FlightRoute route;
    try {
        route = continueFlightPlan(homeDirectory, navaids.at(homeDirectory), aircraft, plan);
        const int legCount = beginAltitudeWindEntry(plan, route);
        // Captures route by reference. It is called only from runWindSelect, while route is alive,
        // and it reads the setup again on each call.
        const PlanCheck check = [&](const FlightPlan& entered) {
            return planWarnings(entered, route, aircraft.current, readSetupOrDefault(homeDirectory));
        };
        const std::optional<AltitudeWindSelection> selection =
            runWindSelect(toolkit, owner, route, legCount, plan,
                          {homeDirectory, knotsPerSpeedUnit(aircraft.current), &navaids}, check);
        if (!selection) return false;
        storeAltitudeWindSelection(plan, *selection);
        confirmFlightPlan(homeDirectory, route, aircraft, plan);
        reportName = writePlanReport(homeDirectory, route, aircraft.current, plan);
    } catch (const FlightPlanError& e) {
        toolkit.message(owner, e.what(), kCaption);
        return false;
    }
    // The menu runs outside the try, so its own errors are not turned into this message.
    return runFlightPlanMenu(toolkit, owner, homeDirectory, navaids, reportName, route, plan, menu,
                             aircraft.current);
}

}  // namespace korvelin
