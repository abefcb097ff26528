#pragma once
// WIND_SELECT ("ALTITUDE/WIND SELECT"): the VFR hemispheric rule, the cruise altitude of
// leg 1 (or the per-leg altitudes), the descent target, the surface winds at departure
// and destination, and the winds aloft per leg, typed or from a forecast.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "flight/plan_inputs.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace wind_select_ids {
constexpr int kVfrRules = 101, kCruiseAltitude = 102, kManual = 103, kPatternAltitude = 105;
constexpr int kDescentAltitude = 106, kDepartureFrom = 108, kDepartureSpeed = 109;
constexpr int kDestinationFrom = 110, kDestinationSpeed = 111, kWindsAloft = 112;
constexpr int kDepartureIdent1 = 115, kDepartureIdent2 = 116, kDestinationIdent1 = 117,
              kDestinationIdent2 = 118, kHemisphere = 120;
constexpr int kForecast = 121, kForecastSummary = 122;
}  // namespace wind_select_ids

const ui::DialogTemplate& windSelectTemplate();

// What the Forecast… button needs: the directory of the navaid files that place the
// bulletin's stations, the aircraft's speed unit (knotsPerSpeedUnit), and the program's
// loaded navaid database (without one, the button reads the database for itself).
struct ForecastContext {
    std::string homeDirectory;
    double knotsPerUnit = 1.0;
    LoadedNavaids* navaids = nullptr;
};

// The warnings of a plan with the entries stored as OK would store them (planWarnings).
using PlanCheck = std::function<std::vector<std::string>(const FlightPlan& entered)>;

// Runs the dialog for a route of `legCount` legs (its Manual and Winds Aloft buttons
// store into the plan when their dialogs are confirmed; Forecast… fills the per-leg
// winds from a bulletin, for the altitudes and VFR box as they stand). On OK, `check`
// (when given) is asked for the plan's warnings; when there are any, one message box
// lists them with OK (go on) and Cancel (stay in the dialog). Returns the selection on
// OK, nothing on Cancel.
std::optional<AltitudeWindSelection> runWindSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                                   const FlightRoute& route, int legCount, FlightPlan& plan,
                                                   const ForecastContext& forecast = {},
                                                   const PlanCheck& check = {});

}  // namespace korvelin
