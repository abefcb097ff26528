#pragma once
// Navaid databases and aircraft files for the route tests, and a readable form of route
// records.

#include <string>
#include <vector>

#include "storage/aircraft_record.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "support/records.h"
#include "support/temp_dir.h"

namespace korvelin::test {

// An aircraft whose cruise IAS at 1,000 ft is `cruiseIas` (and 120 above).
AircraftRecord aircraft(const std::string& nNumber, const std::string& type, const std::string& cruiseIas);
void writeAircraft(const TempDir& home, const std::vector<AircraftRecord>& aircraft);

// "KEY waypoint course distance type", e.g. "ABCALPHANV 1 358 60 V".
std::string describe(const RouteRecord& record);
std::vector<std::string> describe(const std::vector<RouteRecord>& route);

}  // namespace korvelin::test
