/*
 * Builds the on-disk home that the forecast tests share: navaid records for the route and for the
 * stations, a working route file, an aircraft file, and a bulletin that tests save with writeText.
 * homeRoute must come after writeHome, since it reads back the navaids and ROUTE.DAT that
 * writeHome wrote.
 */
#include "forecast_fixture.h"

#include <fstream>

#include "plan_fixtures.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin::test {

void writeHome(const TempDir& home) {
    const std::vector<NavaidRecord> route = {navaid("DEP", "DEPARTURE", "KS", "A", 40, 0, 100, 0, "10E", "1500"),
                                             navaid("MID", "MIDDLE", "KS", "V", 40, 0, 99, 0, "10E"),
                                             navaid("ARR", "ARRIVAL", "OH", "A", 40, 0, 82, 0, "8E")};
    writeNavaids(home, route);
    writeNavaids(home, {navaid("STA", "STATION AIRPORT", "WI", "A", 45, 0, 90, 0, "2E"),
                        navaid("STA", "STATION VOR", "KS", "V", 40, 15, 99, 30, "10E"),
                        navaid("STB", "STATION B", "KS", "A", 39, 30, 98, 30, "10E"),
                        navaid("STC", "STATION C", "NE", "N", 41, 0, 100, 0, "10E")});
    std::vector<RouteRecord> records;
    // ROUTE.DAT takes the three route navaids in order, so the route is DEP, MID, ARR with two
    // legs.
    for (const NavaidRecord& n : route) records.push_back(routePoint(n));
    writeAllRecords(home.file("ROUTE.DAT"), records);
    writeAllRecords(home.file("Aircraft.dat"), std::vector<AircraftRecord>{knotsAircraft(), mphAircraft()});
}

FlightRoute homeRoute(const TempDir& home) {
    return loadFlightRoute(NavaidSnapshot::load(home.path()), WorkingRoute(home.path()).readAll());
}

void writeText(const TempDir& home, const std::string& name, const std::string& text) {
    // Binary mode writes the text's bytes unchanged, with no newline translation on platforms that
    // do it.
    std::ofstream(home.file(name), std::ios::binary) << text;
}

// At 7500 ft, STA lies half way between its 6000 and 9000 ft groups, 270/20 +5 and 270/30 -1,
// which gives the 270/25 and +2 C the dialog and command tests expect; STB has no 3000 ft group.
const char* const kBulletin =
    "000\n"
    "FBUS31 KWNO 301400\n"
    "DATA BASED ON 301200Z\n"
    "VALID 301800Z   FOR USE 1400-2100Z. TEMPS NEG ABV 24000\n"
    "FT  3000    6000    9000   12000\n"
    "STA 2710 2720+05 2730-01 2840-07\n"
    "STB      3015+08 3025+02 3035-04\n"
    "STC 1805 1810+06 1815+00 1820-06\n"
    "ZZZ 0110 0120+01 0130-05 0140-11\n";

}  // namespace korvelin::test
