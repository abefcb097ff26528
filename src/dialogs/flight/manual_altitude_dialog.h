#pragma once
// MANUAL_ALTITUDE: one cruise altitude per leg, in 16 rows labelled with the route's
// waypoints. Its OK stores legs 2 up to the leg count (row 1 belongs to WIND_SELECT).

#include "dialogs/flight/leg_entry_dialog.h"
#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace manual_altitude_ids {
constexpr int kRows = kLegEntryRows;
constexpr int kFirstLabel = 1200;  // row i: 1200 + (i − 1)
constexpr int kFirstEdit = 1250;   // row i: 1250 + (i − 1)
}  // namespace manual_altitude_ids

const ui::DialogTemplate& manualAltitudeTemplate();

// Shows the stored altitudes of legs 1 to 16; OK stores them into the plan.
void runManualAltitude(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                       FlightPlan& plan);

}  // namespace korvelin
