/*
 * Builds aircraft records and writes them as the home's Aircraft.dat. It also renders each route
 * record as one line of key, waypoint flag, search course, search distance and type, so a whole
 * route compares as a vector of text.
 */
#include "route_fixture.h"

#include "storage/record_file.h"

namespace korvelin::test {

AircraftRecord aircraft(const std::string& nNumber, const std::string& type, const std::string& cruiseIas) {
    AircraftRecord record{};
    record.nNumber = nNumber;
    record.type = type;
    record.ias[0] = "70";
    record.ias[1] = cruiseIas;
    // Every speed from index 2 on is 120, so only the cruise value at index 1 differs between test
    // aircraft.
    for (std::size_t k = 2; k <= 50; ++k) record.ias[k] = "120";
    record.speedUnit = kSpeedUnitKnots;
    return record;
}

void writeAircraft(const TempDir& home, const std::vector<AircraftRecord>& aircraft) {
    writeAllRecords(home.file("Aircraft.dat"), aircraft);
}

std::string describe(const RouteRecord& record) {
    return record.Key.text() + " " + std::to_string(record.Waypoint) + " " +
           std::to_string(record.SearchCourse.get()) + " " + std::to_string(record.SearchDistance.get()) +
           " " + record.NavType.text();
}

std::vector<std::string> describe(const std::vector<RouteRecord>& route) {
    std::vector<std::string> lines;
    for (const RouteRecord& record : route) lines.push_back(describe(record));
    return lines;
}

}  // namespace korvelin::test
