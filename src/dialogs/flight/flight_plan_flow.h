#pragma once
// The road from the map's Continue to the end of planning: the selected aircraft and the
// preparation, WIND_SELECT (with its per-leg dialogs), the computation, the report and
// FLIGHT_PLAN_MENU. The steps are those of plan_sequence.h, with the dialogs between.

#include <string>

#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "flight/flight_plan.h"
#include "storage/aircraft_file.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

// Runs the road; true when the flight plan menu was confirmed (the working route is then
// gone and the map closes). A route that cannot be planned, or a route pair whose nine
// report names are taken, is a message and false; so is a Cancel on the way. The route's
// navaids come from `navaids`; the menu's remembered choices are in `menu`.
bool continueToFlightPlan(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                          LoadedNavaids& navaids, AircraftState& aircraft, FlightPlan& plan,
                          FlightPlanMenuState& menu);

}  // namespace korvelin
