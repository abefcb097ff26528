#pragma once
// AIRCRAFT_DATABASE_SELECT, the aircraft list: one line per record of "Aircraft.dat" in
// file order ("N-NUMBER   TYPE"), so line n is record n. New Route, Previous Route and
// Aircraft Edit use it to choose an aircraft.

#include <string>

#include "storage/aircraft_file.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace aircraft_select_ids {
constexpr int kList = 405;
}

const ui::DialogTemplate& aircraftSelectTemplate();

// Runs the list. Every selection the user makes becomes the selected aircraft index at
// once (also when the list is then cancelled); OK closes only while a line is
// selected. A missing "Aircraft.dat" gives an empty list. Returns kOk or kCancel.
int runAircraftSelect(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                      AircraftState& aircraft);

// The first steps of New Route and Previous Route: the list, the chosen record read as
// the current aircraft, and its cruise airspeed checked (a refusal is shown). True when
// the route may be planned with it.
bool chooseAircraftToPlan(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                          AircraftState& aircraft);

}  // namespace korvelin
