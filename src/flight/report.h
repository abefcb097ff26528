#pragma once
// The flight plan report: a text file of Windows-1252 bytes with CR LF line ends, named
// after the route (stem, first free digit, ".TXT") in the home directory. It shows the
// header, an airport block for the departure and the destination, a block for every
// waypoint with the leg ending there, and the totals with the descent advisory.

#include <string>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "storage/aircraft_record.h"
#include "storage/setup_record.h"

namespace korvelin {

// "setup.dat" in `directory`, or, when there is none (the setup was never confirmed),
// an empty pilot name, nautical miles and no scenery names.
SetupRecord readSetupOrDefault(const std::string& directory);

// Minutes as hours and two-digit minutes: 75 gives "1:15", 5 gives "0:05".
std::string reportTimeText(int minutes);

// The whole report of `plan` as computed for `route`, as bytes with CR LF line ends: a
// block for each computed leg at the route point it ends at. Record texts are copied
// unchanged.
std::string flightPlanReport(const FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                             const SetupRecord& setup);

// The first free report name of the route in `homeDirectory`, e.g. "ABC2XYZ1.TXT".
// FlightPlanError when the nine names of its stem all exist.
std::string reportName(const std::string& homeDirectory, const FlightRoute& route);

// Writes `report` under the route's report name, never over an existing file, and
// returns the name.
std::string writeFlightPlanReport(const std::string& homeDirectory, const FlightRoute& route,
                                  const std::string& report);

}  // namespace korvelin
