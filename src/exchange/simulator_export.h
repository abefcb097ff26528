#pragma once
// The flight plan menu's "Export for simulators": the route of the plan just computed
// written in the three formats beside the report, under the report's stem.

#include <chrono>
#include <string>
#include <vector>

#include "flight/flight_route.h"

namespace korvelin {

// "ABC2XYZ1.TXT" gives "ABC2XYZ1.fms", "ABC2XYZ1.pln" and "ABC2XYZ1.gpx".
std::vector<std::string> simulatorFileNames(const std::string& reportName);

// Writes the three files of the route's flown points in `homeDirectory`, replacing files
// of those names, all or none (each is written whole to a temporary file first). The
// points between the departure and the destination carry `cruiseAltitudeFt`; the .fms
// file names the AIRAC cycle of `date`. Returns the names written.
std::vector<std::string> exportForSimulators(const std::string& homeDirectory, const std::string& reportName,
                                             const FlightRoute& route, int cruiseAltitudeFt,
                                             std::chrono::year_month_day date);

// Today's date (UTC), for the cycle.
std::chrono::year_month_day todayUtc();

}  // namespace korvelin
