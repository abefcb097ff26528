#pragma once
// The flight plan menu's "Export for simulators": the route of the plan just computed
// written in the three formats beside the report, under the report's stem.

#include <chrono>
#include <string>
#include <vector>

#include "exchange/exchange_route.h"
#include "flight/flight_route.h"

namespace korvelin {

// "ABC2XYZ1.TXT" gives "ABC2XYZ1.fms", "ABC2XYZ1.pln" and "ABC2XYZ1.gpx".
std::vector<std::string> simulatorFileNames(const std::string& reportName);

// The planned altitudes flown: the cruise altitude is the highest of `legAltitudesFt`
// (leg 1 first), and each point between the departure and the destination carries the
// altitude of the leg that leaves it; the two ends keep their elevations.
void flyPlannedAltitudes(ExchangeRoute& route, const std::vector<int>& legAltitudesFt);

// Writes the three files of the route's flown points in `homeDirectory`, replacing files
// of those names, all or none (each is written whole to a temporary file first), at the
// planned leg altitudes `legAltitudesFt` (flyPlannedAltitudes); the .fms file names the
// AIRAC cycle of `date`. Returns the names written. Lines of the database's SIMCODES.TAB
// that were skipped are said in `*codesWarning` when given (empty when none was).
std::vector<std::string> exportForSimulators(const std::string& homeDirectory, const std::string& reportName,
                                             const FlightRoute& route, const std::vector<int>& legAltitudesFt,
                                             std::chrono::year_month_day date, std::string* codesWarning = nullptr);

// Today's date (UTC), for the cycle.
std::chrono::year_month_day todayUtc();

}  // namespace korvelin
