#pragma once
// MANUAL_WIND_ENTRY: the wind aloft of each leg (from-direction and speed), in 16 rows
// labelled with the waypoints that start the legs. Its OK stores legs 1 to the leg
// count + 1.

#include "dialogs/flight/leg_entry_dialog.h"
#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace manual_wind_ids {
constexpr int kRows = kLegEntryRows;
constexpr int kFirstLabel = 1300;  // row i: 1300 + (i − 1)
constexpr int kFirstFrom = 1350;   // row i: 1350 + 2 × (i − 1)
constexpr int kFirstAt = 1351;     // row i: 1351 + 2 × (i − 1)
}  // namespace manual_wind_ids

const ui::DialogTemplate& manualWindEntryTemplate();

// Shows the stored winds of legs 1 to 16; OK stores them into the plan.
void runManualWindEntry(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                        FlightPlan& plan);

}  // namespace korvelin
