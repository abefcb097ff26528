#pragma once
// A route file made into the working route: every point matched to the navaid of the
// same identifier (an airport also by the identifier the simulators know it by, KSFO for
// SFO) nearest to the point's position, within 3 NM.

#include <string>
#include <vector>

#include "exchange/exchange_route.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_record.h"

namespace korvelin {

// A point matches a navaid at most this far from it.
constexpr double kMatchRadiusNm = 3.0;

struct RouteImport {
    // The working route: the departure first, the destination last, every record a
    // waypoint. Empty when the import is refused.
    std::vector<RouteRecord> records;
    // The points that match no navaid, in file order.
    std::vector<FilePoint> unmatched;
    // Why the import is refused, for the user; empty when it is not.
    std::string refusal;
};

// Matches the points. Unmatched points refuse the import unless `skipUnmatched`; even
// then an unmatched departure or destination refuses it, since the route would start or
// end elsewhere. ExchangeError for fewer than two points or more than 120.
RouteImport importRoute(const NavaidSnapshot& navaids, const std::vector<FilePoint>& points, bool skipUnmatched);

// The navaids that may carry the point's name: of its identifier, and for a name of
// four characters starting with K or C, of the three after it.
std::vector<NavaidEntry> matchCandidates(const NavaidSnapshot& navaids, std::string_view name);

// The navaid whose identifier is the point's name (or whose simulator identifier is)
// nearest to the point within kMatchRadiusNm, out of `candidates`.
const NavaidRecord* nearestMatch(const std::vector<NavaidEntry>& candidates, const FilePoint& point);

// Writes the records as "ROUTE.DAT" in `homeDirectory`, whole, replacing any working route.
void writeImportedRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& records);

}  // namespace korvelin
