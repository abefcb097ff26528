#pragma once
// One small route for the exchange tests: an airport of California (KPAO), a VOR, an NDB
// with a two-letter identifier and a name that XML must escape, a digit-named airport
// (0Q9, written bare) and a Canadian airport
// (CYVR) with a Windows-1252 letter in its name; beside them a candidate that is not
// flown and a VOR sharing the destination's identifier.

#include <string>
#include <vector>

#include "exchange/exchange_route.h"
#include "storage/airport_codes.h"
#include "storage/navaid_record.h"
#include "storage/route_record.h"
#include "support/temp_dir.h"

namespace korvelin::test {

struct ExchangeFixture {
    std::vector<NavaidRecord> navaids;
    // PAO, SQL (a candidate), OSI, SF, 0Q9, YVR: as the waypoint search would leave it.
    std::vector<RouteRecord> searched;
    // PAO, OSI, SF, 0Q9, YVR, all waypoints, course and distance from the departure: the
    // working route an import of the exported files writes.
    std::vector<RouteRecord> imported;
};

ExchangeFixture exchangeFixture();

// The navaid files (all 36) and ROUTE.DAT holding `route`.
void writeExchangeHome(const TempDir& home, const ExchangeFixture& fixture, const std::vector<RouteRecord>& route);

// The bytes of a route file.
std::vector<unsigned char> routeBytes(const std::vector<RouteRecord>& route);

// The exchange route of the fixture's flown points at 5500 ft.
ExchangeRoute fixtureExchangeRoute(const ExchangeFixture& fixture);

// A point as a route file gives it.
FilePoint filePoint(const std::string& name, double lat, double lonEast, PointKind kind = PointKind::Any);

// A table of airport codes as the OurAirports import writes it, for airports of the
// contiguous states, Alaska, Hawaii, Puerto Rico and Canada (SFO KSFO, ANC PANC, 1N7
// 1N7, ZTB ZTB, GDM KGDM, ...).
AirportCodes importedAirportCodes();

}  // namespace korvelin::test
